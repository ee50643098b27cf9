// One run of Brivane: the shared context, the user interface and the five
// windows, created once; windows are hidden, never destroyed, while others
// are shown.
#pragma once

#include <memory>

#include "brivane_context.hpp"
#include "qt_user_interface.hpp"

namespace brivane {

class Form_Geoid_model_file;
class Form_Import_Wizard;
class Form_Reader_2;
class Form_Reader_3;
class Form_Results;

class BrivaneApp {
  public:
    BrivaneApp();
    ~BrivaneApp();

    // Shows the main window.
    void Start();

    BrivaneContext& Context() { return context_; }
    QtUserInterface& Ui() { return ui_; }
    Form_Geoid_model_file& MainWindow() { return *main_; }
    Form_Import_Wizard& Welcome() { return *welcome_; }
    Form_Reader_2& Reader2() { return *reader2_; }
    Form_Reader_3& Reader3() { return *reader3_; }
    Form_Results& Results() { return *results_; }

  private:
    BrivaneContext context_;
    QtUserInterface ui_;
    std::unique_ptr<Form_Geoid_model_file> main_;
    std::unique_ptr<Form_Import_Wizard> welcome_;
    std::unique_ptr<Form_Reader_2> reader2_;
    std::unique_ptr<Form_Reader_3> reader3_;
    std::unique_ptr<Form_Results> results_;
};

}  // namespace brivane
