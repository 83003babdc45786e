/*
 * Pins down how key combinations are spelled for Linux users. Qt's own native text serves as the
 * reference for shortcut(), tried over the sixteen modifier sets. The other functions are held to
 * literal strings. The flags come from EventFlags or from KeyTable::modifiers(), so a change of
 * row order or name in that table shows up here as well.
 */
#include "platform/KeyNames.h"

#include "platform/EventTaps.h"
#include "platform/KeyTable.h"

#include <QKeySequence>

#include <gtest/gtest.h>

namespace {

// Every combination of the four modifiers is written as Qt's native text writes it on Linux,
// with the Meta key under the name Linux desktops give it.
TEST(KeyNames, shortcutsReadAsQtsNativeTextWithMetaCalledSuper) {
    const auto modifiers = KeyTable::modifiers();
    // Bit i of the mask selects row i of the table, so mask 5 (binary 0101) takes rows 0 and 2.
    // The same row supplies both the platform flag and the Qt modifier, which keeps the two sides
    // of the comparison on one set. Sixteen masks cover four rows; a fifth would need 32.
    for (unsigned mask = 0; mask < 16; ++mask) {
        std::uint64_t flags = 0;
        Qt::KeyboardModifiers qt;
        for (std::size_t i = 0; i < modifiers.size(); ++i) {
            if ((mask & (1u << i)) != 0) {
                flags |= modifiers[i].flag;
                qt |= modifiers[i].qt;
            }
        }
        // Mask 0 leaves the bare key, so both sides must then read "S" with no plus sign.
        const QString native = QKeySequence(QKeyCombination(qt, Qt::Key_S))
                                   .toString(QKeySequence::NativeText)
                                   .replace(QStringLiteral("Meta"), QStringLiteral("Super"));
        EXPECT_EQ(KeyNames::shortcut(flags, QStringLiteral("S")), native) << "modifier mask " << mask;
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The two texts end in a null character, which is where fromUtf16 stops.
struct TextRow {
    const char* name;
    const char16_t* text;
    const char16_t* spelled;
};

class KeyNamesInText : public ::testing::TestWithParam<TextRow> {};

TEST_P(KeyNamesInText, spellsOutWhatTheKeyboardPrints) {
    EXPECT_EQ(KeyNames::inText(QString::fromUtf16(GetParam().text)), QString::fromUtf16(GetParam().spelled));
}

// A modifier glyph gets a plus sign only when a key follows it directly: a Latin letter, a digit,
// an arrow or a key glyph. Before a space, a comma or a Cyrillic letter it turns into the bare
// name, hence "Altкнопка".
INSTANTIATE_TEST_SUITE_P(
    Texts, KeyNamesInText,
    ::testing::Values(TextRow{"GlyphBeforeKeyIsAShortcut", u"⌘C или ↩ — скопировать. ⌘S — сохранить.",
                              u"Ctrl+C или Enter — скопировать. Ctrl+S — сохранить."},
                      TextRow{"ControlOptionIsSuperAlt", u"Горячие клавиши ⌃⌥ (дополнительно)",
                              u"Горячие клавиши Super+Alt (дополнительно)"},
                      TextRow{"GlyphsAloneAreNames", u"⌘ / ⌃ / ⌥ + колесо", u"Ctrl / Super / Alt + колесо"},
                      TextRow{"ListOfGlyphs", u"С зажатой ⌘, ⌥, ⌃ или ⇧",
                              u"С зажатой Ctrl, Alt, Super или Shift"},
                      TextRow{"OrderIsQtsNotTheText", u"⌥⌃⇧1", u"Super+Alt+Shift+1"},
                      TextRow{"KeyOfSeveralLetters", u"(⌃F5)", u"(Super+F5)"},
                      TextRow{"ArrowAfterModifiers", u"⌃⌥←", u"Super+Alt+←"},
                      TextRow{"KeyGlyphAfterModifiers", u"⌘⌫", u"Ctrl+Backspace"},
                      TextRow{"CyrillicAfterAGlyphIsNoKey", u"⌥кнопка", u"Altкнопка"},
                      TextRow{"PlainTextUnchanged", u"Esc — закрыть.", u"Esc — закрыть."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(KeyNames, keysOnlyAMacPrintsGetTheirPcNamesOthersStay) {
    EXPECT_EQ(KeyNames::key(QStringLiteral("↩")), QStringLiteral("Enter"));
    EXPECT_EQ(KeyNames::key(QStringLiteral("⎋")), QStringLiteral("Esc"));
    EXPECT_EQ(KeyNames::key(QStringLiteral("⌫")), QStringLiteral("Backspace"));
    EXPECT_EQ(KeyNames::key(QStringLiteral("⌦")), QStringLiteral("Delete"));
    EXPECT_EQ(KeyNames::key(QStringLiteral("⇥")), QStringLiteral("Tab"));
    // A key without a special PC name has to come back unchanged, including a Russian word, which
    // is why these literals go through fromUtf8.
    for (const char* same : {"←", "S", "F5", "Пробел", "PgUp"})
        EXPECT_EQ(KeyNames::key(QString::fromUtf8(same)), QString::fromUtf8(same));
}

// The flags are joined with OR and so carry no order of their own; the order of the resulting list
// is decided by the table.
TEST(KeyNames, modifierNamesComeFromTheKeyTableInQtsOrder) {
    EXPECT_EQ(KeyNames::modifiers(EventFlags::control | EventFlags::alternate),
              (QStringList{QStringLiteral("Super"), QStringLiteral("Alt")}));
    EXPECT_EQ(KeyNames::modifiers(EventFlags::shift | EventFlags::command),
              (QStringList{QStringLiteral("Ctrl"), QStringLiteral("Shift")}));
    EXPECT_TRUE(KeyNames::modifiers(EventFlags::alphaShift).isEmpty()) << "Caps Lock is no shortcut modifier";
    EXPECT_EQ(KeyNames::shortcut(EventFlags::control | EventFlags::shift, QStringLiteral("1")),
              QStringLiteral("Super+Shift+1"));
}

} // namespace
