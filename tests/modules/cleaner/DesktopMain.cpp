#include "platform/linux/ThemeIcons.h"
#include "tests/modules/cleaner/DesktopFixture.h"

#include <QApplication>

#include <gtest/gtest.h>

// The fixture home is made and named in the environment before GIO or Qt read it: GIO keeps the
// XDG folders it saw first for the whole process.
int main(int argc, char** argv) {
    DesktopFixture::shared().exportEnvironment();
    // The process speaks Polish: names in Polish come from GIO's own reading, the others from
    // reading the entries again with every translation.
    qputenv("LANGUAGE", "pl");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ThemeIcons::useFreedesktopFolders();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
