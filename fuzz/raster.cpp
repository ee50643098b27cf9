// The "Raster grid" source on a hostile file, VRT text above all: the check
// of its name and VRT sources, GDAL's own parsing under the import's access
// limits, the values of a text grid, the header checks, the plan of
// the nodes and the value of every node read, within a table of 64 MB (the
// memory the check is given), so that every declared size stays in bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "input_file.hpp"
#include "raster_dataset.hpp"
#include "raster_layout.hpp"
#include "raster_text_values.hpp"
#include "raster_values.hpp"

namespace {

constexpr std::uint64_t kTableBytes = 64u << 20;

// Every node the plan takes from the raster's rows, through the value rules.
void ReadNodes(const brivane::RasterDataset& dataset, const brivane::RasterBand& band,
               const brivane::NodePlan& plan) {
    const int width = dataset.Geometry().width;
    const brivane::NodeValues values(band, dataset.Path());
    std::vector<double> row(static_cast<std::size_t>(width));
    std::vector<std::uint8_t> valid(static_cast<std::size_t>(width), 1);
    for (long k = 0; k < plan.y.Count(); ++k) {
        int source = plan.y.Source(plan.y.InStoredOrder(k));
        fuzz::Require(source == k, "rows read in the order they are stored");
        fuzz::Require(source >= 0 && source < dataset.Geometry().height, "a row of the raster");
        if (!dataset.ReadRow(band, source, row, valid)) return;
        for (long m = 0; m < plan.x.Count(); ++m) {
            int column = plan.x.Source(m);
            fuzz::Require(column >= 0 && column < width, "a column of the raster");
            std::optional<double> separation = values.Separation(row[column], valid[column] != 0);
            fuzz::Require(!separation || std::isfinite(*separation), "a finite separation");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::WriteInputFile(data, size);
    try {
        brivane::RasterDataset dataset(path);
        brivane::RasterBand band = dataset.Band(1);
        if (brivane::HasTextValues(dataset.DriverName())) {
            brivane::CheckTextValues(path, dataset.DriverName(), dataset.Geometry().width,
                                     dataset.Geometry().height, {});
        }
        brivane::NodePlan plan = brivane::PlanNodes(dataset.Geometry(), dataset.Crs(), path);
        brivane::CheckPointTableFits(plan, kTableBytes, path);
        ReadNodes(dataset, band, plan);
    } catch (const std::runtime_error& refusal) {
        const std::string text = refusal.what();
        fuzz::Require(!text.empty() && text.back() == '.', "a refusal is a sentence");
    }
    return 0;
}
