/*
 * Checks the data behind the markup editor: tool names and titles, the rectangle a markup spans,
 * its identity and the colour presets. Raw values and symbols are fixed text, while titles follow
 * the language stored in the host's defaults. Lookups by name return an empty optional for a name
 * they do not know.
 */
#include "modules/screenshots/Markup.h"
#include "core/Localization.h"
#include "modules/screenshots/MarkupPalette.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

namespace {

struct ToolRow {
    MarkupTool::Value tool;
    const char* rawValue;
    const char* russian;
    const char* english;
    const char* symbol;
};

class MarkupToolRow : public ::testing::TestWithParam<ToolRow> {
protected:
    TestHost host;
};

TEST_P(MarkupToolRow, carriesItsRawValueTitleAndSymbol) {
    const ToolRow& row = GetParam();
    const MarkupTool tool(row.tool);
    EXPECT_EQ(tool.rawValue(), QLatin1String(row.rawValue));
    EXPECT_EQ(tool.id(), QLatin1String(row.rawValue));
    EXPECT_EQ(tool.symbol(), QLatin1String(row.symbol));
    EXPECT_EQ(MarkupTool::fromRawValue(QString::fromLatin1(row.rawValue)), tool);
    // Russian is what a new host gives, so this check has to come before the switch to English.
    // The same tool object then returns the other title, which shows that the language is read on
    // each call.
    EXPECT_EQ(tool.title(), QString::fromUtf8(row.russian));
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    EXPECT_EQ(tool.title(), QString::fromUtf8(row.english));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MarkupToolRow,
    ::testing::Values(ToolRow{MarkupTool::pen, "pen", "Карандаш", "Pen", "pencil.tip"},
                      ToolRow{MarkupTool::line, "line", "Линия", "Line", "line.diagonal"},
                      ToolRow{MarkupTool::arrow, "arrow", "Стрелка", "Arrow", "arrow.up.right"},
                      ToolRow{MarkupTool::rect, "rect", "Рамка", "Rectangle", "rectangle"},
                      ToolRow{MarkupTool::highlight, "highlight", "Маркер", "Highlighter", "highlighter"},
                      ToolRow{MarkupTool::text, "text", "Текст", "Text", "textformat"},
                      ToolRow{MarkupTool::blur, "blur", "Размытие", "Blur", "mosaic"}),
    [](const auto& row) { return std::string(row.param.rawValue); });

TEST(MarkupTools, comeInButtonOrderAndRefuseOtherNames) {
    QStringList raw;
    for (MarkupTool::Value tool : MarkupTool::allCases)
        raw.append(MarkupTool(tool).rawValue());
    EXPECT_EQ(raw.join(u' '), QStringLiteral("pen line arrow rect highlight text blur"));
    // Names are case-sensitive, and an empty string is refused like an unknown one.
    EXPECT_EQ(MarkupTool::fromRawValue(u"Pen"), std::nullopt);
    EXPECT_EQ(MarkupTool::fromRawValue(u""), std::nullopt);
}

TEST(MarkupRect, isSpannedByTheFirstAndLastPointWhicheverWay) {
    // The middle point lies outside the expected result on purpose: a bounding box of the three
    // points would start at (5, 5) and measure 35 × 55. First and last alone give 40 - 10 = 30 by
    // 60 - 20 = 40.
    const Markup forward(MarkupTool::rect, {{10, 20}, {5, 5}, {40, 60}}, Qt::red, 4);
    const Markup backward(MarkupTool::rect, {{40, 60}, {10, 20}}, Qt::red, 4);
    EXPECT_EQ(forward.rect(), (Rect{10, 20, 30, 40}));
    EXPECT_EQ(backward.rect(), (Rect{10, 20, 30, 40}));
}

TEST(MarkupRect, isEmptyAtTheOnlyPointAndZeroWithoutPoints) {
    EXPECT_EQ(Markup(MarkupTool::text, {{7, 9}}, Qt::red, 4, QStringLiteral("a")).rect(), (Rect{7, 9, 0, 0}));
    // Without points there is no first or last to read, so the result is the zero rectangle at the
    // origin.
    EXPECT_EQ(Markup(MarkupTool::pen, {}, Qt::red, 4).rect(), Rect{});
}

TEST(MarkupIdentity, isANewRandomIdPerMarkup) {
    // Both markups have the same content, so the id alone makes them unequal. A copy keeps the id
    // and stays equal to its source.
    const Markup a(MarkupTool::line, {{0, 0}, {1, 1}}, Qt::red, 4);
    const Markup b(MarkupTool::line, {{0, 0}, {1, 1}}, Qt::red, 4);
    const Markup copy = a;
    EXPECT_FALSE(a.id.isNull());
    EXPECT_NE(a, b);
    EXPECT_EQ(a, copy);
}

TEST(MarkupPalette, holdsTheEightPresetsInOrder) {
    QStringList names;
    for (const auto& preset : MarkupPalette::presets())
        names.append(QLatin1String(preset.name));
    // Joining the names checks their number, spelling and order in one comparison.
    EXPECT_EQ(names.join(u' '), QStringLiteral("red orange yellow green blue purple white black"));
    EXPECT_EQ(MarkupPalette::named(u"white"), QColor(Qt::white));
    EXPECT_EQ(MarkupPalette::named(u"teal"), std::nullopt);
}

} // namespace
