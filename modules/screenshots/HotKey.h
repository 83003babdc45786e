#pragma once

#include "platform/EventTaps.h"

#include <QString>

#include <cstdint>

// A keyboard shortcut: a virtual key code, the required modifier bits and the key's own label.
struct HotKey {
    // Event-flag bits of the four modifiers a shortcut may require.
    static constexpr std::uint64_t shift = 0x20000;
    static constexpr std::uint64_t control = 0x40000;
    static constexpr std::uint64_t option = 0x80000;
    static constexpr std::uint64_t command = 0x100000;
    // The four together; every other flag (Caps Lock, Fn, the keypad bit, device bits) is ignored.
    static constexpr std::uint64_t relevant = 0x1E0000;

    std::int64_t code = 0;
    std::uint64_t mods = 0;
    QString label;

    // Modifier glyphs in the fixed order ⌃ ⌥ ⇧ ⌘, then the label, without separators (log lines).
    QString display() const;
    // What the user presses, as the keyboard names it ("Super+Shift+1"): every label shown.
    QString keyboardText() const;
    // The event's key code is `code` and its flags hold exactly `mods` of the four modifiers.
    bool matches(const Event& event) const;
    // The label a recorded key gets from its code: a special key, a character key, or "Клавиша <code>" in the
    // current language. The space label is taken in the language active now.
    static QString labelFor(std::int64_t code);

    friend bool operator==(const HotKey&, const HotKey&) = default;
};
