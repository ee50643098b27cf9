// Times what `udm info` does to a model, in process so that the program's
// start does not hide it: the calculator's load plus the header read again
// and one pass over the values, beside the calculator's load alone. Prints
// both and their ratio; the goal keeps udm info well under a second for a
// model of 466 MB, which the load alone reads in a few tenths.
#include <cstdio>
#include <variant>

#include "model_facts.hpp"
#include "model_file.hpp"
#include "timing.hpp"

namespace {

constexpr int kLoads = 20;  // a small model loads in milliseconds: time several
constexpr double kGoal = 2.0;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: udm_info_bench MODEL\n");
        return 2;
    }
    const char* path = argv[1];
    bool ok = true;
    double load = bench::BestOf3([&] {
        for (int i = 0; i < kLoads; ++i) {
            undix::ModelGrid model;
            ok &= undix::LoadModel(path, model) == undix::ModelRefusal::None;
        }
    });
    double info = bench::BestOf3([&] {
        for (int i = 0; i < kLoads; ++i) {
            auto read = udm::ReadModelFile(path);
            ok &= std::holds_alternative<udm::ReadModel>(read) &&
                  udm::GatherFacts(std::get<udm::ReadModel>(read)).integrity.Sound();
        }
    });
    std::printf("udm info, %d runs on %s (best of 3)\n", kLoads, path);
    std::printf("%-22s %8.3f s\n", "calculator's load", load);
    std::printf("%-22s %8.3f s  ratio %.2f (goal <= %.1f)%s%s\n", "udm info's facts", info,
                info / load, kGoal, info / load > kGoal ? " MISSED" : "",
                ok ? "" : " BAD MODEL");
    return 0;
}
