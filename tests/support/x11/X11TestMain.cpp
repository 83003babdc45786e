#include "tests/support/x11/XServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

#ifndef VELMORA_TEST_MANAGER
#define VELMORA_TEST_MANAGER openbox
#endif

// A test program of the X11 layer: one private X server (and window manager) for all its cases,
// and Qt running on that display, so the application's own windows appear there too.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    XServer server(XServer::Manager::VELMORA_TEST_MANAGER);
    if (!server.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    qputenv("DISPLAY", server.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
