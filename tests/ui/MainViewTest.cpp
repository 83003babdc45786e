/*
 * Drives the main window the way a user does, with search, clicks in the sidebar, a language
 * change and a permission grant, and checks what the sidebar, the detail page and the title show
 * afterwards. Each fixture test builds its own view from the harness's sources and services, so a
 * test sets the access flag or the page arguments first. Replaced pages are deleted later, which
 * is why the language test flushes deletions before it looks at the rebuilt view.
 */
#include "ui/MainView.h"
#include "core/AppInfo.h"
#include "core/Localization.h"
#include "tests/ui/Printing.h"
#include "tests/ui/UiHarness.h"
#include "ui/FormSection.h"
#include "ui/GeneralPage.h"
#include "ui/ModuleRow.h"
#include "ui/OverviewPage.h"
#include "ui/PageHeader.h"
#include "ui/PageSearch.h"
#include "ui/PermissionBanner.h"
#include "ui/RowButton.h"
#include "ui/Sidebar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSplitter>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Collects hidden labels as well, so finding a text here does not prove that it is visible.
QStringList labelTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

struct StartCase {
    const char* name;
    QStringList arguments;
    Page expected;
};

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const StartCase& row, std::ostream* out) {
    *out << row.name;
}

class StartPageTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartPageTest, ComesFromThePageArgument) {
    EXPECT_EQ(MainView::startPage(GetParam().arguments), GetParam().expected);
}

// Whatever gives no known page ends on the overview. In followedByOption the first --page takes
// the second as its value, which is no page id, and the stats after it is not tried.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StartPageTest,
    ::testing::Values(
        StartCase{"none", {"velmora"}, Page::overview},
        StartCase{"stats", {"velmora", "--page", "stats"}, Page::stats},
        StartCase{"unknownId", {"velmora", "--page", "settings"}, Page::overview},
        StartCase{"pageLast", {"velmora", "--snapshot", "/tmp/a.png", "--page"}, Page::overview},
        StartCase{"firstPageWins", {"velmora", "--page", "dock", "--page", "stats"}, Page::dock},
        StartCase{"followedByOption", {"velmora", "--page", "--page", "stats"}, Page::overview},
        StartCase{
            "withSnapshot", {"velmora", "--snapshot", "/tmp/a.png", "--page", "general"}, Page::general}),
    [](const auto& row) { return std::string(row.param.name); });

class MainViewTest : public UiHarness {
protected:
    std::unique_ptr<MainView> makeView(const QStringList& arguments = {}) {
        return std::make_unique<MainView>(sources(), services(), arguments);
    }
};

TEST_F(MainViewTest, CapitalRussianTitleFindsTheDockPageAndEverySummaryWithTheWord) {
    auto view = makeView();
    view->setSearch(QStringLiteral("ДОК"));

    // The expectation is computed from the titles and summaries themselves, in sidebar order, so
    // new wording elsewhere does not break the test.
    QList<Page> expected;
    for (const auto& group : Page::sidebarGroups())
        for (Page page : group)
            if (page.title().contains(u"док", Qt::CaseInsensitive) ||
                page.summary().contains(u"док", Qt::CaseInsensitive))
                expected.append(page);
    // Guards against an empty expectation, which an empty sidebar would match.
    EXPECT_TRUE(expected.contains(Page::dock));
    EXPECT_EQ(view->sidebar()->shownPages(), expected);
    EXPECT_FALSE(view->sidebar()->showsAppCard());
}

TEST_F(MainViewTest, SummaryWordFindsEveryPageWhoseSummaryHasIt) {
    auto view = makeView();
    view->setSearch(QStringLiteral("ПРИЛОЖЕНИ"));
    // The word is a stem typed in capitals: it has to match inside longer words and regardless of
    // case.
    EXPECT_EQ(view->sidebar()->shownPages(), (QList<Page>{Page::autoquit, Page::cleaner, Page::general}));
}

TEST_F(MainViewTest, SingleBlankHidesTheCardButShowsEveryPage) {
    auto view = makeView();
    // A blank counts as typed text for the card but does not narrow the list of pages.
    view->setSearch(QStringLiteral(" "));
    EXPECT_FALSE(view->sidebar()->showsAppCard());
    EXPECT_EQ(view->sidebar()->shownPages(),
              (QList<Page>{Page::dock, Page::windows, Page::scroll, Page::autoquit, Page::stats,
                           Page::screenshots, Page::cleaner, Page::general}));
}

TEST_F(MainViewTest, TextFoundNowhereLeavesTheSidebarEmpty) {
    auto view = makeView();
    view->setSearch(QStringLiteral("зебра"));
    EXPECT_FALSE(view->sidebar()->showsAppCard());
    EXPECT_TRUE(view->sidebar()->shownPages().isEmpty());
    view->setSearch(QString());
    EXPECT_TRUE(view->sidebar()->showsAppCard());
    EXPECT_EQ(view->sidebar()->shownPages().size(), 8);
}

TEST_F(MainViewTest, SearchPromptAndSidebarWidth) {
    auto view = makeView();
    EXPECT_EQ(view->sidebar()->searchField()->placeholderText(), QStringLiteral("Поиск"));
    EXPECT_EQ(view->sidebar()->minimumWidth(), 215);
    EXPECT_EQ(view->sidebar()->maximumWidth(), 300);
    // The width is known only after the view is laid out; 235 is the starting width between the
    // limits of 215 and 300.
    view->resize(860, 600);
    view->show();
    EXPECT_EQ(view->sidebar()->width(), 235);
    EXPECT_EQ(view->minimumSize(), QSize(760, 540));
}

TEST_F(MainViewTest, StartsOnThePageFromTheArguments) {
    auto view = makeView({"velmora", "--page", "stats"});
    EXPECT_EQ(view->selection(), Page::stats);
    EXPECT_EQ(view->navigationTitle(), QStringLiteral("Мониторинг"));
    EXPECT_TRUE(view->sidebar()->row(Page::stats)->isSelected());
    EXPECT_FALSE(view->sidebar()->row(Page::overview)->isSelected());
}

TEST_F(MainViewTest, NavigationTitleIsTheAppNameOnTheOverviewAndThePageTitleElsewhere) {
    auto view = makeView();
    EXPECT_EQ(view->navigationTitle(), AppInfo::name());
    // The spy starts after the view is built, so it counts just the two clicks.
    QSignalSpy titles(view.get(), &MainView::navigationTitleChanged);
    view->sidebar()->row(Page::scroll)->click();
    EXPECT_EQ(view->selection(), Page::scroll);
    view->sidebar()->row(Page::overview)->click();
    ASSERT_EQ(titles.count(), 2);
    EXPECT_EQ(titles.at(0).at(0).toString(), QStringLiteral("Прокрутка мыши"));
    EXPECT_EQ(titles.at(1).at(0).toString(), AppInfo::name());
}

TEST_F(MainViewTest, ModulePageWithoutItsViewShowsItsHeader) {
    auto view = makeView({"velmora", "--page", "dock"});
    const auto headers = view->detailPage()->findChildren<PageHeader*>();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.first()->page(), Page::dock);
    EXPECT_TRUE(labelTexts(view->detailPage()).contains(QStringLiteral("Док")));
}

TEST_F(MainViewTest, SwitchingToEnglishOnTheGeneralPageRebuildsEverythingAndKeepsTheState) {
    auto view = makeView({"velmora", "--page", "general"});
    view->setSearch(QStringLiteral(" "));
    // Kept as a plain pointer to compare addresses later: the rebuild must reuse the status
    // object.
    AppStatus* status = &view->status();
    // A QPointer turns null when its object is deleted, so it can show that the old page is gone
    // without touching freed memory.
    QPointer<GeneralPage> page = qobject_cast<GeneralPage*>(view->detailPage());
    ASSERT_NE(page, nullptr);
    QPointer<Sidebar> oldSidebar = view->sidebar();
    QSignalSpy titles(view.get(), &MainView::navigationTitleChanged);

    page->languagePicker()->setCurrentIndex(page->languagePicker()->findData(QStringLiteral("en")));
    // The change comes from a control on the page being replaced, which cannot be deleted during
    // its own signal, so the old widgets go only now.
    flushDeletes();

    EXPECT_TRUE(page.isNull()) << "the old page must be gone";
    EXPECT_TRUE(oldSidebar.isNull()) << "the old sidebar must be gone";
    EXPECT_EQ(host.defaults->stringValue(Lang::key), QStringLiteral("en"));
    EXPECT_EQ(view->selection(), Page::general);
    EXPECT_EQ(view->search(), QStringLiteral(" "));
    EXPECT_EQ(view->sidebar()->searchField()->text(), QStringLiteral(" "));
    EXPECT_EQ(&view->status(), status);
    // A second splitter would mean that the old layout is still in the view.
    EXPECT_EQ(view->findChildren<QSplitter*>().size(), 1);
    EXPECT_EQ(view->sidebar()->searchField()->placeholderText(), QStringLiteral("Search"));
    EXPECT_EQ(view->sidebar()->row(Page::general)->accessibleName(), QStringLiteral("General"));
    EXPECT_TRUE(view->sidebar()->row(Page::general)->isSelected());

    // Fetched again, since the earlier pointer belongs to the deleted page.
    auto* rebuilt = qobject_cast<GeneralPage*>(view->detailPage());
    ASSERT_NE(rebuilt, nullptr);
    const QStringList texts = labelTexts(rebuilt);
    for (const char* english :
         {"General", "Launch at login, permissions and app info.", "Language", "Startup",
          "Launch Velmora at login", "Permissions", "About", "Version", "Modules"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(english))) << english;
    EXPECT_EQ(rebuilt->languagePicker()->currentData().toString(), QStringLiteral("en"));
    EXPECT_EQ(rebuilt->languagePicker()->itemText(0), QStringLiteral("System default"));
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.last().at(0).toString(), QStringLiteral("General"));
}

TEST_F(MainViewTest, OtherSettingsDoNotRebuildTheView) {
    auto view = makeView();
    QWidget* detail = view->detailPage();
    host.defaults->setValue(QStringLiteral("dock.enabled"), false);
    // The same address means that the page was not replaced: storing a module's setting must not
    // rebuild the view as a language change does.
    EXPECT_EQ(view->detailPage(), detail);
}

TEST_F(MainViewTest, BannerTurnsGreenWithinOneAndAHalfSecondsOfTheGrant) {
    // Set before the view is built, so the overview starts with its banner showing.
    trusted = false;
    auto view = makeView();
    auto* overview = qobject_cast<OverviewPage*>(view->detailPage());
    ASSERT_NE(overview, nullptr);
    EXPECT_FALSE(overview->bannerSection()->isHidden());

    trusted = true;
    // One refresh interval is enough for the status to notice the grant.
    scheduler.advance(AppStatus::refreshInterval);
    EXPECT_TRUE(overview->bannerSection()->isHidden());

    // The two pages answer differently: the overview hides its banner once access is given, while
    // the general page keeps one that says so.
    view->select(Page::general);
    const auto banners = view->detailPage()->findChildren<PermissionBanner*>();
    ASSERT_EQ(banners.size(), 1);
    EXPECT_TRUE(banners.first()->showsGranted());
}

TEST_F(MainViewTest, ClickingAModuleRowOnTheOverviewOpensItsPage) {
    auto view = makeView();
    auto* overview = qobject_cast<OverviewPage*>(view->detailPage());
    ASSERT_NE(overview, nullptr);
    // The click goes to the row's link, and both the page and the sidebar must follow it.
    overview->row(Page::cleaner)->link()->click();
    EXPECT_EQ(view->selection(), Page::cleaner);
    EXPECT_TRUE(view->sidebar()->row(Page::cleaner)->isSelected());
}

} // namespace
