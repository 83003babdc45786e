#include <QApplication>

#include <gtest/gtest.h>

// Every test program runs inside one QApplication on the offscreen platform, so
// widgets, fonts, timers and queued signals work as in the application.
int main(int argc, char** argv) {
    // Listing the tests at build time happens outside CTest's environment, and without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
