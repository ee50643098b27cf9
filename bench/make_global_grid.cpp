// Writes the benchmark's global geoid grid through GDAL: a GeoTIFF of 2.5'
// nodes from -180 to 177.5 degrees of longitude and from -90 to +90 of
// latitude (8640 x 4321 nodes, single precision, WGS 84), whose separations
// vary smoothly between about -100 and +80 m, as a global geoid does.
#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kColumns = 8640;
constexpr int kRows = 4321;
constexpr double kSpacing = 2.5 / 60;

float Separation(int column, int row) {
    double lon = column * kSpacing * 0.0174532925199433;
    double lat = (90 - row * kSpacing) * 0.0174532925199433;
    return static_cast<float>(-10 + 60 * std::sin(2 * lon) * std::cos(lat) +
                              30 * std::cos(3 * lat + lon) + 0.001 * column);
}

bool WriteGrid(GDALDataset& dataset) {
    double transform[6] = {-180 - kSpacing / 2, kSpacing, 0, 90 + kSpacing / 2, 0, -kSpacing};
    dataset.SetGeoTransform(transform);
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    dataset.SetSpatialRef(&wgs84);
    GDALRasterBand* band = dataset.GetRasterBand(1);
    band->SetNoDataValue(-32767);
    std::vector<float> row(kColumns);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) row[c] = Separation(c, r);
        if (band->RasterIO(GF_Write, 0, r, kColumns, 1, row.data(), kColumns, 1, GDT_Float32, 0,
                           0, nullptr) != CE_None) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_global_grid FILE.tif\n");
        return 2;
    }
    GDALAllRegister();
    GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALDataset* dataset =
        gtiff == nullptr ? nullptr
                         : gtiff->Create(argv[1], kColumns, kRows, 1, GDT_Float32, nullptr);
    bool written = dataset != nullptr && WriteGrid(*dataset);
    if (dataset != nullptr) GDALClose(GDALDataset::ToHandle(dataset));
    if (!written) std::fprintf(stderr, "make_global_grid: %s not written\n", argv[1]);
    return written ? 0 : 1;
}
