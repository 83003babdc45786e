#pragma once

#include "platform/Geometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QtGlobal>

// Quartz event types (CGEventType) the system uses.
enum class EventType : std::uint32_t {
    null = 0,
    leftMouseDown = 1,
    leftMouseUp = 2,
    rightMouseDown = 3,
    rightMouseUp = 4,
    mouseMoved = 5,
    leftMouseDragged = 6,
    keyDown = 10,
    keyUp = 11,
    flagsChanged = 12,
    scrollWheel = 22,
    tapDisabledByTimeout = 0xFFFFFFFE,
    tapDisabledByUserInput = 0xFFFFFFFF,
};

// Event flag bits (CGEventFlags).
namespace EventFlags {
inline constexpr std::uint64_t alphaShift = 0x10000; // Caps Lock
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;
inline constexpr std::uint64_t alternate = 0x80000; // Option
inline constexpr std::uint64_t command = 0x100000;
inline constexpr std::uint64_t numericPad = 0x200000;
inline constexpr std::uint64_t secondaryFn = 0x800000;
} // namespace EventFlags

// Event fields by the platform's numbers (CGEventField).
enum class EventField : std::uint8_t {
    keyboardEventAutorepeat = 8,
    keyboardEventKeycode = 9,
    scrollWheelEventDeltaAxis1 = 11, // line delta, vertical
    scrollWheelEventDeltaAxis2 = 12, // line delta, horizontal
    eventSourceUnixProcessID = 41,
    eventSourceUserData = 42,
    scrollWheelEventIsContinuous = 88,
    scrollWheelEventFixedPtDeltaAxis1 = 93,
    scrollWheelEventFixedPtDeltaAxis2 = 94,
    scrollWheelEventPointDeltaAxis1 = 96, // pixel delta, vertical
    scrollWheelEventPointDeltaAxis2 = 97, // pixel delta, horizontal
    scrollWheelEventScrollPhase = 99,
    scrollWheelEventMomentumPhase = 123,
};

// The mask bit of one event type (CGEventMaskBit).
constexpr std::uint64_t eventMaskBit(EventType type) {
    const auto n = static_cast<std::uint32_t>(type);
    return n < 64 ? (std::uint64_t{1} << n) : 0;
}

enum class ScrollEventUnit { pixel = 0, line = 1 };

// One input event (CGEventRef as a value). Fields are kept in a small fixed table; a field the
// system does not use reads as 0 and ignores writes. Integer and double access address the same
// field: an integer write reads back as that double and a double write as its integer part.
class Event {
public:
    Event() = default;
    explicit Event(EventType type, Point location = {}, std::uint64_t flags = 0)
        : type_(type)
        , location_(location)
        , flags_(flags) {}

    // CGEventCreateKeyboardEvent: key down or up with the key code in field 9.
    static Event createKeyboardEvent(std::uint16_t keyCode, bool keyDown);
    // CGEventCreateScrollWheelEvent2 with two wheels (vertical, horizontal). Pixel units set the
    // pixel deltas (96, 97), fixed-point deltas of a tenth (93, 94) and line deltas 0; line units
    // set the line deltas (11, 12), the same fixed-point deltas and pixel deltas of ten times.
    static Event createScrollWheelEvent2(ScrollEventUnit unit, std::int32_t wheel1, std::int32_t wheel2);

    EventType type() const { return type_; }
    void setType(EventType type) { type_ = type; }
    Point location() const { return location_; }
    void setLocation(Point location) { location_ = location; }
    std::uint64_t flags() const { return flags_; }
    void setFlags(std::uint64_t flags) { flags_ = flags; }

    std::int64_t integerValueField(EventField field) const {
        const int slot = slotOf(field);
        return slot < 0 ? 0 : integers_[static_cast<std::size_t>(slot)];
    }
    void setIntegerValueField(EventField field, std::int64_t value) {
        const int slot = slotOf(field);
        if (slot < 0)
            return;
        integers_[static_cast<std::size_t>(slot)] = value;
        doubles_[static_cast<std::size_t>(slot)] = static_cast<double>(value);
    }
    double doubleValueField(EventField field) const {
        const int slot = slotOf(field);
        return slot < 0 ? 0.0 : doubles_[static_cast<std::size_t>(slot)];
    }
    void setDoubleValueField(EventField field, double value);

    bool operator==(const Event&) const = default;

    static constexpr int fieldCount = 13;
    // The table slot of a field, or -1 for a field the system does not use.
    static constexpr int slotOf(EventField field) {
        switch (field) {
        case EventField::keyboardEventAutorepeat:
            return 0;
        case EventField::keyboardEventKeycode:
            return 1;
        case EventField::scrollWheelEventDeltaAxis1:
            return 2;
        case EventField::scrollWheelEventDeltaAxis2:
            return 3;
        case EventField::eventSourceUnixProcessID:
            return 4;
        case EventField::eventSourceUserData:
            return 5;
        case EventField::scrollWheelEventIsContinuous:
            return 6;
        case EventField::scrollWheelEventFixedPtDeltaAxis1:
            return 7;
        case EventField::scrollWheelEventFixedPtDeltaAxis2:
            return 8;
        case EventField::scrollWheelEventPointDeltaAxis1:
            return 9;
        case EventField::scrollWheelEventPointDeltaAxis2:
            return 10;
        case EventField::scrollWheelEventScrollPhase:
            return 11;
        case EventField::scrollWheelEventMomentumPhase:
            return 12;
        }
        return -1;
    }

private:
    EventType type_ = EventType::null;
    Point location_;
    std::uint64_t flags_ = 0;
    std::array<std::int64_t, fieldCount> integers_{};
    std::array<double, fieldCount> doubles_{};
};

// Where a tap sits or an event is posted (CGEventTapLocation).
enum class TapLocation { hid = 0, session = 1, annotatedSession = 2 };
// kCGHeadInsertEventTap, kCGTailAppendEventTap.
enum class TapPlacement { headInsert = 0, tailAppend = 1 };
// kCGEventTapOptionDefault (active), kCGEventTapOptionListenOnly.
enum class TapOptions { defaultTap = 0, listenOnly = 1 };

// A key with the exact shortcut modifiers (Shift, Control, Option, Command flag bits) it needs.
struct KeyCombo {
    std::int64_t code = 0;
    std::uint64_t mods = 0;
    bool operator==(const KeyCombo&) const = default;
    auto operator<=>(const KeyCombo&) const = default;
};

// A tap created by EventTaps (the CFMachPort of CGEventTapCreate).
struct TapHandle {
    std::uint64_t id = 0;
    bool operator==(const TapHandle&) const = default;
};

// The tap callback, on the main thread: the event type and the event. Returning the event (also
// after changing it) passes it on; returning nothing swallows it. For the two tap-disabled types
// the event carries that type and no other content. A listen-only tap's return value is ignored.
using TapCallback = std::function<std::optional<Event>(EventType type, Event& event)>;

// Quartz Event Services: global taps, posting, the modifier state and the pointer.
class EventTaps {
public:
    virtual ~EventTaps() = default;

    // CGEventTapCreate (with its run-loop source on the main run loop); nothing when refused,
    // for example without the accessibility permission. A new tap starts enabled.
    virtual std::optional<TapHandle> tapCreate(TapLocation location, TapPlacement placement,
                                               TapOptions options, std::uint64_t eventsOfInterest,
                                               TapCallback callback) = 0;
    // CGEventTapEnable.
    virtual void tapEnable(TapHandle tap, bool enable) = 0;
    // CGEventTapIsEnabled.
    virtual bool tapIsEnabled(TapHandle tap) const = 0;
    // CFMachPortInvalidate: the callback is never called again (used when an owner goes away).
    virtual void tapInvalidate(TapHandle tap) = 0;
    // The key presses an active tap must be able to swallow. A desktop whose taps see every key
    // before the applications do (macOS, the simulated desktop) needs nothing and refuses nothing;
    // one that has to claim keys in advance (X11 passive grabs) claims exactly these, releases
    // what the tap claimed before, and answers with the combinations another program holds.
    virtual std::vector<KeyCombo> tapSetKeys(TapHandle tap, const std::vector<KeyCombo>& keys) {
        Q_UNUSED(tap)
        Q_UNUSED(keys)
        return {};
    }
    // CGEventPost: the event enters the stream at that level and passes the taps from there.
    virtual void post(TapLocation location, const Event& event) = 0;
    // CGEventSourceFlagsState(kCGEventSourceStateCombinedSessionState): modifiers held now.
    virtual std::uint64_t flagsState() const = 0;
    // CGEventGetLocation(CGEventCreate(NULL)): the pointer, accessibility space.
    virtual Point pointerLocation() const = 0;
};
