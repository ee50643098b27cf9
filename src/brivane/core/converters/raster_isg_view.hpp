// An ISG file as GDAL 3.6 reads it, whatever the form of its header: a file
// whose header GDAL would refuse or misread (limits at the nodes, angles in
// degrees, minutes and seconds, a header beyond the first kilobyte) is
// opened through a view of our own: a header GDAL takes, made in GDAL's
// memory, followed by the file's values read where they lie
// (/vsisparse/). The view's memory files are ours, made here, never a name
// the user gave; the user's file is checked as a local regular file first.
#pragma once

#include <string>

namespace brivane {

class IsgView {
  public:
    // The view of `path` when it is an ISG file GDAL needs it for; else none.
    explicit IsgView(const std::string& path);
    ~IsgView();
    IsgView(const IsgView&) = delete;
    IsgView& operator=(const IsgView&) = delete;

    // The name GDAL opens: the view's, or `path` itself.
    const std::string& OpenName() const { return openName_; }

  private:
    std::string openName_, headerFile_, layoutFile_;
};

}  // namespace brivane
