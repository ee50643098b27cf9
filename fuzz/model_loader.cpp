// The calculator's model loader on any file, then, for a model it accepts,
// the points at the model's corners and centre with one of the methods.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_check.hpp"
#include "input_file.hpp"
#include "model_file.hpp"
#include "points_run.hpp"
#include "report_codes.hpp"

namespace {

// One INPUT.USR line per point, in the model's pair order; points whose
// coordinates are not finite numbers are left out, as no text can hold them.
std::string CornerPoints(const undix::ModelGrid& model) {
    const undix::Limits& l = model.limite;
    const double rows[] = {l.rowMin, l.rowMax, l.rowMin / 2 + l.rowMax / 2};
    const double columns[] = {l.columnMin, l.columnMax, l.columnMin / 2 + l.columnMax / 2};
    std::string text;
    char line[64];
    for (double row : rows) {
        for (double column : columns) {
            if (!std::isfinite(row) || !std::isfinite(column)) continue;
            const bool geodetic = model.kind == undix::CoordinateKind::Geodetic;
            std::snprintf(line, sizeof line, "%.17g %.17g\n", geodetic ? row : column,
                          geodetic ? column : row);
            text += line;
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    undix::ModelGrid model;
    const int code =
        undix::ReportCodeFor(undix::LoadModel(fuzz::WriteInputFile(data, size), model));
    fuzz::Require(code == 0 || code == undix::kModelUnreadable || code == undix::kNoCoordinateBlock,
                  "a model file is loaded or refused with report 104");
    if (code != 0) return 0;
    fuzz::Require(
        model.columns >= 1 && model.count >= model.columns && model.values.size() == model.count,
        "a loaded model holds its values");
    const std::string points = CornerPoints(model);
    fuzz::Require(fuzz::RunPoints(model, fuzz::MethodForSize(size), points) == 0,
                  "the corner points are read");
    return 0;
}
