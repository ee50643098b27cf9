// Writes the benchmark's global geoid grids through GDAL: a GeoTIFF of nodes
// from -180 degrees of longitude to one spacing short of +180 and from -90 to
// +90 of latitude, single precision, WGS 84, whose separations vary smoothly
// between about -100 and +80 m, as a global geoid does. At 2.5' (the default)
// it has 8640 x 4321 nodes; at 1' 21600 x 10801 (933 MB uncompressed).
//
//   make_global_grid FILE.tif [MINUTES] [deflate]
#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Grid {
    double spacing;  // degrees
    int columns, rows;
};

Grid GridOf(double minutes) {
    double spacing = minutes / 60;
    return {spacing, static_cast<int>(std::lround(360 / spacing)),
            static_cast<int>(std::lround(180 / spacing)) + 1};
}

float Separation(const Grid& grid, int column, int row) {
    double lon = column * grid.spacing * 0.0174532925199433;
    double lat = (90 - row * grid.spacing) * 0.0174532925199433;
    return static_cast<float>(-10 + 60 * std::sin(2 * lon) * std::cos(lat) +
                              30 * std::cos(3 * lat + lon) +
                              0.001 * column * 2.5 / 60 / grid.spacing);
}

bool WriteGrid(GDALDataset& dataset, const Grid& grid) {
    const double half = grid.spacing / 2;
    double transform[6] = {-180 - half, grid.spacing, 0, 90 + half, 0, -grid.spacing};
    dataset.SetGeoTransform(transform);
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    dataset.SetSpatialRef(&wgs84);
    GDALRasterBand* band = dataset.GetRasterBand(1);
    band->SetNoDataValue(-32767);
    std::vector<float> row(static_cast<std::size_t>(grid.columns));
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) row[c] = Separation(grid, c, r);
        if (band->RasterIO(GF_Write, 0, r, grid.columns, 1, row.data(), grid.columns, 1,
                           GDT_Float32, 0, 0, nullptr) != CE_None) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    double minutes = argc >= 3 ? std::atof(argv[2]) : 2.5;
    bool deflate = argc >= 4 && std::strcmp(argv[3], "deflate") == 0;
    if (argc < 2 || argc > 4 || !(minutes > 0) || (argc == 4 && !deflate)) {
        std::fprintf(stderr, "usage: make_global_grid FILE.tif [MINUTES] [deflate]\n");
        return 2;
    }
    const Grid grid = GridOf(minutes);
    GDALAllRegister();
    GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    CPLStringList options;
    if (deflate) options.SetNameValue("COMPRESS", "DEFLATE");
    // Past 4 GB a classic TIFF cannot point; the 1' grid stays below.
    GDALDataset* dataset = gtiff == nullptr ? nullptr
                                            : gtiff->Create(argv[1], grid.columns, grid.rows, 1,
                                                            GDT_Float32, options.List());
    bool written = dataset != nullptr && WriteGrid(*dataset, grid);
    if (dataset != nullptr) GDALClose(GDALDataset::ToHandle(dataset));
    if (!written) std::fprintf(stderr, "make_global_grid: %s not written\n", argv[1]);
    return written ? 0 : 1;
}
