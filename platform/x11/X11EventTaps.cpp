/*
 * Turns X events into tap events. Clicks and drags come from XInput raw events and can only be
 * listened to, whereas key presses come from key grabs and wait for an answer that swallows or
 * replays them. Each change to the taps, the held buttons or the follow state goes through
 * selectPointerEvents, which asks the server for no more than is needed. Drags start from raw
 * motion and then switch to a timer that reads the pointer until it rests or the left button is
 * released.
 */
#include "platform/x11/X11EventTaps.h"

#include "platform/x11/X11XInput.h"

#include <QCoreApplication>

#include <xcb/xinput.h>

#include <algorithm>

namespace {

constexpr std::uint64_t pointerBits =
    eventMaskBit(EventType::leftMouseDown) | eventMaskBit(EventType::leftMouseUp) |
    eventMaskBit(EventType::rightMouseDown) | eventMaskBit(EventType::rightMouseUp) |
    eventMaskBit(EventType::leftMouseDragged);
// X numbers the buttons 1 left, 2 middle, 3 right, with the wheel from 4 up.
constexpr std::uint32_t leftButton = 1;
constexpr std::uint32_t rightButton = 3;

} // namespace

// An empty mapping is replaced by one returning a default RootMapping, so mapping_ can be called
// without a check.
X11EventTaps::X11EventTaps(X11Connection& connection, RootMappingSource mapping, QByteArray display,
                           std::chrono::milliseconds watchdogTimeout)
    : x_(connection)
    , mapping_(mapping ? std::move(mapping) : [] { return RootMapping{}; })
    , modifiers_(X11ModifierMap::read(connection))
    , grabs_(connection)
    , xinputOpcode_(xinput22Opcode(connection.raw())) {
    watchdog_ = std::make_unique<X11KeyWatchdog>(x_.raw(), std::move(display), watchdogTimeout);
    // Without a running watchdog, onKeyPress answers the grabbed keys itself.
    if (!watchdog_->start())
        watchdog_.reset();
    follow_.setInterval(dragInterval);
    QObject::connect(&follow_, &QTimer::timeout, [this] { onFollowTick(); });
    subscription_ = x_.subscribe([this](const xcb_generic_event_t& event) { onEvent(event); });
    batchSubscription_ = x_.subscribeBatchEnd([this] { onBatchEnd(); });
}

X11EventTaps::~X11EventTaps() {
    x_.unsubscribe(subscription_);
    x_.unsubscribe(batchSubscription_);
    // With no taps left the wanted mask is 0, so the call below withdraws the selection from a
    // connection that outlives this object.
    taps_.clear();
    if (!x_.hasError())
        selectPointerEvents();
}

std::optional<TapHandle> X11EventTaps::tapCreate(TapLocation, TapPlacement placement, TapOptions options,
                                                 std::uint64_t eventsOfInterest, TapCallback callback) {
    if (!callback || x_.hasError())
        return std::nullopt;
    // Scroll events reach the applications before anyone here could change or swallow them.
    if (options == TapOptions::defaultTap && (eventsOfInterest & eventMaskBit(EventType::scrollWheel)) != 0)
        return std::nullopt;
    if ((eventsOfInterest & pointerBits) != 0 && xinputOpcode_ == 0)
        return std::nullopt;
    // Every tap here is a session tap: the X server has no other level to listen at.
    const TapHandle handle =
        taps_.add(TapLocation::session, placement, options, eventsOfInterest, std::move(callback));
    selectPointerEvents();
    return handle;
}

void X11EventTaps::tapEnable(TapHandle handle, bool enable) {
    if (taps_.setEnabled(handle, enable))
        selectPointerEvents();
}

bool X11EventTaps::tapIsEnabled(TapHandle handle) const {
    return taps_.isEnabled(handle);
}

void X11EventTaps::tapInvalidate(TapHandle handle) {
    const auto removed = taps_.remove(handle);
    if (!removed)
        return;
    // Grabs depend only on the keys of the taps, so removing a tap without keys leaves them as
    // they are.
    if (!removed->keys.empty())
        regrab();
    selectPointerEvents();
}

std::vector<KeyCombo> X11EventTaps::tapSetKeys(TapHandle handle, const std::vector<KeyCombo>& keys) {
    TapEntry* tap = taps_.find(handle);
    if (tap == nullptr || tap->options != TapOptions::defaultTap)
        return {};
    tap->keys = keys;
    regrab();
    // The result lists the combos whose grab was refused, not those now held. A combo that maps to
    // no grab is left out.
    std::vector<KeyCombo> taken;
    for (const KeyCombo& combo : keys) {
        const auto grab = grabFor(combo, modifiers_);
        if (grab && refused_.count(*grab) != 0)
            taken.push_back(combo);
    }
    return taken;
}

void X11EventTaps::regrab() {
    // The set is rebuilt from every tap, and a combo wanted by two taps becomes one grab. It
    // therefore stays held when just one of them goes.
    std::set<X11KeyGrab> wanted;
    for (const auto& tap : taps_.all()) {
        for (const KeyCombo& combo : tap->keys) {
            if (const auto grab = grabFor(combo, modifiers_))
                wanted.insert(*grab);
        }
    }
    refused_ = grabs_.set(wanted, modifiers_.locks());
    // The watchdog gets the grabs actually held, after set has settled which ones were refused.
    if (watchdog_)
        watchdog_->setGrabs(grabs_.held(), modifiers_.keyMasks);
}

void X11EventTaps::selectPointerEvents() {
    if (xinputOpcode_ == 0)
        return;
    std::uint32_t bits = 0;
    if (taps_.wants(pointerBits)) {
        bits = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
        // Motion costs a wakeup per pointer report: only while a drag can be under way and the
        // pointer is not read on a timer instead.
        if (buttonsDown_.count(leftButton) != 0 && !following_ &&
            taps_.wants(eventMaskBit(EventType::leftMouseDragged)))
            bits |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    }
    // This runs after every click and tap change, so an unchanged mask sends no request.
    if (bits == selectedMask_)
        return;
    selectedMask_ = bits;
    motionSelected_ = (bits & XCB_INPUT_XI_EVENT_MASK_RAW_MOTION) != 0;
    selectXInputEvents(x_.raw(), x_.root(), XCB_INPUT_DEVICE_ALL_MASTER, bits);
    x_.flush();
}

void X11EventTaps::onEvent(const xcb_generic_event_t& event) {
    // The top bit marks events sent by another client, and the mask strips it so the type compares
    // cleanly.
    const std::uint8_t type = event.response_type & 0x7f;
    if (type == XCB_GE_GENERIC && xinputOpcode_ != 0) {
        const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
        if (generic.extension != xinputOpcode_)
            return;
        const auto& raw = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event);
        switch (generic.event_type) {
        case XCB_INPUT_RAW_BUTTON_PRESS:
            onRawButton(true, raw.detail);
            break;
        case XCB_INPUT_RAW_BUTTON_RELEASE:
            onRawButton(false, raw.detail);
            break;
        // Motion only sets a flag here. Twenty reports in one batch lead to a single pointer query
        // in onBatchEnd.
        case XCB_INPUT_RAW_MOTION:
            // Reports still in flight after the switch to reading the pointer add nothing.
            motionPending_ = buttonsDown_.count(leftButton) != 0 && !following_;
            break;
        default:
            break;
        }
        return;
    }
    if (type == XCB_KEY_PRESS) {
        onKeyPress(reinterpret_cast<const xcb_key_press_event_t&>(event));
    } else if (type == XCB_KEY_RELEASE) {
        const auto& release = reinterpret_cast<const xcb_key_release_event_t&>(event);
        // Auto-repeat arrives as a release and a press with the same key and time, so the release
        // is remembered for onKeyPress to compare.
        releasedKey_ = release.detail;
        releasedAt_ = release.time;
    } else if (type == XCB_MAPPING_NOTIFY) {
        // A new keyboard or modifier mapping moves the keys the grabs are made of.
        modifiers_ = X11ModifierMap::read(x_);
        regrab();
    }
}

void X11EventTaps::onBatchEnd() {
    if (!motionPending_)
        return;
    // Without an event loop there is no timer: every batch of motion is one drag.
    if (QCoreApplication::instance() != nullptr)
        followPointer(true);
    // Following starts before this dispatch, which already drops raw motion from the selection;
    // the timer reports the later moves.
    dispatchPointer(EventType::leftMouseDragged);
}

void X11EventTaps::followPointer(bool follow) {
    if (follow == following_)
        return;
    // Set before selectPointerEvents, which reads it to decide whether raw motion is needed.
    following_ = follow;
    if (follow)
        follow_.start();
    else
        follow_.stop();
    selectPointerEvents();
}

void X11EventTaps::onFollowTick() {
    // A pointer at rest goes back to waking nobody until it moves again.
    if (buttonsDown_.count(leftButton) == 0 || !dispatchPointer(EventType::leftMouseDragged))
        followPointer(false);
}

void X11EventTaps::onRawButton(bool press, std::uint32_t button) {
    if (button != leftButton && button != rightButton)
        return; // wheel clicks and other buttons are not clicks
    if (!press && button == leftButton) {
        // The last stretch of the drag comes before the release.
        if (motionPending_ || following_)
            dispatchPointer(EventType::leftMouseDragged);
        // Following is ended by hand and not through followPointer, because the left button still
        // counts as down here and raw motion would be selected for a moment. The selection at the
        // end of this method settles it once.
        following_ = false;
        follow_.stop();
    }
    if (press)
        buttonsDown_.insert(button);
    else
        buttonsDown_.erase(button);
    const bool left = button == leftButton;
    dispatchPointer(press ? (left ? EventType::leftMouseDown : EventType::rightMouseDown)
                          : (left ? EventType::leftMouseUp : EventType::rightMouseUp));
    // A left press may turn raw motion on for drag taps, and a left release turns it off again.
    selectPointerEvents();
}

bool X11EventTaps::dispatchPointer(EventType type) {
    // Cleared before the query, since the position read now covers all motion reported so far.
    motionPending_ = false;
    const auto pointer = queryPointer();
    if (!pointer)
        return false;
    const Point at = mapping_().toAccessibility(
        Point{static_cast<double>(pointer->root_x), static_cast<double>(pointer->root_y)});
    // Reports that did not move the pointer make no drag.
    if (type == EventType::leftMouseDragged && at == lastPointer_)
        return false;
    // Clicks record their position too: a press at (100, 200) followed by a report still at (100,
    // 200) makes no drag.
    lastPointer_ = at;
    // Pointer events have reached their window already: every tap only listens.
    taps_.dispatch(Event(type, at, modifiers_.flagsOf(pointer->mask)), {}, true);
    return true;
}

void X11EventTaps::onKeyPress(const xcb_key_press_event_t& press) {
    // A release of key 38 at time 5000 followed by a press of key 38 at 5000 is a repeat; a press
    // at 5080 is a new stroke.
    const bool repeat = press.detail == releasedKey_ && press.time == releasedAt_;
    // The remembered release serves one press only. X keycodes start at 8, so 0 matches no key.
    releasedKey_ = 0;
    // A press the watchdog has already replayed is not offered to the taps, and those with keys
    // are disabled as timed out.
    if (watchdog_ && watchdog_->wasReplayed(press.time)) {
        disableKeyTaps(EventType::tapDisabledByTimeout);
        return;
    }
    const auto code = KeyTable::keyCodeFromEvdev(press.detail - KeyTable::xKeycodeOffset);
    // Stays false for a key without a known code, so that key goes on to the application.
    bool swallowed = false;
    if (code) {
        Event event(EventType::keyDown,
                    mapping_().toAccessibility(
                        Point{static_cast<double>(press.root_x), static_cast<double>(press.root_y)}),
                    modifiers_.flagsOf(press.state));
        event.setIntegerValueField(EventField::keyboardEventKeycode, *code);
        event.setIntegerValueField(EventField::keyboardEventAutorepeat, repeat ? 1 : 0);
        swallowed = !taps_.dispatch(std::move(event));
    }
    if (watchdog_) {
        // The taps have run by now, and an answer that is not accepted counts as a timeout as
        // well.
        if (!watchdog_->answer(press.time, swallowed))
            disableKeyTaps(EventType::tapDisabledByTimeout);
        return;
    }
    // Async thaws the keyboard and drops the key, while replay hands it on as if this grab had not
    // caught it. The flush matters because the keyboard stays frozen until the server gets the
    // request.
    xcb_allow_events(x_.raw(), swallowed ? XCB_ALLOW_ASYNC_KEYBOARD : XCB_ALLOW_REPLAY_KEYBOARD, press.time);
    x_.flush();
}

void X11EventTaps::disableKeyTaps(EventType reason) {
    // Taps without keys, such as pure pointer taps, keep running.
    taps_.disable(reason, [](const TapEntry& tap) { return !tap.keys.empty(); });
}

void X11EventTaps::post(TapLocation, const Event&) {}

XReply<xcb_query_pointer_reply_t> X11EventTaps::queryPointer() const {
    return XReply<xcb_query_pointer_reply_t>(
        xcb_query_pointer_reply(x_.raw(), xcb_query_pointer(x_.raw(), x_.root()), nullptr));
}

std::uint64_t X11EventTaps::flagsState() const {
    const auto pointer = queryPointer();
    // Without a reply the state reads as no modifiers held.
    return pointer ? modifiers_.flagsOf(pointer->mask) : 0;
}

Point X11EventTaps::pointerLocation() const {
    const auto pointer = queryPointer();
    if (!pointer)
        return {};
    return mapping_().toAccessibility(
        Point{static_cast<double>(pointer->root_x), static_cast<double>(pointer->root_y)});
}
