/*
 * Matches key presses to their answers by server time. The watchdog thread loops: it waits for raw
 * events or the next deadline, lets handle queue the presses that hit a grab, then lets expire
 * drop the answered ones and replay the overdue ones. The caller's answer notes its time in
 * answered_ and expire notes its own in replayed_, so each side can see what the other has
 * settled. These lists, the queue and the grabs are shared under lock_; held_, the keys now down,
 * is used by the thread alone.
 */
#include "platform/x11/X11KeyWatchdog.h"

#include "platform/x11/X11XInput.h"

#include <xcb/xinput.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Records older than this are of presses long settled.
constexpr std::chrono::seconds memory{5};

template <class List> bool contains(const List& list, xcb_timestamp_t time) {
    return std::any_of(list.begin(), list.end(), [time](const auto& entry) { return entry.first == time; });
}

// Entries are appended in time order, so the oldest is in front and the loop can stop at the first
// one still young enough.
template <class List> void prune(List& list, X11KeyWatchdog::Clock::time_point now) {
    while (!list.empty() && now - list.front().second > memory)
        list.pop_front();
}

} // namespace

X11KeyWatchdog::X11KeyWatchdog(xcb_connection_t* grabbing, QByteArray display,
                               std::chrono::milliseconds timeout)
    : grabbing_(grabbing)
    , display_(std::move(display))
    , timeout_(timeout) {}

X11KeyWatchdog::~X11KeyWatchdog() {
    // The thread uses wakeFd_ and own_, so it is joined before either is closed. stop_ is set
    // before the write, so the woken loop finds it true.
    if (thread_.joinable()) {
        stop_ = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
        thread_.join();
    }
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
    // xcb_connect returns an object even when it fails, and that one must be released too.
    // grabbing_ is left to its owner.
    if (own_ != nullptr)
        xcb_disconnect(own_);
}

bool X11KeyWatchdog::start() {
    own_ = xcb_connect(display_.isEmpty() ? nullptr : display_.constData(), nullptr);
    if (xcb_connection_has_error(own_) != 0)
        return false;
    xinputOpcode_ = xinput22Opcode(own_);
    if (xinputOpcode_ == 0)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(own_)).data->root;
    selectXInputEvents(own_, root, XCB_INPUT_DEVICE_ALL_MASTER,
                       XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE);
    xcb_flush(own_);
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0)
        return false;
    // Started last, because run reads own_, wakeFd_ and xinputOpcode_ without the lock. An earlier
    // failure returns with no thread running, and the destructor releases what was opened.
    thread_ = std::thread([this] { run(); });
    return true;
}

void X11KeyWatchdog::setGrabs(std::set<X11KeyGrab> grabs,
                              std::map<xcb_keycode_t, std::uint16_t> modifierKeys) {
    std::lock_guard guard(lock_);
    grabs_ = std::move(grabs);
    modifierKeys_ = std::move(modifierKeys);
}

bool X11KeyWatchdog::wasReplayed(xcb_timestamp_t time) {
    std::lock_guard guard(lock_);
    return contains(replayed_, time);
}

bool X11KeyWatchdog::answer(xcb_timestamp_t time, bool swallow) {
    std::lock_guard guard(lock_);
    if (contains(replayed_, time))
        return false;
    xcb_allow_events(grabbing_, swallow ? XCB_ALLOW_ASYNC_KEYBOARD : XCB_ALLOW_REPLAY_KEYBOARD, time);
    xcb_flush(grabbing_);
    const auto now = Clock::now();
    prune(answered_, now);
    // Recorded even when the raw event has not reached the watchdog yet: handle then finds the
    // time here and queues nothing.
    answered_.emplace_back(time, now);
    return true;
}

void X11KeyWatchdog::run() {
    pollfd fds[2] = {{xcb_get_file_descriptor(own_), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    while (!stop_) {
        int wait = -1;
        {
            std::lock_guard guard(lock_);
            if (!pending_.empty()) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    pending_.front().deadline - Clock::now());
                // The cast cuts off part of a millisecond, so one is added to avoid waking just
                // before the deadline: 41.7 ms left becomes 41, then 42. A press 5 ms overdue
                // gives 0, and an empty queue leaves -1, which waits without limit.
                wait = static_cast<int>(std::max<std::int64_t>(0, left.count() + 1));
            }
        }
        ::poll(fds, 2, wait);
        if (stop_ || xcb_connection_has_error(own_) != 0)
            return;
        while (xcb_generic_event_t* event = xcb_poll_for_event(own_)) {
            handle(*event);
            std::free(event);
        }
        expire(Clock::now());
    }
}

void X11KeyWatchdog::handle(const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7f) != XCB_GE_GENERIC)
        return;
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (generic.extension != xinputOpcode_)
        return;
    const auto& raw = reinterpret_cast<const xcb_input_raw_key_press_event_t&>(event);
    const auto keycode = static_cast<xcb_keycode_t>(raw.detail);
    if (generic.event_type == XCB_INPUT_RAW_KEY_RELEASE) {
        held_.erase(keycode);
        return;
    }
    if (generic.event_type != XCB_INPUT_RAW_KEY_PRESS)
        return;
    std::lock_guard guard(lock_);
    std::uint16_t modifiers = 0;
    // The modifiers are those held before this press, as the server matches a grab: with a key of
    // mask 4 down, pressing keycode 38 looks up {38, 4}. The new key joins held_ only afterwards,
    // so a modifier key does not count itself.
    for (xcb_keycode_t key : held_) {
        const auto mask = modifierKeys_.find(key);
        if (mask != modifierKeys_.end())
            modifiers = static_cast<std::uint16_t>(modifiers | mask->second);
    }
    held_.insert(keycode);
    // Only a press that activates one of our grabs freezes the keyboard.
    if (grabs_.count({keycode, modifiers}) != 0 && !contains(answered_, raw.time))
        pending_.push_back({raw.time, Clock::now() + timeout_});
}

void X11KeyWatchdog::expire(Clock::time_point now) {
    std::lock_guard guard(lock_);
    while (!pending_.empty()) {
        const Pending next = pending_.front();
        if (contains(answered_, next.time)) {
            pending_.pop_front();
            continue;
        }
        // Presses share one timeout, so deadlines rise along the queue and the first one not yet
        // due ends the pass.
        if (next.deadline > now)
            break;
        pending_.pop_front();
        // Harmless when the keyboard is not frozen: the server ignores the request then.
        xcb_allow_events(grabbing_, XCB_ALLOW_REPLAY_KEYBOARD, XCB_CURRENT_TIME);
        xcb_flush(grabbing_);
        replayed_.emplace_back(next.time, now);
    }
    prune(answered_, now);
    prune(replayed_, now);
}
