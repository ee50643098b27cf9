// Times what `udm info` does to a model, in process so that the program's
// start does not hide it: the calculator's load plus the header read again
// and one pass over the values, beside reading the file's bytes once, the
// least any program that streams the values must do. Prints both and their
// ratio; the goal keeps udm info well under a second for a model of 466 MB.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <variant>
#include <vector>

#include "model_facts.hpp"
#include "model_file.hpp"
#include "timing.hpp"

namespace {

constexpr double kGoal = 2.0;
// A small model is read in milliseconds: each timing covers at least this much.
constexpr std::uintmax_t kBytesPerTiming = std::uintmax_t{256} << 20;

// Reads the whole file through a 1 MiB buffer; the byte sum keeps the reads
// from being optimised away.
bool ReadOnce(const char* path, std::uint64_t& byteSum) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::vector<unsigned char> buffer(std::size_t{1} << 20);
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
        for (std::size_t i = 0; i < got; ++i) byteSum += buffer[i];
    }
    return std::fclose(file) == 0;
}

bool GatherOnce(const char* path) {
    auto read = udm::ReadModelFile(path);
    return std::holds_alternative<udm::ReadModel>(read) &&
           udm::GatherFacts(std::get<udm::ReadModel>(read)).integrity.Sound();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: udm_info_bench MODEL\n");
        return 2;
    }
    const char* path = argv[1];
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size == 0) {
        std::fprintf(stderr, "udm_info_bench: cannot size %s\n", path);
        return 1;
    }
    const std::uintmax_t runs = std::max<std::uintmax_t>(1, kBytesPerTiming / size);
    bool ok = true;
    std::uint64_t byteSum = 0;
    double baseline = bench::BestOf3([&] {
        for (std::uintmax_t i = 0; i < runs; ++i) ok &= ReadOnce(path, byteSum);
    });
    double info = bench::BestOf3([&] {
        for (std::uintmax_t i = 0; i < runs; ++i) ok &= GatherOnce(path);
    });
    std::printf("udm info on %s (%ju MB), %ju runs, best of 3\n", path, size / 1000000, runs);
    std::printf("%-22s %8.3f s\n", "file read once", baseline);
    std::printf("%-22s %8.3f s  ratio %.2f (goal <= %.1f)%s%s\n", "udm info's facts", info,
                info / baseline, kGoal, info / baseline > kGoal ? " MISSED" : "",
                ok && byteSum > 0 ? "" : " BAD MODEL");
    return 0;
}
