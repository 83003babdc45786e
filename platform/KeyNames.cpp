/*
 * Spells shortcuts out with PC key names, either from a flag mask and a label or by finding the
 * glyphs inside a longer text. inText scans from left to right, gathers a run of modifier glyphs
 * into flags and passes the key behind it to shortcut, which joins the names from modifiers and
 * key. Both routes read the shared key table, so they give the same wording.
 */
#include "platform/KeyNames.h"

#include "platform/KeyTable.h"

#include <array>

namespace KeyNames {
namespace {

// Qt's native text writes Meta, Ctrl, Alt, Shift in this order.
constexpr std::array<Qt::KeyboardModifier, 4> qtOrder{Qt::MetaModifier, Qt::ControlModifier, Qt::AltModifier,
                                                      Qt::ShiftModifier};

struct KeyGlyph {
    char16_t glyph;
    const char16_t* name;
};
constexpr std::array<KeyGlyph, 5> keyGlyphs{{
    {u'↩', u"Enter"},
    {u'⎋', u"Esc"},
    {u'⌫', u"Backspace"},
    {u'⌦', u"Delete"},
    {u'⇥', u"Tab"},
}};

const KeyTable::Modifier* modifierOfGlyph(QChar c) {
    for (const KeyTable::Modifier& row : KeyTable::modifiers()) {
        if (c.unicode() == row.glyph)
            return &row;
    }
    return nullptr;
}

const char16_t* keyNameOfGlyph(QChar c) {
    for (const KeyGlyph& key : keyGlyphs) {
        if (c.unicode() == key.glyph)
            return key.name;
    }
    return nullptr;
}

// Only ASCII counts, so an accented letter or a punctuation mark ends the key.
bool isAsciiLetterOrDigit(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// How many characters from `at` make the key after a run of modifier glyphs: a key glyph or an
// arrow, or a run of Latin letters and digits ("C", "F5"); 0 when no key follows.
qsizetype keyLength(const QString& text, qsizetype at) {
    // A text that ends in modifier glyphs puts `at` one past the last character, where text.at
    // must not read.
    if (at >= text.size())
        return 0;
    const QChar c = text.at(at);
    if (keyNameOfGlyph(c) != nullptr || c == u'←' || c == u'→' || c == u'↑' || c == u'↓')
        return 1;
    qsizetype end = at;
    while (end < text.size() && isAsciiLetterOrDigit(text.at(end)))
        ++end;
    return end - at;
}

} // namespace

QStringList modifiers(std::uint64_t flags) {
    QStringList names;
    // The outer loop fixes the order of the names whatever the row order of the table; a flag bit
    // without a row, such as numericPad, adds no name.
    for (Qt::KeyboardModifier qt : qtOrder) {
        for (const KeyTable::Modifier& row : KeyTable::modifiers()) {
            if (row.qt == qt && (flags & row.flag) != 0)
                names << QString::fromUtf16(row.linuxName);
        }
    }
    return names;
}

QString key(const QString& label) {
    if (label.size() == 1) {
        if (const char16_t* name = keyNameOfGlyph(label.front()))
            return QString::fromUtf16(name);
    }
    return label;
}

QString shortcut(std::uint64_t flags, const QString& keyLabel) {
    QStringList parts = modifiers(flags);
    parts << key(keyLabel);
    return parts.join(QLatin1Char('+'));
}

QString inText(const QString& text) {
    QString result;
    result.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size();) {
        std::uint64_t flags = 0;
        qsizetype end = i;
        while (end < text.size()) {
            const KeyTable::Modifier* modifier = modifierOfGlyph(text.at(end));
            if (modifier == nullptr)
                break;
            // Combining bits makes the order and repetition of glyphs irrelevant: "⇧⌘" and "⌘⇧"
            // give the same flags.
            flags |= modifier->flag;
            ++end;
        }
        if (flags == 0) {
            const char16_t* name = keyNameOfGlyph(text.at(i));
            result += name != nullptr ? QString::fromUtf16(name) : QString(text.at(i));
            ++i;
            continue;
        }
        // In "⇧⌘F5 now" the length is 2, so "Ctrl+Shift+F5" is added and the scan goes on at the
        // space.
        if (const qsizetype length = keyLength(text, end); length > 0) {
            result += shortcut(flags, text.mid(end, length));
            i = end + length;
        } else {
            result += modifiers(flags).join(QLatin1Char('+'));
            // At least one modifier glyph was read, so `end` lies beyond `i` and the loop
            // advances.
            i = end;
        }
    }
    return result;
}

} // namespace KeyNames
