/*
 * Gathers what is known of a loaded model into one record and checks the file against itself.
 * GatherFacts copies the grid and header fields, has the values summarized, and then lets
 * CheckIntegrity compare the results with what the header stores.
 */
#include "model_facts.hpp"

#include <cmath>

namespace udm {

namespace {

// The last node lies on the stored maximum to within this share of a spacing.
constexpr double kMaximumTolerance = 1e-6;

bool OnMaximum(double last, double maximum, double spacing) {
    return std::fabs(last - maximum) <= kMaximumTolerance * spacing;
}

Integrity CheckIntegrity(const ModelFacts& facts) {
    Integrity integrity;
    // Each further byte lowers the checksum by its value.
    integrity.computedChecksum =
        static_cast<std::uint16_t>(facts.header.headerChecksum - facts.values.byteSum);
    integrity.checksumMatches = integrity.computedChecksum == facts.header.storedChecksum;
    integrity.lengthMatches = facts.header.fileLength == facts.header.AnnouncedLength();
    // Subtracting 1.0 computes in double: a minimum of 50 with 3 rows spaced 0.5 puts the last row
    // at 51.
    integrity.lastRow = facts.limits.rowMin + (facts.rows - 1.0) * facts.rowSpacing;
    integrity.lastColumn = facts.limits.columnMin + (facts.columns - 1.0) * facts.columnSpacing;
    integrity.maximaMatch =
        OnMaximum(integrity.lastRow, facts.limits.rowMax, facts.rowSpacing) &&
        OnMaximum(integrity.lastColumn, facts.limits.columnMax, facts.columnSpacing);
    // The column count must not be zero here.
    integrity.wholeRows = facts.count % facts.columns == 0;
    return integrity;
}

}  // namespace

ModelFacts GatherFacts(const ReadModel& model) {
    const undix::ModelGrid& grid = model.grid;
    ModelFacts facts;
    facts.kind = grid.kind;
    facts.limits = grid.limite;
    facts.rowSpacing = grid.rowSpacing;
    facts.columnSpacing = grid.columnSpacing;
    facts.divisor = grid.divisor;
    facts.basevalue = grid.basevalue;
    facts.rows = grid.Rows();
    facts.columns = grid.columns;
    facts.count = grid.count;
    facts.header = model.header;
    facts.values = SummarizeValues(grid);
    // Must come last, as the checks read the header, limits, counts and byte sum filled in above.
    facts.integrity = CheckIntegrity(facts);
    return facts;
}

}  // namespace udm
