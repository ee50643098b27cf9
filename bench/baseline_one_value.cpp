// The floor of a one-point run over a large model: opens the model file,
// reads the 16 bytes at the node below and left of the point (the offset
// computed from the layout given on the command line) and writes one line, the
// first value in metres, to OUTPUT.USR. What a reader that touches only the
// cells it needs cannot do with less.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 9) {
        std::fprintf(stderr,
                     "usage: baseline_one_value MODEL VALUES_START COLUMNS ROW_MIN COLUMN_MIN "
                     "SPACING ROW COLUMN\n");
        return 2;
    }
    const auto valuesStart = std::strtoull(argv[2], nullptr, 10);
    const auto columns = std::strtoull(argv[3], nullptr, 10);
    const double rowMin = std::atof(argv[4]), columnMin = std::atof(argv[5]);
    const double spacing = std::atof(argv[6]);
    const auto row = static_cast<std::uint64_t>((std::atof(argv[7]) - rowMin) / spacing);
    const auto column = static_cast<std::uint64_t>((std::atof(argv[8]) - columnMin) / spacing);
    std::FILE* model = std::fopen(argv[1], "rb");
    if (model == nullptr) return 1;
    unsigned char bytes[16];
    const bool read = fseeko(model, static_cast<off_t>(valuesStart + 2 * (row * columns + column)),
                             SEEK_SET) == 0 &&
                      std::fread(bytes, 1, sizeof bytes, model) == sizeof bytes;
    std::fclose(model);
    if (!read) return 1;
    const auto value = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    std::FILE* output = std::fopen("OUTPUT.USR", "w");
    if (output == nullptr) return 1;
    std::fprintf(output, "%.3f\n", value / 100.0);
    return std::fclose(output) == 0 ? 0 : 1;
}
