// The model file an import is about to replace, kept under a second name
// until the import is complete with its configuration: when Undix.INI cannot
// be put in place after all, the older model goes back (or, when there was
// none, the new one goes), and the calculator finds what it found before.
#pragma once

#include <string>

namespace brivane {

class OlderModel {
  public:
    // Keeps the file `model`, if there is one: a second name of it beside it
    // where the file system has them, else a copy.
    explicit OlderModel(std::string model);
    // Lets the kept name go.
    ~OlderModel();
    OlderModel(const OlderModel&) = delete;
    OlderModel& operator=(const OlderModel&) = delete;

    // False when there is a file to keep and it could not be kept.
    bool Kept() const { return !existed_ || !kept_.empty(); }
    // Puts the older model back in place of the new one, or removes the new
    // one when there was none; false when that fails.
    bool PutBack();

  private:
    std::string model_, kept_;
    bool existed_ = false;
};

}  // namespace brivane
