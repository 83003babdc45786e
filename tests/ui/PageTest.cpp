/*
 * Pins down the fixed facts about pages: their order, raw values, module and sidebar lists,
 * titles, symbols, colours and summaries. Tests that read localised text create a TestHost and
 * switch its language by writing Lang::key to its defaults. They read the same page object before
 * and after that write, so a text kept from the first read would fail.
 */
#include "ui/Page.h"
#include "core/Localization.h"
#include "resources/Translations.h"
#include "tests/support/TestHost.h"
#include "tests/ui/Printing.h"
#include "ui/SystemColors.h"

#include <gtest/gtest.h>

namespace {

TEST(PageTest, CasesInOrderWithTheirRawValues) {
    QStringList raw;
    for (Page::Value value : Page::allCases)
        raw.append(Page(value).rawValue());
    // The list is compared in order, so moving a case fails here just as renaming one does.
    EXPECT_EQ(raw, (QStringList{"overview", "dock", "windows", "stats", "cleaner", "scroll", "screenshots",
                                "autoquit", "general"}));
}

TEST(PageTest, RawValuesRoundTripAndNothingElseIsAPage) {
    for (Page::Value value : Page::allCases) {
        const Page page(value);
        EXPECT_EQ(Page::fromRawValue(page.rawValue()), page);
        EXPECT_EQ(page.id(), page.rawValue());
    }
    // The lookup is exact: "Stats" differs from the valid "stats" only in its capital and still
    // gives no page.
    EXPECT_EQ(Page::fromRawValue(u"Stats"), std::nullopt);
    EXPECT_EQ(Page::fromRawValue(u""), std::nullopt);
    EXPECT_EQ(Page::fromRawValue(u"monitor"), std::nullopt);
}

TEST(PageTest, ModulesAndSidebarGroups) {
    EXPECT_EQ(std::vector<Page::Value>(Page::modules.begin(), Page::modules.end()),
              (std::vector<Page::Value>{Page::dock, Page::windows, Page::scroll, Page::autoquit,
                                        Page::cleaner, Page::stats, Page::screenshots}));
    // The sidebar has its own order: the cleaner comes before stats and screenshots among the
    // modules but after them in its group. The general page has a sidebar group without being a
    // module.
    const auto& groups = Page::sidebarGroups();
    EXPECT_EQ(groups[0], (std::vector<Page>{Page::dock, Page::windows, Page::scroll, Page::autoquit}));
    EXPECT_EQ(groups[1], (std::vector<Page>{Page::stats, Page::screenshots, Page::cleaner}));
    EXPECT_EQ(groups[2], (std::vector<Page>{Page::general}));
}

struct PageRow {
    Page page;
    const char16_t* russian;
    const char16_t* english;
    const char* symbol;
    QColor color;
};

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const PageRow& row, std::ostream* out) {
    *out << row.page.rawValue().toStdString();
}

class PageRowTest : public ::testing::TestWithParam<PageRow> {
protected:
    // gtest builds a new fixture for each row, so the English set by one row is not carried over
    // in this member and each row can expect Russian first.
    TestHost host;
};

TEST_P(PageRowTest, TitleFollowsTheLanguageAndSymbolAndColourAreFixed) {
    const PageRow& row = GetParam();
    EXPECT_EQ(row.page.title(), QString::fromUtf16(row.russian));
    // Only the stored language changes here, while the page stays the same, so title() has to find
    // its text again at each call.
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    EXPECT_EQ(row.page.title(), QString::fromUtf16(row.english));
    EXPECT_EQ(row.page.symbol(), QString::fromLatin1(row.symbol));
    EXPECT_EQ(row.page.color(), row.color);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageRowTest,
    ::testing::Values(
        PageRow{Page::overview, u"Обзор", u"Overview", "square.grid.2x2.fill", SystemColor::indigo()},
        PageRow{Page::dock, u"Док", u"Dock", "dock.rectangle", QColor::fromRgbF(0.2f, 0.2f, 0.22f)},
        PageRow{Page::windows, u"Раскладка окон", u"Window layout", "rectangle.split.2x1.fill",
                SystemColor::blue()},
        PageRow{Page::stats, u"Мониторинг", u"Monitoring", "chart.bar.xaxis", SystemColor::green()},
        PageRow{Page::cleaner, u"Удаление приложений", u"Uninstaller", "trash.fill", SystemColor::gray()},
        PageRow{Page::scroll, u"Прокрутка мыши", u"Mouse scrolling", "computermouse.fill",
                SystemColor::orange()},
        PageRow{Page::screenshots, u"Скриншоты", u"Screenshots", "camera.viewfinder", SystemColor::purple()},
        PageRow{Page::autoquit, u"Автозакрытие", u"Auto-quit", "power", SystemColor::red()},
        PageRow{Page::general, u"Основные", u"General", "gearshape.fill", SystemColor::gray()}),
    [](const auto& row) { return row.param.page.rawValue().toStdString(); });

TEST(PageTest, SummariesAreLookedUpEachTimeTheyAreRead) {
    TestHost host;
    const Page screenshots = Page::screenshots;
    // The length is passed along with the data, so the conversion does not depend on a terminating
    // zero in the table's text.
    EXPECT_EQ(screenshots.summary(), QString::fromUtf16(Translations::screenshotsSummary.data(),
                                                        qsizetype(Translations::screenshotsSummary.size())));
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    EXPECT_EQ(screenshots.summary(),
              QStringLiteral("Select an area, draw right on it and copy with a single key."));
    EXPECT_EQ(Page(Page::general).summary(), QStringLiteral("Launch at login, permissions and app info."));
}

} // namespace
