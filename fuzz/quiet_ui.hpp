// A user interface for the fuzz targets: the benchmarks' silent one (it shows
// nothing and cancels the save dialog), keeping the texts of the messages
// instead of printing them, so that a target can check how a read failed. It
// answers every question with No.
#pragma once

#include <string>
#include <vector>

#include "import_setup.hpp"

namespace fuzz {

class QuietUi : public bench::SilentUi {
  public:
    std::vector<std::string> messages;

    brivane::MessageAnswer ShowMessage(brivane::MessageStyle style, const std::string& title,
                                       const std::string& text,
                                       brivane::MessageButtons buttons) override;
};

}  // namespace fuzz
