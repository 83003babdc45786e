#pragma once

#include "platform/EventTaps.h"
#include "platform/TapList.h"
#include "platform/x11/X11KeyWatchdog.h"
#include "platform/x11/X11Keyboard.h"
#include "platform/x11/X11Windows.h"

#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

// Event taps on an X server. Pointer taps listen: XInput 2 raw button events on the root window
// report presses and releases wherever they go, and raw motion is selected only while the left
// button is down. A drag costs a wakeup and a pointer query per report, and mice report up to a
// thousand times a second, so the first motion is reported at once and the pointer is then
// followed at the display's pace (`dragInterval`) with motion deselected, until it rests. Key taps see
// exactly the combinations their owners registered (`tapSetKeys`), claimed by synchronous passive grabs: the
// taps' answer swallows the press or replays it to the focused window, and a watchdog replays it when the
// main thread does not answer in time, after which the key taps are told they were disabled by timeout.
// Scroll events cannot be changed here, so a tap that wants to change them is refused; posting is refused.
class X11EventTaps final : public EventTaps {
public:
    // `display` names the server for the watchdog's own connection (DISPLAY when empty).
    X11EventTaps(X11Connection& connection, RootMappingSource mapping, QByteArray display,
                 std::chrono::milliseconds watchdogTimeout = std::chrono::milliseconds(100));
    ~X11EventTaps() override;

    std::optional<TapHandle> tapCreate(TapLocation location, TapPlacement placement, TapOptions options,
                                       std::uint64_t eventsOfInterest, TapCallback callback) override;
    void tapEnable(TapHandle tap, bool enable) override;
    bool tapIsEnabled(TapHandle tap) const override;
    void tapInvalidate(TapHandle tap) override;
    std::vector<KeyCombo> tapSetKeys(TapHandle tap, const std::vector<KeyCombo>& keys) override;
    // Refused: nothing can be injected into another program's input here.
    void post(TapLocation location, const Event& event) override;
    std::uint64_t flagsState() const override;
    Point pointerLocation() const override;

    // How often the pointer is read while a drag moves it: about one frame of a 60 Hz display.
    static constexpr std::chrono::milliseconds dragInterval{16};

    bool hasPointerEvents() const { return xinputOpcode_ != 0; }
    bool hasWatchdog() const { return watchdog_ && watchdog_->isRunning(); }
    // Whether raw motion is selected now: only while the left button is down and the pointer
    // is not being followed by reading it.
    bool isMotionSelected() const { return motionSelected_; }
    bool isFollowingPointer() const { return following_; }

private:
    void onEvent(const xcb_generic_event_t& event);
    void onBatchEnd();
    void onRawButton(bool press, std::uint32_t button);
    void onKeyPress(const xcb_key_press_event_t& event);
    // Reports the pointer to the taps; false for a drag that did not move it.
    bool dispatchPointer(EventType type);
    void followPointer(bool follow);
    void onFollowTick();
    void disableKeyTaps(EventType reason);
    // Where the pointer is now and the modifiers held; nothing when the server does not answer.
    XReply<xcb_query_pointer_reply_t> queryPointer() const;
    void selectPointerEvents();
    void regrab();

    X11Connection& x_;
    RootMappingSource mapping_;
    X11ModifierMap modifiers_;
    X11KeyGrabs grabs_;
    std::unique_ptr<X11KeyWatchdog> watchdog_;
    TapList taps_;
    int subscription_ = 0;
    int batchSubscription_ = 0;
    std::uint8_t xinputOpcode_ = 0;
    std::uint32_t selectedMask_ = 0;
    bool motionSelected_ = false;
    std::set<std::uint32_t> buttonsDown_;
    bool motionPending_ = false;
    bool following_ = false;
    QTimer follow_;
    Point lastPointer_;
    // The last key release, to tell the server's auto-repeat (release and press at one time).
    xcb_keycode_t releasedKey_ = 0;
    xcb_timestamp_t releasedAt_ = 0;
    std::set<X11KeyGrab> refused_;
};
