#pragma once

#include "platform/EventTaps.h"
#include "platform/KeyTable.h"
#include "platform/x11/X11Connection.h"

#include <map>
#include <optional>
#include <set>

// The server's modifier mapping read through the shared key table: which X modifier mask carries
// each platform modifier, which masks are locks, and which keycodes are modifier keys.
struct X11ModifierMap {
    std::uint16_t alt = XCB_MOD_MASK_1;
    std::uint16_t super = XCB_MOD_MASK_4;
    std::uint16_t numLock = XCB_MOD_MASK_2;
    // Every keycode that is a modifier key, with its mask (Lock and NumLock left out: they toggle).
    std::map<xcb_keycode_t, std::uint16_t> keyMasks;

    static X11ModifierMap read(X11Connection& connection);

    std::uint16_t mask(KeyTable::XModifier modifier) const;
    // Platform flags of an X modifier state (Caps Lock as alphaShift).
    std::uint64_t flagsOf(std::uint16_t state) const;
    // The X modifiers of a shortcut's flags.
    std::uint16_t stateOf(std::uint64_t flags) const;
    // The lock modifiers a grab must not depend on.
    std::uint16_t locks() const { return static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock); }
};

// One passive grab: an X keycode with exact modifiers, lock modifiers aside.
struct X11KeyGrab {
    xcb_keycode_t keycode = 0;
    std::uint16_t modifiers = 0;
    auto operator<=>(const X11KeyGrab&) const = default;
};

// The grab of a shortcut; nothing for a key outside the key table.
std::optional<X11KeyGrab> grabFor(const KeyCombo& combo, const X11ModifierMap& map);

// Passive key grabs on the root window in synchronous mode, one per lock variant, so that every
// matching press waits for our answer (swallow or replay) before anyone else sees it.
class X11KeyGrabs {
public:
    explicit X11KeyGrabs(X11Connection& connection) : x_(connection) {}
    ~X11KeyGrabs();

    // Grabs exactly `wanted`: new ones are grabbed, those no longer wanted released. Answers the
    // ones another program holds (none of their variants stays grabbed).
    std::set<X11KeyGrab> set(const std::set<X11KeyGrab>& wanted, std::uint16_t locks);
    const std::set<X11KeyGrab>& held() const { return held_; }

private:
    void release(const X11KeyGrab& grab);

    X11Connection& x_;
    std::set<X11KeyGrab> held_;
    std::uint16_t locks_ = 0;
};
