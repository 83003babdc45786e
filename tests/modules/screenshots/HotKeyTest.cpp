/*
 * Checks which key presses trigger a hot key and how a key is named on screen. Matching builds
 * synthetic key-down events and compares them with the default key of the area mode. Naming goes
 * through HotKey::labelFor, which follows the language stored in the host's defaults at the moment
 * of the call, so a test that needs a certain language sets it before asking for a label. A host
 * just created yields Russian words, and several expectations rest on that.
 */
#include "modules/screenshots/HotKey.h"
#include "core/Localization.h"
#include "modules/screenshots/ScreenshotModule.h"
#include "tests/support/TestHost.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using Mode = ScreenshotModule::Mode;

// The modifiers go in when the event is built, the key code afterwards as an integer field, which
// is how a row's two numbers end up in one event.
Event keyDown(std::int64_t code, std::uint64_t flags) {
    Event event(EventType::keyDown, {}, flags);
    event.setIntegerValueField(EventField::keyboardEventKeycode, code);
    return event;
}

struct MatchRow {
    const char* name;
    std::int64_t code;
    std::uint64_t flags;
    bool matches;
};

class HotKeyMatch : public ::testing::TestWithParam<MatchRow> {};

// Against the default area key ⌃⇧1 (code 18).
TEST_P(HotKeyMatch, comparesCodeAndTheFourModifiersOnly) {
    const MatchRow& row = GetParam();
    EXPECT_EQ(Mode(Mode::area).defaultKey().matches(keyDown(row.code, row.flags)), row.matches);
}

// The modifiers of the default area key; the rows add bits to this mask or take one away.
constexpr std::uint64_t ctrlShift = EventFlags::control | EventFlags::shift;

// A match needs the same key code and the same state of control, shift, option and command. Bits
// outside those four may be set freely, so caps lock or fn does not block the key, whereas one
// extra or one missing modifier among the four does.
INSTANTIATE_TEST_SUITE_P(
    Rows, HotKeyMatch,
    ::testing::Values(MatchRow{"exact", 18, ctrlShift, true},
                      MatchRow{"capsLockIgnored", 18, ctrlShift | EventFlags::alphaShift, true},
                      MatchRow{"fnIgnored", 18, ctrlShift | EventFlags::secondaryFn, true},
                      MatchRow{"keypadBitIgnored", 18, ctrlShift | EventFlags::numericPad, true},
                      MatchRow{"deviceBitsIgnored", 18, ctrlShift | 0x2000 | 0x1, true},
                      MatchRow{"extraOptionRefused", 18, ctrlShift | EventFlags::alternate, false},
                      MatchRow{"extraCommandRefused", 18, ctrlShift | EventFlags::command, false},
                      MatchRow{"missingShiftRefused", 18, EventFlags::control, false},
                      MatchRow{"otherKeyRefused", 19, ctrlShift, false}),
    [](const auto& row) { return std::string(row.param.name); });

struct LabelRow {
    const char* name;
    std::int64_t code;
    const char* label;
};

class HotKeyLabel : public ::testing::TestWithParam<LabelRow> {
protected:
    // A new fixture is built for each row, so no language setting carries over from one to the
    // next.
    TestHost host;
};

TEST_P(HotKeyLabel, namesTheKey) {
    EXPECT_EQ(HotKey::labelFor(GetParam().code), QString::fromUtf8(GetParam().label));
}

// Codes follow the keyboard's layout and not the order of the characters: 1 is code 18 and 5 is
// code 23, not 22. Code 0 is the letter A, so zero cannot serve as a mark for no key. Codes 65 and
// -1 have no name and show their number, sign included.
INSTANTIATE_TEST_SUITE_P(Rows, HotKeyLabel,
                         ::testing::Values(LabelRow{"returnKey", 36, "↩"}, LabelRow{"escape", 53, "⎋"},
                                           LabelRow{"forwardDelete", 117, "⌦"},
                                           LabelRow{"pageDown", 121, "PgDn"}, LabelRow{"f1", 122, "F1"},
                                           LabelRow{"f12", 111, "F12"}, LabelRow{"letterA", 0, "A"},
                                           LabelRow{"digitOne", 18, "1"}, LabelRow{"digitFive", 23, "5"},
                                           LabelRow{"comma", 43, ","}, LabelRow{"backslash", 42, "\\"},
                                           LabelRow{"grave", 50, "`"}, LabelRow{"space", 49, "Пробел"},
                                           LabelRow{"unknown", 65, "Клавиша 65"},
                                           LabelRow{"negative", -1, "Клавиша -1"}),
                         [](const auto& row) { return std::string(row.param.name); });

// 26 special keys and 47 character keys; every other code falls back to its number.
TEST(HotKeyLabels, seventyThreeCodesHaveTheirOwnLabel) {
    TestHost host;
    int labelled = 0;
    QSet<QString> labels;
    for (std::int64_t code = 0; code < 256; ++code) {
        const QString label = HotKey::labelFor(code);
        // The fallback text is compared in Russian, the language of a new host. In another
        // language no fallback would equal it, and the count would rise to 256.
        if (label == QStringLiteral("Клавиша ") + QString::number(code))
            continue;
        ++labelled;
        labels.insert(label);
    }
    EXPECT_EQ(labelled, 73);
    // The set drops duplicates, so equal totals prove that the labels are distinct.
    EXPECT_EQ(labels.size(), 73) << "two codes share a label";
}

struct LanguageRow {
    const char* language;
    const char* space;
    const char* unknown;
};

class HotKeyLanguage : public ::testing::TestWithParam<LanguageRow> {
protected:
    TestHost host;
};

TEST_P(HotKeyLanguage, spaceAndUnknownKeysFollowTheLanguageWhenMade) {
    // Set before labelFor is called, since the label is made in the language of that moment.
    host.defaults->setValue(Lang::key, QString::fromUtf8(GetParam().language));
    EXPECT_EQ(HotKey::labelFor(49), QString::fromUtf8(GetParam().space));
    EXPECT_EQ(HotKey::labelFor(65), QString::fromUtf8(GetParam().unknown));
}

INSTANTIATE_TEST_SUITE_P(Rows, HotKeyLanguage,
                         ::testing::Values(LanguageRow{"ru", "Пробел", "Клавиша 65"},
                                           LanguageRow{"en", "Space", "Key 65"},
                                           LanguageRow{"pl", "Spacja", "Klawisz 65"}),
                         [](const auto& row) { return std::string(row.param.language); });

TEST(HotKeyLabels, aRecordedLabelKeepsItsLanguage) {
    TestHost host;
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    // The label is stored as finished text. Switching to Russian afterwards leaves it alone, and
    // display() puts the control sign before the stored word.
    const HotKey recorded{49, HotKey::control, HotKey::labelFor(49)};
    host.defaults->setValue(Lang::key, QStringLiteral("ru"));
    EXPECT_EQ(recorded.display(), QString::fromUtf8("⌃Space"));
}

} // namespace
