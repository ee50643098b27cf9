// The calculator's reading of INPUT.USR on any text, over a small grid model
// with one node without a value, with one of the methods.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model_file.hpp"
#include "points_run.hpp"

namespace {

// 4 x 4 nodes at whole metres from (0, 0) to (3, 3).
undix::ModelGrid SmallModel() {
    undix::ModelGrid model;
    model.kind = undix::CoordinateKind::Grid;
    model.limite = {0, 3, 0, 3};
    model.rowSpacing = model.columnSpacing = 1;
    model.divisor = 1000;
    model.basevalue = 40;
    model.columns = 4;
    model.count = 16;
    model.values = {0,   10,  20,  30,  40,  50, 60, 70, 80, undix::kNoValue,
                    100, 110, 120, 130, 140, 150};
    return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const undix::ModelGrid model = SmallModel();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::RunPoints(model, fuzz::MethodForSize(size), text);
    return 0;
}
