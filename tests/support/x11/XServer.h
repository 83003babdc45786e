#pragma once

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

#include <functional>
#include <sys/types.h>

// A private X server for one test program: Xvfb on a display it finds free itself (-displayfd),
// with openbox and the project's configuration when asked, waited for until the window manager
// publishes itself. Everything it started ends with it (or with the test program).
class XServer {
public:
    enum class Manager { none, openbox };

    XServer(Manager manager, int width = 1280, int height = 800);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ok() const { return !display_.isEmpty() && error_.isEmpty(); }
    QString error() const { return error_; }
    const QByteArray& display() const { return display_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // A new connection to the server; the caller disconnects it.
    xcb_connection_t* connect() const;

    // The server of this test program (set by the X11 test main).
    static XServer* current();

private:
    bool waitForManager();

    Manager manager_;
    int width_;
    int height_;
    QByteArray display_;
    QString error_;
    pid_t server_ = -1;
    pid_t openbox_ = -1;
};

// Waits until `done` holds or `seconds` pass, running Qt's event loop in between.
bool waitFor(const std::function<bool()>& done, double seconds = 5.0);
