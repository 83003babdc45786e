/*
 * Checks the translation of Qt key events into the numeric codes and modifier bits that stored
 * shortcuts use. A parameterised test walks a table of keys, each row holding a Qt key and the
 * code expected for it, and a plain test checks the modifier bits and the question whether a key
 * is itself a modifier.
 */
#include "modules/screenshots/editor/QtKeys.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct KeyRow {
    const char* name;
    int key;
    // Empty means that the key has no code. A sentinel of 0 would not do, because 0 is the real
    // code of the A key.
    std::optional<std::int64_t> code;
};

class QtKeyCodes : public ::testing::TestWithParam<KeyRow> {
protected:
    TestHost host;
};

TEST_P(QtKeyCodes, mapToThePlatformsVirtualKeyCodes) {
    EXPECT_EQ(QtKeys::keyCode(GetParam().key), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QtKeyCodes,
    ::testing::Values(
        KeyRow{"a", Qt::Key_A, 0}, KeyRow{"s", Qt::Key_S, 1}, KeyRow{"z", Qt::Key_Z, 6},
        KeyRow{"c", Qt::Key_C, 8}, KeyRow{"one", Qt::Key_1, 18}, KeyRow{"comma", Qt::Key_Comma, 43},
        KeyRow{"grave", Qt::Key_QuoteLeft, 50}, KeyRow{"returnKey", Qt::Key_Return, 36},
        KeyRow{"keypadEnter", Qt::Key_Enter, 76}, KeyRow{"escape", Qt::Key_Escape, 53},
        KeyRow{"space", Qt::Key_Space, 49}, KeyRow{"f5", Qt::Key_F5, 96}, KeyRow{"f12", Qt::Key_F12, 111},
        KeyRow{"shift", Qt::Key_Shift, std::nullopt}, KeyRow{"f13", Qt::Key_F13, std::nullopt},
        // Shift with a digit or punctuation arrives named by the shifted character.
        KeyRow{"shiftOne", Qt::Key_Exclam, 18}, KeyRow{"shiftTwo", Qt::Key_At, 19},
        KeyRow{"shiftZero", Qt::Key_ParenRight, 29}, KeyRow{"shiftMinus", Qt::Key_Underscore, 27},
        KeyRow{"shiftSlash", Qt::Key_Question, 44}, KeyRow{"shiftGrave", Qt::Key_AsciiTilde, 50}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(QtKeyFlags, followTheMacConventionOfTheToolkit) {
    // Meta gives 0x40000 and Alt gives 0x80000, together 0xC0000. Qt's Control gives the command
    // bit 0x100000 instead.
    EXPECT_EQ(QtKeys::flags(Qt::MetaModifier | Qt::AltModifier), 0xC0000u);
    EXPECT_EQ(QtKeys::flags(Qt::ControlModifier), 0x100000u);
    // The keypad modifier adds no bit, so Shift's 0x20000 is the whole result.
    EXPECT_EQ(QtKeys::flags(Qt::ShiftModifier | Qt::KeypadModifier), 0x20000u);
    EXPECT_EQ(QtKeys::flags(Qt::NoModifier), 0u);
    EXPECT_TRUE(QtKeys::isModifierKey(Qt::Key_Meta));
    EXPECT_FALSE(QtKeys::isModifierKey(Qt::Key_S));
}

} // namespace
