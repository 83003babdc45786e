/*
 * Works the cleaner page through its widgets, as a user would, and checks what the list, the
 * leftover rows, the footer, the dialog and the placeholder show. The page owns its model and gets
 * the same kinds of fakes as the model's tests, plus a viewer that records which files it was
 * asked to show. Showing the page queues the first listing, choosing a row queues a search, and
 * confirming the dialog queues the removal. Each of these finishes only when the virtual clock is
 * drained, so progress states are checked before the drain and results after it.
 */
#include "modules/cleaner/page/CleanerPage.h"
#include "modules/cleaner/page/AppListColumn.h"
#include "modules/cleaner/page/CleanerPlaceholder.h"
#include "modules/cleaner/page/LeftoverRow.h"
#include "modules/cleaner/page/LeftoverView.h"
#include "platform/VirtualScheduler.h"
#include "tests/modules/cleaner/CleanerFakes.h"
#include "tests/modules/cleaner/Listing.h"
#include "tests/support/Readability.h"
#include "tests/support/TestHost.h"
#include "ui/Toggle.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QString lib = Listing::library;

// Finds a button by its role, so the tests don't depend on the translated captions. The first
// match wins, and null means the box has no such button; callers click the result directly, so the
// role they ask for has to be present.
QAbstractButton* dialogButton(QMessageBox* box, QMessageBox::ButtonRole role) {
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == role)
            return button;
    }
    return nullptr;
}

class CleanerPageTest : public ::testing::Test {
protected:
    CleanerPageTest() {
        files.bundle("/Applications/Editor.app", "com.example.editor");
        files.file(lib + "/Caches/com.example.editor/db", 8192);
        files.file(lib + "/Preferences/com.example.editor.plist", 4096);
        files.bundle("/Applications/Notes.app", "com.example.notes");
        page.resize(900, 600);
    }

    // Shows the page and lets the first listing finish.
    void open() {
        page.show();
        clock.runPending();
    }
    // Looks the name up in the visible list, so it must not be hidden by a search. Selecting the
    // row starts the search for leftovers, and the drain finishes it. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void choose(const QString& name) {
        const auto found = page.appList()->list()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        found.first()->setSelected(true);
        clock.runPending();
    }
    // Counts how often /Applications was read, which goes up by one with each load.
    int listings() const { return files.listings("/Applications"); }
    const std::vector<LeftoverRow*>& rows() const { return page.leftovers()->rows(); }

    TestHost host;
    VirtualScheduler clock;
    FakeFileSystem files;
    FakeWorkspace workspace;
    FakeTrash trash{files};
    FakeViewer viewer;
    FakeDesktop desktop;
    // Declared last because it is built from the fakes above; it is also destroyed first, while
    // they still exist.
    CleanerPage page{{{clock, workspace, files, trash, desktop.services()}, viewer}};
};

TEST_F(CleanerPageTest, TheFirstOpeningLoadsWithAProgressIndicator) {
    page.show();
    EXPECT_TRUE(page.appList()->showsProgress());
    clock.runPending();
    EXPECT_FALSE(page.appList()->showsProgress());
    EXPECT_EQ(page.appList()->list()->count(), 2);
    EXPECT_EQ(page.appList()->list()->item(0)->text(), "Editor");
}

TEST_F(CleanerPageTest, TheSecondOpeningDoesNotReloadButTheRefreshButtonDoes) {
    open();
    EXPECT_EQ(listings(), 1);
    page.hide();
    // A repeated show event must not start another load: the count stays at 1 until the refresh
    // button raises it to 2.
    page.show();
    clock.runPending();
    EXPECT_EQ(listings(), 1);
    page.appList()->refreshButton()->click();
    clock.runPending();
    EXPECT_EQ(listings(), 2);
}

TEST_F(CleanerPageTest, TheOldListStaysVisibleWhileReloading) {
    open();
    page.appList()->refreshButton()->click();
    // The clock is not drained after the click, so the reload is still pending. The indicator is
    // for an empty list only; here the two old rows stay.
    EXPECT_TRUE(page.model().loadingApps());
    EXPECT_FALSE(page.appList()->showsProgress());
    EXPECT_EQ(page.appList()->list()->count(), 2);
}

TEST_F(CleanerPageTest, AnEmptyListShowsThePlaceholder) {
    // Without the folder the listing comes back empty, and the page has to leave the progress
    // state all the same.
    files.remove("/Applications");
    open();
    EXPECT_EQ(page.appList()->list()->count(), 0);
    EXPECT_FALSE(page.appList()->showsProgress());
    EXPECT_TRUE(page.placeholder()->isVisible());
    EXPECT_TRUE(page.placeholder()->shownMessage().isEmpty());
}

TEST_F(CleanerPageTest, TypingASearchHidesOthersWithoutChangingTheSelection) {
    open();
    choose("Editor");
    // "NOT" matches "Notes" and takes Editor's row out of the widget. Losing the selected row must
    // not reach the model as a deselection.
    page.appList()->searchField()->setText("NOT");
    EXPECT_EQ(page.appList()->list()->count(), 1);
    EXPECT_EQ(page.appList()->list()->item(0)->text(), "Notes");
    ASSERT_TRUE(page.model().selected());
    EXPECT_EQ(page.model().selected()->name, "Editor");
    EXPECT_TRUE(page.leftovers()->isVisible());
}

TEST_F(CleanerPageTest, ShowsTheSelectedApplicationAndItsCandidates) {
    open();
    choose("Editor");
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(rows()[0]->title(), "Приложение");
    EXPECT_EQ(rows()[1]->title(), "com.example.editor");
    // Paths below the home folder are shortened with a tilde; the bundle's path lies outside it
    // and is shown in full.
    EXPECT_EQ(rows()[1]->shownPath(), "~/Library/Caches/com.example.editor");
    EXPECT_EQ(rows()[0]->shownPath(), "/Applications/Editor.app");
    EXPECT_EQ(rows()[1]->sizeText(), "8 КБ");
    EXPECT_EQ(rows()[1]->toolTip(), "Папка с идентификатором приложения в «Caches»");
    EXPECT_EQ(page.leftovers()->footerText(), "Найдено: 3 · выбрано 16 КБ");
    // The viewer must receive the full path, not the shortened one shown in the row.
    rows()[2]->revealButton()->click();
    EXPECT_EQ(viewer.shown, QStringList{lib + "/Preferences/com.example.editor.plist"});
}

TEST_F(CleanerPageTest, WhileScanningTheListGivesWayToTheIndicator) {
    open();
    // Selects the row by hand because choose() would drain the clock and finish the search before
    // the indicator could be checked.
    const auto found = page.appList()->list()->findItems("Editor", Qt::MatchExactly);
    found.first()->setSelected(true);
    EXPECT_TRUE(page.leftovers()->showsScanning());
    clock.runPending();
    EXPECT_FALSE(page.leftovers()->showsScanning());
}

TEST_F(CleanerPageTest, TheBundleStaysChosenAndTheOtherSwitchesUpdateTheFooterAtOnce) {
    open();
    choose("Editor");
    Toggle* bundle = rows()[0]->toggle();
    EXPECT_FALSE(bundle->isEnabled());
    // The switch is disabled, so a real mouse press must change neither the widget nor the model.
    QTest::mouseClick(bundle, Qt::LeftButton);
    EXPECT_TRUE(bundle->isChecked());
    EXPECT_TRUE(page.model().items()[0].selected);

    QTest::mouseClick(rows()[1]->toggle(), Qt::LeftButton);
    EXPECT_FALSE(page.model().items()[1].selected);
    // Without the 8192-byte cache folder, 4096 + 4096 = 8192 bytes remain. The found count stays
    // at 3, because switching an item off does not remove its row.
    EXPECT_EQ(page.leftovers()->footerText(), "Найдено: 3 · выбрано 8 КБ");
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(CleanerPageTest, WithEveryLeftoverOffTheButtonStaysEnabledAndTheDialogCountsOne) {
    open();
    choose("Editor");
    rows()[1]->toggle()->click();
    rows()[2]->toggle()->click();
    QPushButton* remove = page.leftovers()->removeButton();
    EXPECT_TRUE(remove->isEnabled());
    // The click returns while the dialog is still open, which lets the test read it and answer it.
    // With both leftovers off, the bundle is the one item counted.
    remove->click();
    ASSERT_TRUE(page.isConfirming());
    QMessageBox* box = page.confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Удалить «Editor»?");
    EXPECT_EQ(box->informativeText(),
              "Приложение будет закрыто, а выбранные объекты (1 шт.) перемещены в Корзину. "
              "Пока Корзина не очищена, всё можно вернуть.");
    dialogButton(box, QMessageBox::RejectRole)->click();
    EXPECT_FALSE(page.isConfirming());
    // Drained so that a removal queued in spite of the refusal would show up in trash.attempted.
    clock.runPending();
    EXPECT_TRUE(trash.attempted.isEmpty());
}

TEST_F(CleanerPageTest, ConfirmingMovesTheChosenItemsAndShowsTheResult) {
    open();
    choose("Editor");
    rows()[1]->toggle()->click();
    page.leftovers()->removeButton()->click();
    dialogButton(page.confirmation(), QMessageBox::DestructiveRole)->click();
    // Checked before the drain, while the removal is still queued; the disabled button prevents a
    // second start.
    EXPECT_TRUE(page.model().removing());
    EXPECT_TRUE(page.leftovers()->showsRemovalProgress());
    EXPECT_FALSE(page.leftovers()->removeButton()->isEnabled());
    clock.runPending();
    EXPECT_EQ(trash.moved,
              (QStringList{"/Applications/Editor.app", lib + "/Preferences/com.example.editor.plist"}));
    // The removal clears the selection, so the placeholder takes the place of the leftovers and
    // carries the result: 4096 + 4096 bytes, shown as 8 КБ. Only Notes is left in the list.
    EXPECT_TRUE(page.placeholder()->isVisible());
    EXPECT_EQ(page.placeholder()->shownMessage(), "В Корзину перемещено: 2 (8 КБ).");
    EXPECT_EQ(page.appList()->list()->count(), 1);
}

TEST(CleanerPageAppearance, EveryTextStandsOutInTheLightAndTheDarkAppearance) {
    TestHost host;
    VirtualScheduler clock;
    FakeFileSystem files;
    files.bundle("/Applications/Editor.app", "com.example.editor");
    files.file(lib + "/Caches/com.example.editor/db", 8192);
    FakeWorkspace workspace;
    FakeTrash trash{files};
    FakeViewer viewer;
    FakeDesktop desktop;
    // The page is built inside the callback, so each appearance gets a fresh one that never lived
    // under the other. The fakes outside are shared, which works because nothing is removed here.
    const QString faults = Readability::inBothAppearances([&] {
        CleanerPage page{{{clock, workspace, files, trash, desktop.services()}, viewer}};
        page.resize(900, 600);
        page.show();
        clock.runPending();
        // Opens the leftovers as well, so that their texts are checked along with the list's.
        page.appList()->list()->item(0)->setSelected(true);
        clock.runPending();
        return Readability::faults(&page);
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

} // namespace
