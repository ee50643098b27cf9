// A fresh temporary folder for one test, removed with everything in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace testing_support {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    void Write(const std::string& name, const std::string& text) const;
    void Write(const std::string& name, std::span<const std::uint8_t> bytes) const;
    // The file's bytes, or nothing when it does not exist.
    std::optional<std::string> Read(const std::string& name) const;
    // The same read as text: the system's line ends come back as "\n".
    std::optional<std::string> ReadText(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // The names of the folder's entries, sorted.
    std::vector<std::string> Names() const;
    // Every entry by name with what it holds: a file's bytes, "-> target" for
    // a link, "(folder)" for a folder; to compare the whole folder before
    // and after.
    std::map<std::string, std::string> Contents() const;

  private:
    std::filesystem::path path_;
};

// The number of temporary files (~XXXXXXXX.tmp) the writers left in `folder`.
int TemporaryFilesIn(const TempFolder& folder);

}  // namespace testing_support
