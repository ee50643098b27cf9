// The windows' tests run inside one QApplication set up as the program sets
// it up, on the offscreen platform unless another is asked for (test
// discovery runs without a display too).
#include <gtest/gtest.h>

#include <QApplication>

#include "application_setup.hpp"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    brivane::SetUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
