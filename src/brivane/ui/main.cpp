// Brivane: turns a geoid model into a model file for the calculator and
// writes the calculator's configuration. Takes no arguments.
#include <QApplication>

#include "brivane_app.hpp"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    brivane::BrivaneApp app;
    app.Start();
    return QApplication::exec();
}
