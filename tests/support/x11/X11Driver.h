#pragma once

#include "platform/Geometry.h"

#include <QProcess>
#include <QStringList>

#include <xcb/xcb.h>

#include <memory>
#include <vector>

// Input as a user gives it, through XTest on the test program's server.
class XTestInput {
public:
    explicit XTestInput(xcb_connection_t* connection);

    void moveTo(Point root);
    void button(int button, bool press);
    void key(int evdevCode, bool press);
    // Presses the modifier keys (evdev codes), taps the key, and releases them in reverse order.
    void chord(const std::vector<int>& modifiers, int evdevCode);
    // A left-button drag from `from` to `to` in `steps` motions `interval` seconds apart.
    void drag(Point from, Point to, int steps, double interval);
    void sync();

private:
    void fake(std::uint8_t type, std::uint8_t detail, std::int16_t x = 0, std::int16_t y = 0);
    xcb_connection_t* c_;
    xcb_window_t root_;
};

// Evdev codes of the keys the tests press.
namespace Keys {
inline constexpr int leftCtrl = 29, leftShift = 42, leftAlt = 56, leftSuper = 125;
inline constexpr int left = 105, right = 106, up = 103, down = 108, enter = 28, backspace = 14;
inline constexpr int one = 2, two = 3, three = 4, a = 30;
} // namespace Keys

// The test client program, with the windows it opened, their pid and what it printed.
class TestClient {
public:
    explicit TestClient(const QStringList& windows);
    ~TestClient();

    bool ready() const { return ready_; }
    const std::vector<xcb_window_t>& windows() const { return windows_; }
    qint64 pid() const { return process_.processId(); }
    // Whether the program still runs (its end is noticed while Qt's event loop runs).
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Lines "key <keycode> <state>" received so far (reads what has arrived).
    QStringList keys();
    QStringList lines();
    void stop(); // SIGSTOP: a program that no longer answers
    void resume();

private:
    void read();
    QProcess process_;
    std::vector<xcb_window_t> windows_;
    QStringList lines_;
    bool ready_ = false;
};
