// The files of one export, written into a temporary folder beside OUTPUT and
// put in place only when complete and flushed: a failed, full or killed
// export leaves the older OUTPUT (and its side files) as they were, and no
// file under OUTPUT's name that could pass for a complete one.
#pragma once

#include <optional>
#include <string>

namespace udm {

class StagedOutput {
  public:
    explicit StagedOutput(std::string output);
    // Removes the temporary folder with whatever is left in it.
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Makes the temporary folder; false when OUTPUT's folder takes none.
    bool Create();
    // Where the writer writes the main file: OUTPUT's file name in the
    // temporary folder, so that side files the format names after it (a
    // header, a projection file) get their final names too.
    const std::string& Path() const { return path_; }
    // Flushes every file the writer left there to the disk and renames them
    // beside OUTPUT, the main file last; GDAL's own side files of metadata
    // (.aux.xml) are not kept. Nothing on success, otherwise what failed.
    std::optional<std::string> PutInPlace();

  private:
    std::string output_, folder_, path_;
};

}  // namespace udm
