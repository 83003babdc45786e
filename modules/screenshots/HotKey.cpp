/*
 * Compares keyboard events with a shortcut and builds its texts. The two text methods use the
 * label stored in the shortcut; `labelFor` makes such a label from a key code, searching two
 * constant tables and falling back to a numbered name.
 */
#include "modules/screenshots/HotKey.h"

#include "core/Localization.h"
#include "platform/KeyNames.h"
#include "platform/KeyTable.h"

#include <array>

namespace {

struct KeyLabel {
    std::int64_t code;
    const char16_t* label;
    // A source text looked up through `L` when the label is made.
    bool translated = false;
};

// Keys named by a glyph or a word.
constexpr std::array<KeyLabel, 26> specialKeys{{
    {36, u"↩"},     {48, u"⇥"},     {49, u"Пробел", true}, {51, u"⌫"},   {53, u"⎋"},     {117, u"⌦"},
    {123, u"←"},    {124, u"→"},    {125, u"↓"},           {126, u"↑"},  {115, u"Home"}, {119, u"End"},
    {116, u"PgUp"}, {121, u"PgDn"}, {122, u"F1"},          {120, u"F2"}, {99, u"F3"},    {118, u"F4"},
    {96, u"F5"},    {97, u"F6"},    {98, u"F7"},           {100, u"F8"}, {101, u"F9"},   {109, u"F10"},
    {103, u"F11"},  {111, u"F12"},
}};

// Keys that type one character, by their position on the US layout.
constexpr std::array<KeyLabel, 47> characterKeys{{
    {0, u"A"},   {1, u"S"},  {2, u"D"},  {3, u"F"},  {4, u"H"},  {5, u"G"},  {6, u"Z"},  {7, u"X"},
    {8, u"C"},   {9, u"V"},  {11, u"B"}, {12, u"Q"}, {13, u"W"}, {14, u"E"}, {15, u"R"}, {16, u"Y"},
    {17, u"T"},  {18, u"1"}, {19, u"2"}, {20, u"3"}, {21, u"4"}, {22, u"6"}, {23, u"5"}, {24, u"="},
    {25, u"9"},  {26, u"7"}, {27, u"-"}, {28, u"8"}, {29, u"0"}, {30, u"]"}, {31, u"O"}, {32, u"U"},
    {33, u"["},  {34, u"I"}, {35, u"P"}, {37, u"L"}, {38, u"J"}, {39, u"'"}, {40, u"K"}, {41, u";"},
    {42, u"\\"}, {43, u","}, {44, u"/"}, {45, u"N"}, {46, u"M"}, {47, u"."}, {50, u"`"},
}};

// A linear search; the result points into a table with static storage, so it stays valid, and is
// null for an unknown code.
template <std::size_t N> const KeyLabel* find(const std::array<KeyLabel, N>& table, std::int64_t code) {
    for (const KeyLabel& key : table) {
        if (key.code == code)
            return &key;
    }
    return nullptr;
}

} // namespace

QString HotKey::display() const {
    QString text;
    for (const KeyTable::Modifier& modifier : KeyTable::modifiers()) {
        // The glyph order is that of `KeyTable::modifiers()`, not that of the bits.
        if ((mods & modifier.flag) != 0)
            text += QChar(modifier.glyph);
    }
    return text + label;
}

QString HotKey::keyboardText() const {
    return KeyNames::shortcut(mods, label);
}

bool HotKey::matches(const Event& event) const {
    // The mask drops unrelated flags, then equality demands the exact set: Shift+Command is
    // 0x120000, and an event that also holds Control gives 0x160000 and does not match.
    return event.integerValueField(EventField::keyboardEventKeycode) == code &&
           (event.flags() & relevant) == mods;
}

QString HotKey::labelFor(std::int64_t code) {
    const KeyLabel* key = find(specialKeys, code);
    // No code is in both tables, so the search order does not affect the result.
    if (key == nullptr)
        key = find(characterKeys, code);
    if (key != nullptr)
        return key->translated ? L(key->label) : QString::fromUtf16(key->label);
    // Code 10, for example, is in neither table, so its label is built from the number.
    return L(u"Клавиша %@", QString::number(code));
}
