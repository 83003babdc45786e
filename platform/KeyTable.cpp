/*
 * Translates modifiers and key codes between the platform's numbering, Qt and evdev. One table
 * holds the flag, Qt modifier, X modifier, name and glyph of a modifier together, and a second
 * pairs key codes. The lookups are linear scans over constant data, so they need no setup and no
 * order of calls.
 */
#include "platform/KeyTable.h"

#include "platform/EventTaps.h"

#include <array>
#include <utility>

namespace KeyTable {
namespace {

// Command pairs with Ctrl and Control with Super; the key code rows for the modifier keys follow
// the same pairing, so a change here needs a matching change there.
constexpr std::array<Modifier, 4> modifierRows{{
    {EventFlags::control, Qt::MetaModifier, XModifier::super, u"Super", u'⌃'},
    {EventFlags::alternate, Qt::AltModifier, XModifier::alt, u"Alt", u'⌥'},
    {EventFlags::shift, Qt::ShiftModifier, XModifier::shift, u"Shift", u'⇧'},
    {EventFlags::command, Qt::ControlModifier, XModifier::control, u"Ctrl", u'⌘'},
}};

// Virtual key code → evdev key code, by the key's position on a US keyboard.
constexpr std::pair<std::int64_t, int> keys[] = {
    {0, 30},
    {1, 31},
    {2, 32},
    {3, 33},
    {4, 35},
    {5, 34},
    {6, 44},
    {7, 45},
    {8, 46},
    {9, 47},
    {11, 48},
    {12, 16},
    {13, 17},
    {14, 18},
    {15, 19},
    {16, 21},
    {17, 20},
    {18, 2},
    {19, 3},
    {20, 4},
    {21, 5},
    {22, 7},
    {23, 6},
    {24, 13},
    {25, 10},
    {26, 8},
    {27, 12},
    {28, 9},
    {29, 11},
    {30, 27},
    {31, 24},
    {32, 22},
    {33, 26},
    {34, 23},
    {35, 25},
    {36, 28},
    {37, 38},
    {38, 36},
    {39, 40},
    {40, 37},
    {41, 39},
    {42, 43},
    {43, 51},
    {44, 53},
    {45, 49},
    {46, 50},
    {47, 52},
    {48, 15},
    {49, 57},
    {50, 41},
    {51, 14},
    {53, 1},
    {76, 96},
    {96, 63},
    {97, 64},
    {98, 65},
    {99, 61},
    {100, 66},
    {101, 67},
    {103, 87},
    {109, 68},
    {111, 88},
    {115, 102},
    {116, 104},
    {117, 111},
    {118, 62},
    {119, 107},
    {120, 60},
    {121, 109},
    {122, 59},
    {123, 105},
    {124, 106},
    {125, 108},
    {126, 103},
    // The modifier keys themselves, by the same mapping as the flags.
    {55, 29},
    {54, 97},
    {59, 125},
    {62, 126},
    {58, 56},
    {61, 100},
    {56, 42},
    {60, 54},
    {57, 58},
};

} // namespace

// The span views a constant with static storage, so it stays valid after the call.
std::span<const Modifier> modifiers() {
    return modifierRows;
}

std::uint64_t flagsFromQt(Qt::KeyboardModifiers qtModifiers) {
    std::uint64_t flags = 0;
    // Qt's Shift with Ctrl gives 0x20000 | 0x100000 = 0x120000; a Qt modifier without a row, such
    // as the keypad one, is dropped.
    for (const Modifier& row : modifierRows) {
        if (qtModifiers.testFlag(row.qt))
            flags |= row.flag;
    }
    return flags;
}

// No evdev code occurs twice in the table, so the first match is the only one and evdevFromKeyCode
// reverses it. A duplicate added later would be hidden behind the earlier row.
std::optional<std::int64_t> keyCodeFromEvdev(int evdev) {
    for (const auto& [code, key] : keys) {
        if (key == evdev)
            return code;
    }
    // Absence needs its own value, because 0 is a real key code: the answer for evdev 30.
    return std::nullopt;
}

std::optional<int> evdevFromKeyCode(std::int64_t code) {
    for (const auto& [virtualCode, key] : keys) {
        if (virtualCode == code)
            return key;
    }
    return std::nullopt;
}

} // namespace KeyTable
