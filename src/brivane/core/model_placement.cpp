/*
 * Works out the full paths of the model file and of the calculator's configuration, then words
 * them for the user. PlaceOfModel fills the record and PlacementLines reads only that record, so
 * the advice to copy depends on the folders as they were when the record was made.
 */
#include "model_placement.hpp"

#include <filesystem>

#include "config_writer.hpp"

namespace brivane {

namespace {

namespace fs = std::filesystem;

// The path with its links and dots resolved as far as it exists; as given
// when even that fails.
fs::path Resolved(const fs::path& path) {
    // The error_code overloads report a failure instead of throwing, so each step can fall back on
    // the path reached before it.
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) return path;
    fs::path resolved = fs::weakly_canonical(absolute, error);
    return error ? absolute : resolved;
}

}  // namespace

ModelPlacement PlaceOfModel(const std::string& modelFile) {
    const fs::path model = Resolved(modelFile);
    const fs::path config = Resolved(kCalculatorConfigName);
    // Both paths were resolved the same way, so a folder reached through dots or a link still
    // compares equal to itself.
    return {model.string(), config.string(), model.parent_path() != config.parent_path()};
}

std::vector<std::string> PlacementLines(const ModelPlacement& placement) {
    std::vector<std::string> lines = {"Model file: " + placement.model,
                                      std::string(kCalculatorConfigName) + ": " + placement.config};
    if (placement.apart) {
        const fs::path model(placement.model);
        lines.push_back("Undix finds the model only beside " + std::string(kCalculatorConfigName) +
                        ": copy " + model.filename().string() + " into " +
                        fs::path(placement.config).parent_path().string() + ".");
    }
    return lines;
}

}  // namespace brivane
