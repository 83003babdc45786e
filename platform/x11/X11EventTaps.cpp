#include "platform/x11/X11EventTaps.h"

#include "platform/TapOrder.h"

#include <xcb/xinput.h>

#include <algorithm>

namespace {

constexpr std::uint64_t pointerBits =
    eventMaskBit(EventType::leftMouseDown) | eventMaskBit(EventType::leftMouseUp) |
    eventMaskBit(EventType::rightMouseDown) | eventMaskBit(EventType::rightMouseUp) |
    eventMaskBit(EventType::leftMouseDragged);
constexpr std::uint32_t leftButton = 1;
constexpr std::uint32_t rightButton = 3;

} // namespace

X11EventTaps::X11EventTaps(X11Connection& connection, RootMappingSource mapping, QByteArray display,
                           std::chrono::milliseconds watchdogTimeout)
    : x_(connection)
    , mapping_(mapping ? std::move(mapping) : [] { return RootMapping{}; })
    , modifiers_(X11ModifierMap::read(connection))
    , grabs_(connection) {
    if (const auto xinput = x_.extension(&xcb_input_id)) {
        XReply<xcb_input_xi_query_version_reply_t> version(
            xcb_input_xi_query_version_reply(x_.raw(), xcb_input_xi_query_version(x_.raw(), 2, 2), nullptr));
        if (version &&
            (version->major_version > 2 || (version->major_version == 2 && version->minor_version >= 2)))
            xinputOpcode_ = xinput->majorOpcode;
    }
    watchdog_ = std::make_unique<X11KeyWatchdog>(x_.raw(), std::move(display), watchdogTimeout);
    if (!watchdog_->start())
        watchdog_.reset();
    subscription_ = x_.subscribe([this](const xcb_generic_event_t& event) { onEvent(event); });
    batchSubscription_ = x_.subscribeBatchEnd([this] { onBatchEnd(); });
}

X11EventTaps::~X11EventTaps() {
    x_.unsubscribe(subscription_);
    x_.unsubscribe(batchSubscription_);
    for (const auto& tap : taps_)
        tap->valid = false;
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
    auto tap = std::make_shared<Tap>();
    tap->handle = TapHandle{nextSequence_};
    tap->placement = placement;
    tap->options = options;
    tap->mask = eventsOfInterest;
    tap->callback = std::move(callback);
    tap->sequence = nextSequence_++;
    // Every tap here is a session tap: the X server has no other level to listen at.
    const TapOrder order{TapLocation::session, options, placement, tap->sequence};
    const auto at = std::find_if(taps_.begin(), taps_.end(), [&](const std::shared_ptr<Tap>& other) {
        return order.before({TapLocation::session, other->options, other->placement, other->sequence});
    });
    taps_.insert(at, tap);
    selectPointerEvents();
    return tap->handle;
}

X11EventTaps::Tap* X11EventTaps::find(TapHandle handle) const {
    for (const auto& tap : taps_) {
        if (tap->handle == handle)
            return tap.get();
    }
    return nullptr;
}

void X11EventTaps::tapEnable(TapHandle handle, bool enable) {
    if (Tap* tap = find(handle)) {
        tap->enabled = enable;
        selectPointerEvents();
    }
}

bool X11EventTaps::tapIsEnabled(TapHandle handle) const {
    const Tap* tap = find(handle);
    return tap != nullptr && tap->enabled;
}

void X11EventTaps::tapInvalidate(TapHandle handle) {
    const auto at = std::find_if(taps_.begin(), taps_.end(),
                                 [&](const std::shared_ptr<Tap>& tap) { return tap->handle == handle; });
    if (at == taps_.end())
        return;
    (*at)->valid = false;
    const bool hadKeys = !(*at)->keys.empty();
    taps_.erase(at);
    if (hadKeys)
        regrab();
    selectPointerEvents();
}

std::vector<KeyCombo> X11EventTaps::tapSetKeys(TapHandle handle, const std::vector<KeyCombo>& keys) {
    Tap* tap = find(handle);
    if (tap == nullptr || tap->options != TapOptions::defaultTap)
        return {};
    tap->keys = keys;
    regrab();
    std::vector<KeyCombo> taken;
    for (const KeyCombo& combo : keys) {
        const auto grab = grabFor(combo, modifiers_);
        if (grab && refused_.count(*grab) != 0)
            taken.push_back(combo);
    }
    return taken;
}

void X11EventTaps::regrab() {
    std::set<X11KeyGrab> wanted;
    for (const auto& tap : taps_) {
        for (const KeyCombo& combo : tap->keys) {
            if (const auto grab = grabFor(combo, modifiers_))
                wanted.insert(*grab);
        }
    }
    refused_ = grabs_.set(wanted, modifiers_.locks());
    if (watchdog_)
        watchdog_->setGrabs(grabs_.held(), modifiers_.keyMasks);
}

bool X11EventTaps::wants(std::uint64_t bits) const {
    return std::any_of(taps_.begin(), taps_.end(), [bits](const auto& tap) {
        return tap->valid && tap->enabled && (tap->mask & bits) != 0;
    });
}

void X11EventTaps::selectPointerEvents() {
    if (xinputOpcode_ == 0)
        return;
    std::uint32_t bits = 0;
    if (!taps_.empty() && wants(pointerBits)) {
        bits = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
        // Motion costs a wakeup per pointer report: only while a drag can be under way.
        if (buttonsDown_.count(leftButton) != 0 && wants(eventMaskBit(EventType::leftMouseDragged)))
            bits |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    }
    if (bits == selectedMask_)
        return;
    selectedMask_ = bits;
    motionSelected_ = (bits & XCB_INPUT_XI_EVENT_MASK_RAW_MOTION) != 0;
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, bits};
    xcb_input_xi_select_events(x_.raw(), x_.root(), 1, &mask.head);
    x_.flush();
}

void X11EventTaps::onEvent(const xcb_generic_event_t& event) {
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
        case XCB_INPUT_RAW_MOTION:
            motionPending_ = buttonsDown_.count(leftButton) != 0;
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
        releasedKey_ = release.detail;
        releasedAt_ = release.time;
    } else if (type == XCB_MAPPING_NOTIFY) {
        // A new keyboard or modifier mapping moves the keys the grabs are made of.
        modifiers_ = X11ModifierMap::read(x_);
        regrab();
    }
}

void X11EventTaps::onBatchEnd() {
    if (motionPending_)
        dispatchPointer(EventType::leftMouseDragged);
}

void X11EventTaps::onRawButton(bool press, std::uint32_t button) {
    if (button != leftButton && button != rightButton)
        return; // wheel clicks and other buttons are not clicks
    if (!press && motionPending_ && button == leftButton)
        dispatchPointer(EventType::leftMouseDragged);
    if (press)
        buttonsDown_.insert(button);
    else
        buttonsDown_.erase(button);
    const bool left = button == leftButton;
    dispatchPointer(press ? (left ? EventType::leftMouseDown : EventType::rightMouseDown)
                          : (left ? EventType::leftMouseUp : EventType::rightMouseUp));
    selectPointerEvents();
}

void X11EventTaps::dispatchPointer(EventType type) {
    motionPending_ = false;
    XReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(x_.raw(), xcb_query_pointer(x_.raw(), x_.root()), nullptr));
    if (!pointer)
        return;
    const Point at = mapping_().toAccessibility(
        Point{static_cast<double>(pointer->root_x), static_cast<double>(pointer->root_y)});
    // Reports that did not move the pointer make no drag.
    if (type == EventType::leftMouseDragged && at == lastPointer_)
        return;
    lastPointer_ = at;
    const std::uint64_t bit = eventMaskBit(type);
    const Event event(type, at, modifiers_.flagsOf(pointer->mask));
    // Pointer events have reached their window already: every tap only listens.
    const auto snapshot = taps_;
    for (const auto& tap : snapshot) {
        if (!tap->valid || !tap->enabled || (tap->mask & bit) == 0)
            continue;
        Event copy = event;
        tap->callback(type, copy);
    }
}

void X11EventTaps::onKeyPress(const xcb_key_press_event_t& press) {
    const bool repeat = press.detail == releasedKey_ && press.time == releasedAt_;
    releasedKey_ = 0;
    if (watchdog_ && watchdog_->wasReplayed(press.time)) {
        disableKeyTaps(EventType::tapDisabledByTimeout);
        return;
    }
    const auto code = KeyTable::keyCodeFromEvdev(press.detail - KeyTable::xKeycodeOffset);
    bool swallowed = false;
    if (code) {
        Event event(EventType::keyDown,
                    mapping_().toAccessibility(
                        Point{static_cast<double>(press.root_x), static_cast<double>(press.root_y)}),
                    modifiers_.flagsOf(press.state));
        event.setIntegerValueField(EventField::keyboardEventKeycode, *code);
        event.setIntegerValueField(EventField::keyboardEventAutorepeat, repeat ? 1 : 0);
        swallowed = dispatchKey(event);
    }
    if (watchdog_) {
        if (!watchdog_->answer(press.time, swallowed))
            disableKeyTaps(EventType::tapDisabledByTimeout);
        return;
    }
    xcb_allow_events(x_.raw(), swallowed ? XCB_ALLOW_ASYNC_KEYBOARD : XCB_ALLOW_REPLAY_KEYBOARD, press.time);
    x_.flush();
}

bool X11EventTaps::dispatchKey(Event& event) {
    const std::uint64_t bit = eventMaskBit(EventType::keyDown);
    const auto snapshot = taps_;
    for (const auto& tap : snapshot) {
        if (!tap->valid || !tap->enabled || (tap->mask & bit) == 0)
            continue;
        if (tap->options == TapOptions::listenOnly) {
            Event copy = event;
            tap->callback(EventType::keyDown, copy);
            continue;
        }
        std::optional<Event> passed = tap->callback(EventType::keyDown, event);
        if (!passed)
            return true;
        event = std::move(*passed);
    }
    return false;
}

void X11EventTaps::disableKeyTaps(EventType reason) {
    const auto snapshot = taps_;
    for (const auto& tap : snapshot) {
        if (!tap->valid || !tap->enabled || tap->keys.empty())
            continue;
        tap->enabled = false;
        Event notice(reason);
        tap->callback(reason, notice);
    }
}

void X11EventTaps::post(TapLocation, const Event&) {}

std::uint64_t X11EventTaps::flagsState() const {
    XReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(x_.raw(), xcb_query_pointer(x_.raw(), x_.root()), nullptr));
    return pointer ? modifiers_.flagsOf(pointer->mask) : 0;
}

Point X11EventTaps::pointerLocation() const {
    XReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(x_.raw(), xcb_query_pointer(x_.raw(), x_.root()), nullptr));
    if (!pointer)
        return {};
    return mapping_().toAccessibility(
        Point{static_cast<double>(pointer->root_x), static_cast<double>(pointer->root_y)});
}
