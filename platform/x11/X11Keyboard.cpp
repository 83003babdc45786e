/*
 * Turns shortcuts into passive key grabs on the root window. X11ModifierMap::read asks the server
 * which masks carry Alt, Super and Num Lock; stateOf and flagsOf translate between those masks and
 * the platform's flags, and grabFor joins a key code and its mask into one X11KeyGrab.
 * X11KeyGrabs::set then compares the wanted grabs with held_ and sends only the difference, four
 * requests for each grab.
 */
#include "platform/x11/X11Keyboard.h"

#include <array>
#include <vector>

namespace {

// The four combinations of Caps Lock and Num Lock a grab must also hold.
std::array<std::uint16_t, 4> lockVariants(std::uint16_t locks) {
    // With Caps Lock as 0x02 and Num Lock as 0x10, locks is 0x12 and the result is {0, 0x02, 0x10,
    // 0x12}. Without a Num Lock bit the same two values come twice.
    const std::uint16_t caps = XCB_MOD_MASK_LOCK;
    const auto num = static_cast<std::uint16_t>(locks & ~caps);
    return {0, caps, num, static_cast<std::uint16_t>(caps | num)};
}

constexpr std::uint32_t numLockSym = 0xff7f;
constexpr std::uint32_t altSyms[] = {0xffe9, 0xffea, 0xffe7, 0xffe8}; // Alt_L, Alt_R, Meta_L, Meta_R
constexpr std::uint32_t superSyms[] = {0xffeb, 0xffec};               // Super_L, Super_R

template <std::size_t N> bool among(std::uint32_t sym, const std::uint32_t (&list)[N]) {
    for (std::uint32_t item : list) {
        if (item == sym)
            return true;
    }
    return false;
}

} // namespace

X11ModifierMap X11ModifierMap::read(X11Connection& x) {
    X11ModifierMap map;
    xcb_connection_t* c = x.raw();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const auto first = setup->min_keycode;
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    // Both requests go out before either reply is awaited, so the two share one round trip.
    auto modifiersCookie = xcb_get_modifier_mapping(c);
    auto keysymsCookie = xcb_get_keyboard_mapping(c, first, count);
    XReply<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(c, modifiersCookie, nullptr));
    XReply<xcb_get_keyboard_mapping_reply_t> keysyms(
        xcb_get_keyboard_mapping_reply(c, keysymsCookie, nullptr));
    // Unless both tables arrive, the caller gets the default masks and an empty keyMasks.
    if (!modifiers || !keysyms)
        return map;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
    const int perModifier = modifiers->keycodes_per_modifier;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keysyms.get());
    const int perKey = keysyms->keysyms_per_keycode;
    bool altFound = false, superFound = false, numFound = false;
    // Rows follow the X order Shift, Lock, Control, Mod1 to Mod5, so index 3 is mask 0x08. With
    // four codes a row, the keys of Mod4 (index 6) are codes[24] to codes[27]; a 0 there is an
    // unused slot.
    for (int index = 0; index < 8; ++index) {
        const auto mask = static_cast<std::uint16_t>(1u << index);
        for (int k = 0; k < perModifier; ++k) {
            const xcb_keycode_t code = codes[index * perModifier + k];
            if (code == 0 || code < first)
                continue;
            if (mask != XCB_MOD_MASK_LOCK)
                map.keyMasks[code] |= mask;
            // The keysym table starts at the lowest keycode: with first at 8 and seven keysyms a
            // key, code 64 begins at syms[392]. Alt and Super are accepted only from Mod1 up, as
            // Shift, Lock and Control have fixed meanings.
            for (int s = 0; s < perKey; ++s) {
                const xcb_keysym_t sym = syms[(code - first) * perKey + s];
                // The first modifier that carries a key wins, as toolkits decide.
                if (sym == numLockSym && !numFound) {
                    map.numLock = mask;
                    numFound = true;
                } else if (among(sym, altSyms) && !altFound && index >= 3) {
                    map.alt = mask;
                    altFound = true;
                } else if (among(sym, superSyms) && !superFound && index >= 3) {
                    map.super = mask;
                    superFound = true;
                }
            }
        }
    }
    // Done after the scan, since the Num Lock mask is known only then. With Num Lock at 0x10, a
    // key carrying just 0x10 drops to 0 and leaves the map, while a key with other bits keeps
    // those.
    for (auto it = map.keyMasks.begin(); it != map.keyMasks.end();) {
        it->second = static_cast<std::uint16_t>(it->second & ~map.numLock);
        it = it->second == 0 ? map.keyMasks.erase(it) : std::next(it);
    }
    return map;
}

std::uint16_t X11ModifierMap::mask(KeyTable::XModifier modifier) const {
    switch (modifier) {
    case KeyTable::XModifier::shift:
        return XCB_MOD_MASK_SHIFT;
    case KeyTable::XModifier::control:
        return XCB_MOD_MASK_CONTROL;
    case KeyTable::XModifier::alt:
        return alt;
    case KeyTable::XModifier::super:
        return super;
    }
    return 0;
}

std::uint64_t X11ModifierMap::flagsOf(std::uint16_t state) const {
    std::uint64_t flags = 0;
    // One state can give several flags: with alt at 0x08, state 0x0a yields the flag of the Alt
    // row here and alphaShift below.
    for (const KeyTable::Modifier& row : KeyTable::modifiers()) {
        if ((state & mask(row.x)) != 0)
            flags |= row.flag;
    }
    if ((state & XCB_MOD_MASK_LOCK) != 0)
        flags |= EventFlags::alphaShift;
    return flags;
}

std::uint16_t X11ModifierMap::stateOf(std::uint64_t flags) const {
    std::uint16_t state = 0;
    // Flags with no row in the key table are dropped, so they do not narrow the grab.
    for (const KeyTable::Modifier& row : KeyTable::modifiers()) {
        if ((flags & row.flag) != 0)
            state = static_cast<std::uint16_t>(state | mask(row.x));
    }
    return state;
}

std::optional<X11KeyGrab> grabFor(const KeyCombo& combo, const X11ModifierMap& map) {
    const auto evdev = KeyTable::evdevFromKeyCode(combo.code);
    if (!evdev)
        return std::nullopt;
    return X11KeyGrab{static_cast<xcb_keycode_t>(*evdev + KeyTable::xKeycodeOffset), map.stateOf(combo.mods)};
}

X11KeyGrabs::~X11KeyGrabs() {
    // Nothing can be sent on a broken connection, and the server drops a client's grabs when it
    // disconnects.
    if (x_.hasError())
        return;
    for (const X11KeyGrab& grab : held_)
        release(grab);
    x_.flush();
}

// Leaves held_ alone, so callers can loop over it while releasing and erase afterwards. The
// variants are rebuilt from locks_, which must still be the value the grab was made with.
void X11KeyGrabs::release(const X11KeyGrab& grab) {
    for (std::uint16_t variant : lockVariants(locks_))
        xcb_ungrab_key(x_.raw(), grab.keycode, x_.root(),
                       static_cast<std::uint16_t>(grab.modifiers | variant));
}

std::set<X11KeyGrab> X11KeyGrabs::set(const std::set<X11KeyGrab>& wanted, std::uint16_t locks) {
    xcb_connection_t* c = x_.raw();
    if (locks != locks_) {
        // A new lock mapping changes every variant: start over.
        for (const X11KeyGrab& grab : held_)
            release(grab);
        held_.clear();
        // Changed only now, because release has just used the old value to find the old variants.
        locks_ = locks;
    }
    for (auto it = held_.begin(); it != held_.end();) {
        if (wanted.count(*it) == 0) {
            release(*it);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<std::pair<X11KeyGrab, std::array<xcb_void_cookie_t, 4>>> asked;
    for (const X11KeyGrab& grab : wanted) {
        if (held_.count(grab) != 0)
            continue;
        std::array<xcb_void_cookie_t, 4> cookies{};
        const auto variants = lockVariants(locks_);
        for (std::size_t i = 0; i < variants.size(); ++i) {
            // The synchronous mode applies to the keyboard, which freezes when the grab activates
            // until xcb_allow_events answers; the pointer keeps running. Errors are collected
            // after the last request is sent, so grabs are not awaited one by one.
            cookies[i] = xcb_grab_key_checked(c, 0, x_.root(),
                                              static_cast<std::uint16_t>(grab.modifiers | variants[i]),
                                              grab.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_SYNC);
        }
        asked.emplace_back(grab, cookies);
    }
    std::set<X11KeyGrab> refused;
    for (const auto& [grab, cookies] : asked) {
        bool taken = false;
        // Each cookie is checked even after a refusal, so that no error is left unclaimed in xcb.
        for (xcb_void_cookie_t cookie : cookies) {
            if (XReply<xcb_generic_error_t> error{xcb_request_check(c, cookie)})
                taken = true;
        }
        held_.insert(grab);
        if (taken) {
            // Half a shortcut (only with Num Lock on, say) would puzzle more than none.
            release(grab);
            // Being out of held_, a refused grab is tried again by the next call that still wants
            // it.
            held_.erase(grab);
            refused.insert(grab);
        }
    }
    x_.flush();
    return refused;
}
