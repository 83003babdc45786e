/*
 * Pins down the fixed data behind each snap action: titles in two languages, key code and label,
 * preview rectangle, order and grouping. A parameterized table holds the expected values, and one
 * test body walks through a row, reading the Russian title first and the English one after
 * switching the language in the host's defaults. Separate tests then check what a single row can't
 * show: that key codes don't collide, that enum values follow the list order and that the groups
 * are built once.
 */
#include "modules/windows/SnapAction.h"

#include "core/Localization.h"
#include "tests/modules/windows/Printing.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct ActionRow {
    const char* name;
    // The rows name the action explicitly, so the table does not depend on the order of allCases,
    // which has a test of its own.
    SnapAction action;
    const char16_t* russian;
    const char* english;
    // The same number arrives as the code of a key event: 123 is what the shortcut tests send for
    // the left half.
    std::uint32_t code;
    const char16_t* label;
    // Fractions of the preview area with y counted from the top, so the top half is {0, 0, 1,
    // 0.5}. SnapGeometry works the other way up, where the top half has the larger y.
    Rect unitRect;
};

class SnapActionTable : public ::testing::TestWithParam<ActionRow> {
protected:
    // Built anew for each row. Every row expects the Russian title before it sets a language,
    // although the row before it ended in English.
    TestHost host;
};

TEST_P(SnapActionTable, CarriesItsTitleKeyAndPreview) {
    const ActionRow& row = GetParam();
    EXPECT_EQ(row.action.title(), QString::fromUtf16(row.russian));
    EXPECT_EQ(row.action.key().code, row.code);
    EXPECT_EQ(row.action.key().label.toString(), QString::fromUtf16(row.label));
    // The shortcut text is the key's label behind the two modifier signs, so a changed label has
    // to show up in both places.
    EXPECT_EQ(row.action.shortcut(), QStringLiteral("⌃⌥") + QString::fromUtf16(row.label));
    EXPECT_EQ(row.action.unitRect(), row.unitRect);
    // Must come after the Russian checks. The same action object is asked again, which shows that
    // the title is looked up on each call and not kept from the first one.
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    EXPECT_EQ(row.action.title(), QString::fromUtf8(row.english));
}

// The unit rectangles are compared without a tolerance given here, so thirds are written as
// quotients and not as rounded decimals.
constexpr double third = 1.0 / 3.0;
constexpr double twoThirds = 2.0 / 3.0;

// For center and restore the rectangle is only a picture: the real center keeps the window's size
// where it fits, and restore has no fixed place on the screen.
INSTANTIATE_TEST_SUITE_P(
    AllCases, SnapActionTable,
    ::testing::Values(
        ActionRow{
            "leftHalf", SnapAction::leftHalf, u"Левая половина", "Left half", 123, u"←", {0, 0, 0.5, 1}},
        ActionRow{"rightHalf",
                  SnapAction::rightHalf,
                  u"Правая половина",
                  "Right half",
                  124,
                  u"→",
                  {0.5, 0, 0.5, 1}},
        ActionRow{"topHalf", SnapAction::topHalf, u"Верхняя половина", "Top half", 126, u"↑", {0, 0, 1, 0.5}},
        ActionRow{"bottomHalf",
                  SnapAction::bottomHalf,
                  u"Нижняя половина",
                  "Bottom half",
                  125,
                  u"↓",
                  {0, 0.5, 1, 0.5}},
        ActionRow{
            "topLeft", SnapAction::topLeft, u"Левый верхний угол", "Top left", 32, u"U", {0, 0, 0.5, 0.5}},
        ActionRow{"topRight",
                  SnapAction::topRight,
                  u"Правый верхний угол",
                  "Top right",
                  34,
                  u"I",
                  {0.5, 0, 0.5, 0.5}},
        ActionRow{"bottomLeft",
                  SnapAction::bottomLeft,
                  u"Левый нижний угол",
                  "Bottom left",
                  38,
                  u"J",
                  {0, 0.5, 0.5, 0.5}},
        ActionRow{"bottomRight",
                  SnapAction::bottomRight,
                  u"Правый нижний угол",
                  "Bottom right",
                  40,
                  u"K",
                  {0.5, 0.5, 0.5, 0.5}},
        ActionRow{
            "leftThird", SnapAction::leftThird, u"Левая треть", "Left third", 2, u"D", {0, 0, third, 1}},
        ActionRow{"centerThird",
                  SnapAction::centerThird,
                  u"Средняя треть",
                  "Center third",
                  3,
                  u"F",
                  {third, 0, third, 1}},
        ActionRow{"rightThird",
                  SnapAction::rightThird,
                  u"Правая треть",
                  "Right third",
                  5,
                  u"G",
                  {twoThirds, 0, third, 1}},
        ActionRow{"leftTwoThirds",
                  SnapAction::leftTwoThirds,
                  u"Левые две трети",
                  "Left two thirds",
                  14,
                  u"E",
                  {0, 0, twoThirds, 1}},
        ActionRow{"rightTwoThirds",
                  SnapAction::rightTwoThirds,
                  u"Правые две трети",
                  "Right two thirds",
                  17,
                  u"T",
                  {third, 0, twoThirds, 1}},
        ActionRow{"maximize",
                  SnapAction::maximize,
                  u"Развернуть на весь экран",
                  "Maximize",
                  36,
                  u"↩",
                  {0, 0, 1, 1}},
        ActionRow{"center", SnapAction::center, u"По центру", "Center", 8, u"C", {0.2, 0.2, 0.6, 0.6}},
        ActionRow{"restore",
                  SnapAction::restore,
                  u"Вернуть как было",
                  "Restore",
                  51,
                  u"⌫",
                  {0.1, 0.25, 0.45, 0.5}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SnapAction, AllCasesAreInDeclarationOrderWithDistinctKeys) {
    ASSERT_EQ(SnapAction::allCases.size(), 16u);
    std::set<std::uint32_t> codes;
    for (std::size_t i = 0; i < SnapAction::allCases.size(); ++i) {
        // The numeric value of an action doubles as its index: leftHalf is 0 and restore is 15.
        // Reordering the enum or the list alone breaks this.
        EXPECT_EQ(std::size_t(SnapAction::allCases[i]), i);
        codes.insert(SnapAction(SnapAction::allCases[i]).key().code);
    }
    // A set drops duplicates, so two actions sharing a key would leave 15 codes here, and one of
    // the two could not be told apart by its key.
    EXPECT_EQ(codes.size(), 16u);
}

TEST(SnapAction, MaximizeShortcutIsControlOptionReturn) {
    EXPECT_EQ(SnapAction(SnapAction::maximize).shortcut(), QStringLiteral("⌃⌥↩"));
}

TEST(SnapAction, GroupsHoldEveryActionOnceInPageOrder) {
    TestHost host;
    const auto& groups = SnapAction::groups();
    // Has to be an ASSERT, since the lines below index both lists up to this size.
    ASSERT_EQ(groups.size(), 4u);
    const std::vector<std::vector<SnapAction>> expected{
        {SnapAction::leftHalf, SnapAction::rightHalf, SnapAction::topHalf, SnapAction::bottomHalf},
        {SnapAction::topLeft, SnapAction::topRight, SnapAction::bottomLeft, SnapAction::bottomRight},
        {SnapAction::leftThird, SnapAction::centerThird, SnapAction::rightThird, SnapAction::leftTwoThirds,
         SnapAction::rightTwoThirds},
        {SnapAction::maximize, SnapAction::center, SnapAction::restore}};
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(groups[i].actions, expected[i]) << "group " << i;
    EXPECT_EQ(groups[0].title(), QStringLiteral("Половины"));
    EXPECT_EQ(groups[3].title(), QStringLiteral("Другое"));
    // Built once, yet the titles follow a change of language.
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    // The same object must come back after the language change; the titles differ because they are
    // resolved when asked for.
    EXPECT_EQ(&SnapAction::groups(), &groups);
    EXPECT_EQ(groups[1].title(), QStringLiteral("Quarters"));
    EXPECT_EQ(groups[2].title(), QStringLiteral("Thirds"));
}

} // namespace
