/*
 * Sends synthetic pointer and key events through XTEST, and runs a child process whose windows a
 * test can aim them at. Input goes through fake(), which does not wait for the server; chord() and
 * drag() end with a round trip. The client's state is parsed from its output and advances only
 * when read() runs.
 */
#include "tests/support/x11/X11Driver.h"

#include "tests/support/x11/XServer.h"

#include <xcb/xtest.h>

#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <cstdlib>

#ifndef VELMORA_X11_CLIENT
#error "VELMORA_X11_CLIENT names the test client program"
#endif

XTestInput::XTestInput(xcb_connection_t* connection)
    : c_(connection)
    , root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root) {}

void XTestInput::fake(std::uint8_t type, std::uint8_t detail, std::int16_t x, std::int16_t y) {
    xcb_test_fake_input(c_, type, detail, XCB_CURRENT_TIME, root_, x, y, 0);
    xcb_flush(c_);
}

void XTestInput::moveTo(Point root) {
    fake(XCB_MOTION_NOTIFY, 0, static_cast<std::int16_t>(root.x), static_cast<std::int16_t>(root.y));
}

void XTestInput::button(int button, bool press) {
    fake(press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, static_cast<std::uint8_t>(button));
}

void XTestInput::key(int evdevCode, bool press) {
    // X keycodes are evdev codes plus 8: evdev 30 is sent as 38.
    fake(press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, static_cast<std::uint8_t>(evdevCode + 8));
}

void XTestInput::chord(const std::vector<int>& modifiers, int evdevCode) {
    for (int modifier : modifiers)
        key(modifier, true);
    key(evdevCode, true);
    key(evdevCode, false);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        key(*it, false);
    sync();
}

void XTestInput::drag(Point from, Point to, int steps, double interval) {
    moveTo(from);
    sync();
    button(1, true);
    sync();
    // Starts at 1, since the pointer is already at the start; 4 steps from x 0 to 100 visit 25,
    // 50, 75 and 100.
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        // The condition never holds, so this just lets the interval pass between moves.
        waitFor([] { return false; }, interval);
    }
    sync();
    button(1, false);
    sync();
}

void XTestInput::sync() {
    // The server handles a connection's requests in order, so this reply means the input sent
    // before it has been processed.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

TestClient::TestClient(const QStringList& windows) {
    process_.setProgram(QStringLiteral(VELMORA_X11_CLIENT));
    process_.setArguments(windows);
    process_.start();
    if (!process_.waitForStarted(5000))
        return;
    waitFor(
        [this] {
            read();
            return ready_;
        },
        10);
}

TestClient::~TestClient() {
    resume();
    process_.kill();
    process_.waitForFinished(2000);
}

void TestClient::read() {
    process_.waitForReadyRead(1);
    // An incomplete line stays buffered for a later call, so an id is never parsed from half a
    // line; "window 123" gives 123.
    while (process_.canReadLine()) {
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("window ")))
            windows_.push_back(line.mid(7).toUInt());
        else if (line == QStringLiteral("ready"))
            ready_ = true;
        lines_ << line;
    }
}

QStringList TestClient::lines() {
    read();
    return lines_;
}

QStringList TestClient::keys() {
    return lines().filter(QRegularExpression(QStringLiteral("^key ")));
}

void TestClient::stop() {
    ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP);
}

void TestClient::resume() {
    ::kill(static_cast<pid_t>(process_.processId()), SIGCONT);
}
