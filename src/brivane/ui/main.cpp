// Brivane: turns a geoid model into a model file for the calculator and
// writes the calculator's configuration. Takes no arguments.
#include <QApplication>

#include "application_setup.hpp"
#include "brivane_app.hpp"
#include "file_access.hpp"

int main(int argc, char** argv) {
    // A file-size limit is then the writer's "could not be written".
    platform::FailWritesBeyondSizeLimit();
    QApplication application(argc, argv);
    brivane::SetUpApplication();
    brivane::BrivaneApp app;
    app.Start();
    return QApplication::exec();
}
