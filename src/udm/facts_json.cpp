/*
 * Writes the facts of one model, or the reason it was refused, as JSON through a JsonWriter. The
 * writer is passed by reference from one Write function to the next, so the order of the calls is
 * the order of the keys. Where a fact does not apply, its key is written with Null in place of the
 * object or text, which keeps the set of keys the same for each accepted model. An object begun
 * with Open is closed in the same function, so the functions can follow one another at the top
 * level.
 */
#include "facts_json.hpp"

#include "display_units.hpp"
#include "flag_meaning.hpp"
#include "json_writer.hpp"

namespace udm {

namespace {

void WriteEllipsoid(JsonWriter& json, const std::optional<Ellipsoid>& ellipsoid) {
    // Returns before Open, so the key is written once, either as null or as an object.
    if (!ellipsoid) return json.Null("ellipsoid");
    json.Open("ellipsoid");
    // The name comes from the model file as Latin-1 bytes, unlike the other texts here, and so has
    // its own call.
    json.Latin1Text("name", ellipsoid->name);
    json.Number("semi_major_axis", ellipsoid->semiMajorAxis);
    // For a sphere the optional is empty, as 1/f does not exist.
    json.Number("inverse_flattening", InverseFlattening(*ellipsoid));
    json.Close();
}

// The unit is written beside the figures because the same layout serves both the shown and the
// stored extent.
void WriteLimits(JsonWriter& json, const std::string& key, const char* unit, double rowMin,
                 double rowMax, double columnMin, double columnMax) {
    json.Open(key);
    json.Text("unit", unit);
    json.Number("row_min", rowMin);
    json.Number("row_max", rowMax);
    json.Number("column_min", columnMin);
    json.Number("column_max", columnMax);
    json.Close();
}

void WriteSpacing(JsonWriter& json, const std::string& key, const char* unit, double row,
                  double column) {
    json.Open(key);
    json.Text("unit", unit);
    json.Number("row", row);
    json.Number("column", column);
    json.Close();
}

// Gives extent and spacing twice: converted for reading, and as stored, so that a program can work
// with the file's own figures without converting back. For a grid model the two are equal, both in
// metres.
void WriteCoordinates(JsonWriter& json, const ModelFacts& facts) {
    bool grid = facts.kind == undix::CoordinateKind::Grid;
    json.Text("coordinate_kind", grid ? "grid" : "geographical");
    WriteEllipsoid(json, facts.header.ellipsoid);
    DisplayExtent shown = ExtentForDisplay(facts);
    const undix::Limits& l = facts.limits;
    const char* storedUnit = grid ? "metre" : "radian";
    WriteLimits(json, "extent", shown.unit, shown.rowMin, shown.rowMax, shown.columnMin,
                shown.columnMax);
    WriteLimits(json, "stored_extent", storedUnit, l.rowMin, l.rowMax, l.columnMin, l.columnMax);
    WriteSpacing(json, "spacing", shown.unit, shown.rowSpacing, shown.columnSpacing);
    WriteSpacing(json, "stored_spacing", storedUnit, facts.rowSpacing, facts.columnSpacing);
    // A spacing in metres has no degrees, minutes and seconds.
    if (grid) return json.Null("spacing_dms");
    // Taken from the shown spacing, since Sexagesimal expects degrees and the stored one is in
    // radians.
    json.Open("spacing_dms");
    json.Text("row", Sexagesimal(shown.rowSpacing));
    json.Text("column", Sexagesimal(shown.columnSpacing));
    json.Close();
}

void WriteNodes(JsonWriter& json, const ModelFacts& facts) {
    json.Count("rows", facts.rows);
    json.Count("columns", facts.columns);
    json.Count("nodes", facts.count);
    json.Count("no_value_nodes", facts.values.noValueNodes);
    json.Number("no_value_share", NoValueShare(facts));
    json.Text("stored_units", StoredUnitsName(facts.divisor));
    json.Count("units_code", facts.header.unitsCode);
    // The braces allow a widening conversion only; a type that could lose digits as a double would
    // not compile.
    json.Number("base_value", double{facts.basevalue});
    const std::optional<SeparationRange>& range = facts.values.range;
    // The range is empty when no node has a value, so there is no minimum, maximum or mean to
    // give.
    if (!range) return json.Null("separation");
    json.Open("separation");
    json.Text("unit", "metre");
    json.Number("minimum", range->minimum);
    json.Number("maximum", range->maximum);
    json.Number("mean", range->mean);
    json.Close();
}

void WriteFlags(JsonWriter& json, std::uint8_t flags) {
    json.Count("flags", flags);
    std::vector<std::string> recorded = RecordedInterpolation(flags);
    std::string list;
    // The separator goes before each caption but the first: two captions give "4 Points, 9
    // Points".
    for (const std::string& caption : recorded) list += (list.empty() ? "" : ", ") + caption;
    if (recorded.empty()) {
        json.Null("interpolation_choice");
    } else {
        json.Text("interpolation_choice", list);
    }
    json.Boolean("local_side", LocalSide(flags));
    // This table does not depend on the flags: it has one key for each configured value, "0" to
    // "4" and "other", with the method run for it, whereas the choice above is what this model
    // records.
    json.Open("interpolation_methods");
    for (const MethodForValue& method : MethodsByInterpolationValue()) {
        json.Text(method.value, method.key);
    }
    json.Close();
}

void WriteIntegrity(JsonWriter& json, const ModelFacts& facts) {
    const Integrity& check = facts.integrity;
    // The last node is converted in the same way as "extent", so that it can be held against the
    // maxima there; maxima_match was settled earlier, in `check`, and is not worked out again from
    // these figures.
    bool degrees = facts.kind == undix::CoordinateKind::Geodetic;
    json.Open("integrity");
    json.Count("stored_checksum", facts.header.storedChecksum);
    json.Count("computed_checksum", check.computedChecksum);
    json.Boolean("checksum_matches", check.checksumMatches);
    json.Count("file_length", facts.header.fileLength);
    json.Count("announced_length", facts.header.AnnouncedLength());
    json.Boolean("length_matches", check.lengthMatches);
    json.Number("last_row", degrees ? Degrees(check.lastRow) : check.lastRow);
    json.Number("last_column", degrees ? Degrees(check.lastColumn) : check.lastColumn);
    json.Boolean("maxima_match", check.maximaMatch);
    json.Boolean("whole_rows", check.wholeRows);
    json.Boolean("sound", check.Sound());
    json.Close();
}

}  // namespace

// Opens with the same three keys as a refusal, "file", "accepted" and "reason", so a program can
// test "accepted" before it looks for the rest.
void PrintFactsJson(std::ostream& out, const std::string& path, const ModelFacts& facts) {
    JsonWriter json(out);
    json.Text("file", path);
    json.Boolean("accepted", true);
    json.Null("reason");
    WriteCoordinates(json, facts);
    WriteNodes(json, facts);
    WriteFlags(json, facts.header.flags);
    WriteIntegrity(json, facts);
}

// Stops after the reason: a refused file has no ModelFacts to write from.
void PrintRefusalJson(std::ostream& out, const std::string& path, const Refusal& refusal) {
    JsonWriter json(out);
    json.Text("file", path);
    json.Boolean("accepted", false);
    json.Text("reason", refusal.reason);
}

}  // namespace udm
