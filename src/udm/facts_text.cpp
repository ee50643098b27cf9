/*
 * Prints the facts of one model as labelled lines for a reader at a terminal. PrintFactsText calls
 * the sections in the order they appear, and each line passes through Line, which keeps the texts
 * in one column. Figures are laid out by Format with printf conversions, so argument types have to
 * fit their conversions exactly. Names and paths go through TerminalText first, with the encoding
 * their bytes are in. The units come from the same helpers as the JSON form, so both show the same
 * values.
 */
#include "facts_text.hpp"

#include <filesystem>

#include "display_units.hpp"
#include "flag_meaning.hpp"
#include "printf_text.hpp"
#include "text_escape.hpp"

namespace udm {

namespace {

// One more than the longest label, "Interpolation choice" with 20 characters; a longer label would
// push its text out of the column.
constexpr int kLabelWidth = 21;

void Line(std::ostream& out, const std::string& label, const std::string& text) {
    // Pads to the column but leaves at least one space: "File" gets 17, a label of 20 characters
    // or more gets 1, and an empty label 21, which sets its text under the line before.
    out << label << std::string(kLabelWidth - std::min<int>(kLabelWidth - 1, label.size()), ' ')
        << text << '\n';
}

void PrintEllipsoid(std::ostream& out, const Ellipsoid& ellipsoid) {
    std::optional<double> inverse = InverseFlattening(ellipsoid);
    // The strings behind the c_str() pointers are temporaries that live until the end of this
    // whole statement, long enough for Format to read them; keeping such a pointer in a variable
    // first would leave it dangling.
    Line(out, "Ellipsoid",
         Format("%s, a = %.3f m, %s", TerminalText(ellipsoid.name, TextBytes::Latin1).c_str(),
                ellipsoid.semiMajorAxis,
                inverse ? Format("1/f = %.9f", *inverse).c_str() : "a sphere (f = 0)"));
}

// Shows degrees with the stored radians beside them. Radians get twelve decimals against nine for
// degrees, as a radian is some 57 times larger and would otherwise show less detail.
void PrintGeographicalExtent(std::ostream& out, const ModelFacts& facts) {
    DisplayExtent shown = ExtentForDisplay(facts);
    const undix::Limits& stored = facts.limits;
    Line(out, "Latitude",
         Format("%.9f to %.9f deg (stored %.12f to %.12f rad)", shown.rowMin, shown.rowMax,
                stored.rowMin, stored.rowMax));
    Line(out, "Longitude",
         Format("%.9f to %.9f deg (stored %.12f to %.12f rad)", shown.columnMin, shown.columnMax,
                stored.columnMin, stored.columnMax));
    Line(out, "Spacing",
         Format("latitude %s, longitude %s (%.9f and %.9f deg)",
                Sexagesimal(shown.rowSpacing).c_str(), Sexagesimal(shown.columnSpacing).c_str(),
                shown.rowSpacing, shown.columnSpacing));
}

// Northing and easting are stored in metres already, so there is no second, stored figure to show.
void PrintGridExtent(std::ostream& out, const ModelFacts& facts) {
    const undix::Limits& l = facts.limits;
    Line(out, "Northing", Format("%.3f to %.3f m", l.rowMin, l.rowMax));
    Line(out, "Easting", Format("%.3f to %.3f m", l.columnMin, l.columnMax));
    Line(out, "Spacing",
         Format("northing %.3f m, easting %.3f m", facts.rowSpacing, facts.columnSpacing));
}

void PrintCoordinates(std::ostream& out, const ModelFacts& facts) {
    if (facts.kind == undix::CoordinateKind::Grid) {
        Line(out, "Coordinates", "grid (rows of northing, columns of easting)");
        PrintGridExtent(out, facts);
        return;
    }
    Line(out, "Coordinates", "geographical (rows of latitude, columns of longitude)");
    // Without an ellipsoid the line is left out, where the JSON form writes null.
    if (facts.header.ellipsoid) PrintEllipsoid(out, *facts.header.ellipsoid);
    PrintGeographicalExtent(out, facts);
}

// A model file names no datum and no vertical CRS: the command that names
// them in an export.
void PrintCrsHint(std::ostream& out, const std::string& path, const ModelFacts& facts) {
    const bool geographical = facts.kind == undix::CoordinateKind::Geodetic;
    // stem() drops both the folder and the last extension, so "models/nl.udm" suggests "nl.tif", a
    // name in the current folder.
    const std::string output = std::filesystem::path(path).stem().string() + ".tif";
    // The suggested command is escaped for display like the path in the "File" line; EPSG:CODE is
    // left for the reader to fill in.
    Line(out, "CRS",
         std::string(geographical ? "its ellipsoid only (no datum)" : "none") +
             "; name it in an export: udm export " + TerminalText(path, TextBytes::Utf8) + " " +
             TerminalText(output, TextBytes::Utf8) + " --crs EPSG:CODE --target-crs EPSG:CODE");
}

void PrintNodes(std::ostream& out, const ModelFacts& facts) {
    // When the node count does not fill whole rows, rows times columns differs from it, and the
    // note explains the mismatch.
    Line(out, "Grid",
         Format("%u rows x %u columns, %u nodes%s", facts.rows, facts.columns, facts.count,
                facts.integrity.wholeRows ? "" : " (not a whole number of rows)"));
    // The cast fits the count to %llu whatever its own width. The share runs from 0 to 1, so 0.25
    // prints as 25.00 %.
    Line(out, "No-value nodes",
         Format("%llu (%.2f %%)", static_cast<unsigned long long>(facts.values.noValueNodes),
                100 * NoValueShare(facts)));
    Line(out, "Stored units",
         Format("%s (units code %u), base value %.6f m", StoredUnitsName(facts.divisor),
                facts.header.unitsCode, facts.basevalue));
    const std::optional<SeparationRange>& range = facts.values.range;
    // Both branches must have one type, hence the explicit std::string.
    Line(out, "Separation",
         range ? Format("minimum %.3f m, maximum %.3f m, mean %.3f m", range->minimum,
                        range->maximum, range->mean)
               : std::string("no node has a value"));
}

void PrintFlags(std::ostream& out, std::uint8_t flags) {
    Line(out, "Flags", Format("0x%02X", flags));
    std::string recorded;
    // Joins the captions with commas; an empty result means that no interpolation flag is set,
    // which the line below puts in words.
    for (const std::string& caption : RecordedInterpolation(flags)) {
        recorded += (recorded.empty() ? "" : ", ") + caption;
    }
    Line(out, "Interpolation choice", recorded.empty() ? "none recorded" : recorded);
    Line(out, "Local side", LocalSide(flags) ? "yes" : "no");
    // The first method line carries the label; clearing it afterwards leaves the others blank on
    // the left, so they read as one block.
    std::string label = "Undix runs";
    for (const MethodForValue& method : MethodsByInterpolationValue()) {
        // "other" is a word for programs, not a setting one could type, so it is spelled out here.
        std::string value =
            method.value == "other" ? "any other or none" : "[Interpolation]=" + method.value;
        Line(out, label, value + ": " + method.name);
        label.clear();
    }
}

// One wording for the checksum, the length and the last node, with failures in capitals so that
// they stand out.
const char* Verdict(bool good) {
    return good ? "matches" : "DOES NOT MATCH";
}

void PrintIntegrity(std::ostream& out, const ModelFacts& facts) {
    const Integrity& check = facts.integrity;
    Line(out, "Checksum",
         Format("stored 0x%04X, computed 0x%04X: %s", facts.header.storedChecksum,
                check.computedChecksum, Verdict(check.checksumMatches)));
    Line(out, "File length",
         Format("%llu bytes, header announces %llu: %s",
                static_cast<unsigned long long>(facts.header.fileLength),
                static_cast<unsigned long long>(facts.header.AnnouncedLength()),
                Verdict(check.lengthMatches)));
    // The last node is shown in the units of the extent, so it can be compared by eye with the
    // maxima printed above.
    bool degrees = facts.kind == undix::CoordinateKind::Geodetic;
    double lastRow = degrees ? Degrees(check.lastRow) : check.lastRow;
    double lastColumn = degrees ? Degrees(check.lastColumn) : check.lastColumn;
    Line(out, "Last node",
         Format(degrees ? "latitude %.9f, longitude %.9f deg; on the maxima: %s"
                        : "northing %.3f, easting %.3f m; on the maxima: %s",
                lastRow, lastColumn, Verdict(check.maximaMatch)));
    // Sums up the checks through Sound(), as the JSON key "sound" does, so the two forms cannot
    // disagree.
    Line(out, "Integrity", check.Sound() ? "sound" : "DAMAGED");
}

}  // namespace

void PrintFactsText(std::ostream& out, const std::string& path, const ModelFacts& facts) {
    Line(out, "File", TerminalText(path, TextBytes::Utf8));
    PrintCoordinates(out, facts);
    PrintCrsHint(out, path, facts);
    PrintNodes(out, facts);
    PrintFlags(out, facts.header.flags);
    PrintIntegrity(out, facts);
}

}  // namespace udm
