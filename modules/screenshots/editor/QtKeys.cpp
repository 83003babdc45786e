#include "modules/screenshots/editor/QtKeys.h"

#include "modules/screenshots/HotKey.h"
#include "platform/KeyTable.h"

#include <QString>

#include <utility>

namespace QtKeys {
namespace {

constexpr std::pair<int, std::int64_t> specialKeys[] = {
    {Qt::Key_Return, 36},    {Qt::Key_Enter, 76},   {Qt::Key_Tab, 48},       {Qt::Key_Space, 49},
    {Qt::Key_Backspace, 51}, {Qt::Key_Escape, 53},  {Qt::Key_Delete, 117},   {Qt::Key_Left, 123},
    {Qt::Key_Right, 124},    {Qt::Key_Down, 125},   {Qt::Key_Up, 126},       {Qt::Key_Home, 115},
    {Qt::Key_End, 119},      {Qt::Key_PageUp, 116}, {Qt::Key_PageDown, 121}, {Qt::Key_F1, 122},
    {Qt::Key_F2, 120},       {Qt::Key_F3, 99},      {Qt::Key_F4, 118},       {Qt::Key_F5, 96},
    {Qt::Key_F6, 97},        {Qt::Key_F7, 98},      {Qt::Key_F8, 100},       {Qt::Key_F9, 101},
    {Qt::Key_F10, 109},      {Qt::Key_F11, 103},    {Qt::Key_F12, 111},
};

// The character keys: the codes whose label is the one character the toolkit names the key by.
constexpr std::int64_t lastCharacterCode = 50;

// With Shift held, X11 names a digit or punctuation key by its shifted character (Shift+1 is "!").
// Shortcuts are keys, not characters, so the shifted character leads back to its key (the US
// layout, which the key labels follow).
constexpr std::pair<int, int> shiftedCharacters[] = {
    {Qt::Key_Exclam, Qt::Key_1},
    {Qt::Key_At, Qt::Key_2},
    {Qt::Key_NumberSign, Qt::Key_3},
    {Qt::Key_Dollar, Qt::Key_4},
    {Qt::Key_Percent, Qt::Key_5},
    {Qt::Key_AsciiCircum, Qt::Key_6},
    {Qt::Key_Ampersand, Qt::Key_7},
    {Qt::Key_Asterisk, Qt::Key_8},
    {Qt::Key_ParenLeft, Qt::Key_9},
    {Qt::Key_ParenRight, Qt::Key_0},
    {Qt::Key_Underscore, Qt::Key_Minus},
    {Qt::Key_Plus, Qt::Key_Equal},
    {Qt::Key_BraceLeft, Qt::Key_BracketLeft},
    {Qt::Key_BraceRight, Qt::Key_BracketRight},
    {Qt::Key_Bar, Qt::Key_Backslash},
    {Qt::Key_Colon, Qt::Key_Semicolon},
    {Qt::Key_QuoteDbl, Qt::Key_Apostrophe},
    {Qt::Key_Less, Qt::Key_Comma},
    {Qt::Key_Greater, Qt::Key_Period},
    {Qt::Key_Question, Qt::Key_Slash},
    {Qt::Key_AsciiTilde, Qt::Key_QuoteLeft},
};

} // namespace

std::optional<std::int64_t> keyCode(int key) {
    for (const auto& [shifted, plain] : shiftedCharacters) {
        if (shifted == key) {
            key = plain;
            break;
        }
    }
    for (const auto& [qtKey, code] : specialKeys) {
        if (qtKey == key)
            return code;
    }
    for (std::int64_t code = 0; code <= lastCharacterCode; ++code) {
        const QString label = HotKey::labelFor(code);
        if (label.size() == 1 && label.at(0).toUpper().unicode() == key)
            return code;
    }
    return std::nullopt;
}

std::uint64_t flags(Qt::KeyboardModifiers modifiers) {
    return KeyTable::flagsFromQt(modifiers);
}

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

} // namespace QtKeys
