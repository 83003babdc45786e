/*
 * Tests the settings window's size, title, closing and saved frame with the harness's defaults and
 * hand-driven scheduler. The frame is kept as text under one key: a stored value must be there
 * before the window is built, and a visible window writes a new one after a pause or when it
 * closes. Closing only hides the window, so its view keeps the chosen page and the search text.
 */
#include "ui/SettingsWindow.h"
#include "core/AppInfo.h"
#include "tests/ui/Printing.h"
#include "tests/ui/UiHarness.h"
#include "ui/MainView.h"
#include "ui/WindowFrame.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SettingsWindowTest : public UiHarness {
protected:
    std::unique_ptr<SettingsWindow> makeWindow(const QStringList& arguments = {}) {
        return std::make_unique<SettingsWindow>(sources(), services(), arguments);
    }
    const QString frameKey = QStringLiteral("window.frame.VelmoraMain");
};

TEST_F(SettingsWindowTest, FirstOpensAt860By600CentredOnTheScreen) {
    auto window = makeWindow();
    EXPECT_EQ(window->size(), QSize(860, 600));
    EXPECT_EQ(window->minimumSize(), QSize(760, 540));
    EXPECT_EQ(window->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    EXPECT_TRUE(window->isWindow());
}

TEST_F(SettingsWindowTest, CannotBeMadeSmallerThanTheMinimum) {
    auto window = makeWindow();
    window->show();
    window->resize(500, 300);
    EXPECT_GE(window->width(), 760);
    EXPECT_GE(window->height(), 540);
}

TEST_F(SettingsWindowTest, TitleFollowsTheNavigationTitle) {
    auto window = makeWindow();
    EXPECT_EQ(window->windowTitle(), AppInfo::name());
    window->mainView()->select(Page::stats);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Мониторинг"));
    // This window takes its first page from the arguments, so its title is right without any call
    // to select.
    EXPECT_EQ(makeWindow({"velmora", "--page", "autoquit"})->windowTitle(), QStringLiteral("Автозакрытие"));
}

TEST_F(SettingsWindowTest, ClosingHidesSavesTheFrameAndTellsTheDelegate) {
    auto window = makeWindow();
    // A QPointer becomes null when its object is destroyed, which shows after the close whether
    // the view survived.
    QPointer<MainView> view = window->mainView();
    QSignalSpy closing(window.get(), &SettingsWindow::closing);
    window->show();
    window->setGeometry(40, 60, 900, 640);
    window->mainView()->select(Page::dock);
    window->mainView()->setSearch(QStringLiteral("док"));

    EXPECT_TRUE(window->close());
    // Carries out deferred deletions now, so that a view scheduled for deletion by the close would
    // already be gone when the pointer is checked.
    flushDeletes();

    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(window->isVisible());
    ASSERT_FALSE(view.isNull()) << "closing must not destroy the window's content";
    EXPECT_EQ(host.defaults->stringValue(frameKey), WindowFrame::encode(window->geometry()));
    // The literal numbers matter: the check above would also pass if the window had ended up with
    // some other geometry.
    EXPECT_EQ(WindowFrame::decode(*host.defaults->stringValue(frameKey)), QRect(40, 60, 900, 640));

    window->show();
    EXPECT_EQ(view->selection(), Page::dock);
    EXPECT_EQ(view->search(), QStringLiteral("док"));
}

TEST_F(SettingsWindowTest, SavedFrameIsRestoredAtTheNextLaunch) {
    // The four numbers are x, y, width and height, as the expected QRect shows.
    host.defaults->setValue(frameKey, QStringLiteral("20 30 800 560"));
    auto window = makeWindow();
    EXPECT_EQ(window->geometry(), QRect(20, 30, 800, 560));
}

TEST_F(SettingsWindowTest, UnreadableSavedFrameIsIgnored) {
    host.defaults->setValue(frameKey, QStringLiteral("not a frame"));
    auto window = makeWindow();
    EXPECT_EQ(window->size(), QSize(860, 600));
}

TEST_F(SettingsWindowTest, MovingAndResizingSaveTheFrameOnceSettled) {
    auto window = makeWindow();
    window->show();
    // Lets work scheduled by showing the window finish first, so the spy counts only what the
    // changes below cause.
    scheduler.advance(1.0);
    QSignalSpy changes(host.defaults.get(), &UserDefaults::didChange);
    window->move(15, 25);
    window->move(16, 26);
    window->resize(900, 700);
    EXPECT_EQ(changes.count(), 0) << "saved while still moving";

    scheduler.advance(0.5);
    // Two moves and a resize within one pause lead to a single write, which holds the final
    // geometry.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(WindowFrame::decode(host.defaults->stringValue(frameKey).value_or(QString())),
              window->geometry());
}

TEST_F(SettingsWindowTest, HiddenWindowSavesNothing) {
    auto window = makeWindow();
    window->move(15, 25);
    // Twice the wait that was enough for a visible window above, so a save that was merely late
    // would still be caught.
    scheduler.advance(1.0);
    EXPECT_FALSE(host.defaults->hasStoredValue(frameKey));
}

} // namespace
