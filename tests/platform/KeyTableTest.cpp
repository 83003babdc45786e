/*
 * Holds the table that ties the platform's key codes and modifier flags to Linux key codes and Qt
 * modifiers. Sample rows are looked up in both directions, then a sweep over codes 0 to 127 checks
 * that the mapping can be reversed.
 */
#include "platform/KeyTable.h"

#include "platform/EventTaps.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct KeyRow {
    const char* name;
    std::int64_t code; // the platform's key code
    int evdev;         // the Linux key code of the same key
};

class KeyCodes : public ::testing::TestWithParam<KeyRow> {};

// Both lookups return an optional, and comparing it with a plain number fails when it is empty, so
// a missing row is caught too.
TEST_P(KeyCodes, mapBothWays) {
    EXPECT_EQ(KeyTable::evdevFromKeyCode(GetParam().code), GetParam().evdev);
    EXPECT_EQ(KeyTable::keyCodeFromEvdev(GetParam().evdev), GetParam().code);
}

// Key code 0 is a real key, A, so zero cannot stand for "no key".
INSTANTIATE_TEST_SUITE_P(Keys, KeyCodes,
                         ::testing::Values(KeyRow{"A", 0, 30}, KeyRow{"U", 32, 22}, KeyRow{"Return", 36, 28},
                                           KeyRow{"Delete", 51, 14}, KeyRow{"LeftArrow", 123, 105},
                                           KeyRow{"UpArrow", 126, 103}, KeyRow{"One", 18, 2},
                                           KeyRow{"Two", 19, 3}, KeyRow{"Grave", 50, 41},
                                           KeyRow{"F1", 122, 59}, KeyRow{"F12", 111, 88},
                                           KeyRow{"Space", 49, 57}, KeyRow{"CommandIsCtrl", 55, 29},
                                           KeyRow{"ControlIsSuper", 59, 125}, KeyRow{"OptionIsAlt", 58, 56}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(KeyTable, unknownKeysMapToNothing) {
    EXPECT_FALSE(KeyTable::evdevFromKeyCode(65));
    EXPECT_FALSE(KeyTable::keyCodeFromEvdev(240));
}

// Codes without a Linux key are skipped. insert() reports false in .second when an earlier code
// already gave the same evdev number, which would make the way back ambiguous.
TEST(KeyTable, everyKeyCodeHasOneLinuxKeyAndBack) {
    std::set<int> seen;
    for (std::int64_t code = 0; code < 128; ++code) {
        if (const auto evdev = KeyTable::evdevFromKeyCode(code)) {
            EXPECT_TRUE(seen.insert(*evdev).second) << "two codes on evdev " << *evdev;
            EXPECT_EQ(KeyTable::keyCodeFromEvdev(*evdev), code);
        }
    }
}

TEST(KeyTable, modifiersFollowQtsMacConventionSoControlOptionIsSuperAlt) {
    EXPECT_EQ(KeyTable::flagsFromQt(Qt::MetaModifier | Qt::AltModifier),
              EventFlags::control | EventFlags::alternate);
    EXPECT_EQ(KeyTable::flagsFromQt(Qt::ControlModifier | Qt::ShiftModifier),
              EventFlags::command | EventFlags::shift);
    // Qt modifiers without a row in the table are dropped and add no bits.
    EXPECT_EQ(KeyTable::flagsFromQt(Qt::KeypadModifier | Qt::GroupSwitchModifier), 0u);
    std::set<std::uint64_t> flags;
    for (const KeyTable::Modifier& row : KeyTable::modifiers())
        flags.insert(row.flag);
    // A set drops duplicates, so a size of four proves that four different flags exist.
    EXPECT_EQ(flags.size(), 4u);
    EXPECT_EQ(std::u16string(KeyTable::modifiers()[0].linuxName), u"Super");
}

} // namespace
