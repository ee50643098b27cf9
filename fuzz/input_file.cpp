#include "input_file.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "fuzz_check.hpp"

namespace fuzz {

namespace {

// A file of the temporary folder whose name holds the process id, as two
// targets may run at once; removed when the process ends.
class ProcessFile {
  public:
    explicit ProcessFile(const std::string& name)
        : path_((std::filesystem::temp_directory_path() /
                 ("geoid-fuzz-" + std::to_string(getpid()) + "-" + name))
                    .string()) {}
    ~ProcessFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ProcessFile(const ProcessFile&) = delete;
    ProcessFile& operator=(const ProcessFile&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

const std::string& WriteInputFile(const std::uint8_t* data, std::size_t size) {
    static const ProcessFile file("input");
    std::FILE* out = std::fopen(file.Path().c_str(), "wb");
    Require(out != nullptr, "the input file can be created");
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    Require(std::fclose(out) == 0 && written, "the input file can be written");
    return file.Path();
}

const std::string& ModelFilePath() {
    static const ProcessFile file("model.UDM");
    return file.Path();
}

}  // namespace fuzz
