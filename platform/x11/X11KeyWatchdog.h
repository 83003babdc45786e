#pragma once

#include "platform/x11/X11Keyboard.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

// Keeps a synchronous key grab from freezing the keyboard when the main thread does not answer.
// A thread of its own, on a connection of its own, sees every key press as XInput raw events
// (delivered whatever the grabs); a press that activates one of our grabs must be answered within
// the timeout, or the thread replays it to the focused window through the grabbing connection.
// The main thread answers through `answer`, under the same lock, so a press is either answered or
// replayed, never both.
class X11KeyWatchdog {
public:
    using Clock = std::chrono::steady_clock;

    // `grabbing` is the connection that holds the grabs; the watchdog opens its own to `display`.
    X11KeyWatchdog(xcb_connection_t* grabbing, QByteArray display, std::chrono::milliseconds timeout);
    ~X11KeyWatchdog();
    X11KeyWatchdog(const X11KeyWatchdog&) = delete;
    X11KeyWatchdog& operator=(const X11KeyWatchdog&) = delete;

    // Starts the thread; false when the server offers no XInput 2.2 or no connection can be made.
    bool start();
    bool isRunning() const { return thread_.joinable(); }

    // The grabs in force and the modifier keys, as the main thread last set them.
    void setGrabs(std::set<X11KeyGrab> grabs, std::map<xcb_keycode_t, std::uint16_t> modifierKeys);
    // Whether the press of that server time was already replayed by the watchdog.
    bool wasReplayed(xcb_timestamp_t time);
    // Swallows or replays the press of that time; false (and nothing sent) when the watchdog has
    // replayed it already.
    bool answer(xcb_timestamp_t time, bool swallow);

private:
    void run();
    void handle(const xcb_generic_event_t& event);
    void expire(Clock::time_point now);

    xcb_connection_t* grabbing_;
    QByteArray display_;
    std::chrono::milliseconds timeout_;
    xcb_connection_t* own_ = nullptr;
    std::uint8_t xinputOpcode_ = 0;
    int wakeFd_ = -1;
    std::thread thread_;
    std::atomic<bool> stop_{false};

    std::mutex lock_;
    std::set<X11KeyGrab> grabs_;
    std::map<xcb_keycode_t, std::uint16_t> modifierKeys_;
    std::set<xcb_keycode_t> held_; // watchdog thread only
    struct Pending {
        xcb_timestamp_t time;
        Clock::time_point deadline;
    };
    std::deque<Pending> pending_;
    std::deque<std::pair<xcb_timestamp_t, Clock::time_point>> answered_;
    std::deque<std::pair<xcb_timestamp_t, Clock::time_point>> replayed_;
};
