/*
 * Builds the five windows around one shared context and user interface, and starts by showing the
 * main one.
 */
#include "brivane_app.hpp"

#include "form_geoid_model_file.hpp"
#include "form_import_wizard.hpp"
#include "form_reader_2.hpp"
#include "form_reader_3.hpp"
#include "form_results.hpp"

namespace brivane {

// context_ and ui_ are declared before the windows, so they are built first and destroyed last.
BrivaneApp::BrivaneApp()
    : main_(std::make_unique<Form_Geoid_model_file>(context_, ui_)),
      welcome_(std::make_unique<Form_Import_Wizard>(context_, ui_)),
      reader2_(std::make_unique<Form_Reader_2>(context_, ui_)),
      reader3_(std::make_unique<Form_Reader_3>(context_, ui_)),
      results_(std::make_unique<Form_Results>(context_, ui_)) {}

// Defined here, where the window classes are complete, as unique_ptr needs to delete them.
BrivaneApp::~BrivaneApp() = default;

void BrivaneApp::Start() {
    ui_.ShowPage(Page::Form_Geoid_model_file);
}

}  // namespace brivane
