// Writes the large-model benchmark's folder: a global model of one arc-minute
// (10,801 x 21,601 nodes, 466 MB, in radians as Brivane writes geographical
// models), kept between runs, and two working folders, "one" with a single
// point and "many" with random points, each holding Undix.INI and the same
// configuration for the read-whole variant. Prints what the one-value
// baseline needs to find a node: the values' offset, the nodes per row, the
// minima and the spacing.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kRows = 10801, kColumns = 21601;
constexpr double kSpacing = std::numbers::pi / (180 * 60);
constexpr double kRowMin = -std::numbers::pi / 2, kColumnMin = -std::numbers::pi;
constexpr std::uint16_t kBodyOffset = 64;
// offset word and header area, body fields, flags, geographical block, then
// units code, base value, columns and count
constexpr std::uint64_t kValuesStart = kBodyOffset + 45 + 1 + 95 + 13;
constexpr std::uint64_t kFileSize = kValuesStart + 2ull * kRows * kColumns + 2;
constexpr char kModelName[] = "GLOBAL_1MIN.UDM";
// A point in Zurich, in radians.
constexpr double kOneLatitude = 47.3769 * std::numbers::pi / 180;
constexpr double kOneLongitude = 8.5417 * std::numbers::pi / 180;

// Little-endian bytes with a running 16-bit sum of those after the magic's
// first byte, as the checksum counts them.
class ModelOutput {
  public:
    explicit ModelOutput(std::FILE* file) : file_(file) {}
    void Put(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void PutDouble(double value) { Put(std::bit_cast<std::uint64_t>(value), 8); }
    void Fill(std::uint8_t byte, int count) {
        for (int i = 0; i < count; ++i) Byte(byte);
    }
    void Byte(std::uint8_t byte) {
        buffer_.push_back(byte);
        if (++written_ > kBodyOffset + 2) sum_ = static_cast<std::uint16_t>(sum_ + byte);
        if (buffer_.size() >= (1 << 20)) Flush();
    }
    bool Finish() {
        const auto checksum = static_cast<std::uint16_t>(0xFFFF - sum_);
        buffer_.push_back(static_cast<std::uint8_t>(checksum & 0xFF));
        buffer_.push_back(static_cast<std::uint8_t>(checksum >> 8));
        Flush();
        return std::fclose(file_) == 0 && ok_;
    }

  private:
    void Flush() {
        ok_ = ok_ && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
        buffer_.clear();
    }
    std::FILE* file_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t written_ = 0;
    std::uint16_t sum_ = 0;
    bool ok_ = true;
};

void WriteHeader(ModelOutput& out) {
    out.Put(kBodyOffset, 2);
    out.Fill(' ', kBodyOffset - 2);
    out.Put(0x9CAE, 2);
    out.Put(std::uint64_t{kRows} * kColumns, 4);  // point count
    out.Put(1, 1);                                // coordinate type
    out.Put(2, 1);                                // units code
    out.PutDouble(0);                             // offset
    out.Fill(0, 31);                              // title
    out.Put(0x01, 1);                             // flags: geographical block
    out.Fill(0, 31);                              // ellipsoid name
    out.PutDouble(6378137.0);
    out.PutDouble(1 / 298.257223563);
    for (double value : {kRowMin, kColumnMin, -kRowMin, -kColumnMin, kSpacing, kSpacing}) {
        out.PutDouble(value);
    }
    out.Put(2, 1);  // centimetres
    out.Put(std::bit_cast<std::uint32_t>(0.0f), 4);
    out.Put(kColumns, 4);
    out.Put(std::uint64_t{kRows} * kColumns, 4);
}

// A smooth surface within about 70 m, made of row and column terms so that
// 233 million nodes take seconds.
bool WriteModel(const fs::path& path) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) return false;
    ModelOutput out(file);
    WriteHeader(out);
    std::vector<double> columnWave(kColumns), columnRipple(kColumns);
    for (std::uint32_t c = 0; c < kColumns; ++c) {
        const double longitude = kColumnMin + c * kSpacing;
        columnWave[c] = 3000 * std::cos(2 * longitude) + 1200 * std::sin(5 * longitude);
        columnRipple[c] = std::sin(9 * longitude);
    }
    for (std::uint32_t r = 0; r < kRows; ++r) {
        const double latitude = kRowMin + r * kSpacing;
        const double rowWave = 2000 * std::sin(3 * latitude),
                     rowRipple = 500 * std::cos(7 * latitude);
        for (std::uint32_t c = 0; c < kColumns; ++c) {
            const double value = rowWave + columnWave[c] + rowRipple * columnRipple[c];
            out.Put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))), 2);
        }
    }
    return out.Finish();
}

bool WritePoints(const fs::path& path, long count) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) return false;
    if (count == 1) {
        std::fprintf(file, "%.12f %.12f\n", kOneLatitude, kOneLongitude);
        return std::fclose(file) == 0;
    }
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> latitude(kRowMin, -kRowMin),
        longitude(kColumnMin, -kColumnMin);
    for (long i = 0; i < count; ++i) {
        const double phi = latitude(random);
        std::fprintf(file, "%.12f %.12f\n", phi, longitude(random));
    }
    return std::fclose(file) == 0;
}

// A working folder with its points, the model linked in, and the
// configuration under both programs' names.
bool WriteWorkingFolder(const fs::path& folder, long points) {
    fs::create_directories(folder);
    fs::remove(folder / kModelName);
    fs::create_symlink(fs::path("..") / kModelName, folder / kModelName);
    for (const char* ini : {"Undix.INI", "UndixReadWhole.INI"}) {
        std::ofstream(folder / ini) << "[File]=" << kModelName << "\n[Interpolation]=1\n";
    }
    return WritePoints(folder / "INPUT.USR", points);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_global_model FOLDER POINTS\n";
        return 2;
    }
    const fs::path folder = argv[1];
    try {
        fs::create_directories(folder);
        const fs::path model = folder / kModelName;
        std::error_code error;
        if (fs::file_size(model, error) != kFileSize && !WriteModel(model)) {
            std::cerr << "make_global_model: writing " << model << " failed\n";
            return 1;
        }
        if (!WriteWorkingFolder(folder / "one", 1) ||
            !WriteWorkingFolder(folder / "many", std::atol(argv[2]))) {
            std::cerr << "make_global_model: writing the working folders failed\n";
            return 1;
        }
    } catch (const fs::filesystem_error& error) {
        std::cerr << "make_global_model: " << error.what() << '\n';
        return 1;
    }
    std::printf("%llu %u %.17g %.17g %.17g %.17g %.17g\n",
                static_cast<unsigned long long>(kValuesStart), kColumns, kRowMin, kColumnMin,
                kSpacing, kOneLatitude, kOneLongitude);
    return 0;
}
