#pragma once

#include <QString>

#include <cstdint>

// A keyboard shortcut: a virtual key code, the required modifier bits and the key's own label.
struct HotKey {
    // Event-flag bits of the four modifiers a shortcut may require.
    static constexpr std::uint64_t shift = 0x20000;
    static constexpr std::uint64_t control = 0x40000;
    static constexpr std::uint64_t option = 0x80000;
    static constexpr std::uint64_t command = 0x100000;
    static constexpr std::uint64_t relevant = 0x1E0000;

    std::int64_t code = 0;
    std::uint64_t mods = 0;
    QString label;

    // Modifier glyphs in the fixed order ⌃ ⌥ ⇧ ⌘, then the label, without separators.
    QString display() const;

    friend bool operator==(const HotKey&, const HotKey&) = default;
};
