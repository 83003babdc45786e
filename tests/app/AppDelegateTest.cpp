/*
 * Tests the application delegate from launch to quit on a simulated desktop, with virtual time,
 * fake login item and recorded alerts. Each test prepares defaults, trust or arguments first,
 * because launch() reads them at once, and then moves the clock by hand so that polls and delays
 * run without waiting. Results are read from signals, log lines, the rebuilt menu and the
 * desktop's state. Expected texts are Russian, and the log checks depend on exact wording and
 * order.
 */
#include "app/AppDelegate.h"

#include "core/Localization.h"
#include "core/Log.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "modules/windows/WindowSettings.h"
#include "platform/Alerts.h"
#include "platform/LoginItem.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/support/PlatformVariants.h"
#include "tests/support/TestHost.h"
#include "ui/SettingsWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Stands in for the system's login item. A successful change moves the status at once, so the
// menu's check mark can be tested against it.
class FakeLoginItem final : public LoginItem {
public:
    Status current = Status::notRegistered;
    std::optional<QString> failure;
    Status status() const override { return current; }
    std::optional<QString> registerItem() override { return change(Status::enabled); }
    std::optional<QString> unregisterItem() override { return change(Status::notRegistered); }

private:
    std::optional<QString> change(Status to) {
        // A set failure returns before the status changes, as when the system refuses and the old
        // registration stays.
        if (failure)
            return failure;
        current = to;
        return std::nullopt;
    }
};

class RecordingAlerts final : public Alerts {
public:
    std::vector<AlertRequest> shown;
    // Returns at once instead of blocking on a dialog, and answers 0 each time.
    int runModal(const AlertRequest& request) override {
        shown.push_back(request);
        return 0;
    }
};

// A launched delegate on a simulated desktop in virtual time, with the log lines it wrote.
class AppDelegateTest : public ::testing::Test {
protected:
    AppDelegateTest() : desktop(clock), platform(desktop.platform(host.services())) {
        // The visible frame gives up 60 points at one edge of the height and 25 at the other: 900
        // - 60 - 25 = 815.
        desktop.addScreen({Rect{0, 0, 1440, 900}, Rect{0, 60, 1440, 815}, 1.0, 0});
        // Set before any delegate exists, so the first lines of a launch are caught.
        Log::setObserver([this](const QString& line) { logLines.append(line); });
    }

    ~AppDelegateTest() override {
        // The delegate goes first, while the platform and the observer it may still use exist. The
        // observer is then cleared because it is shared by the whole process and captures this
        // fixture.
        delegate.reset();
        Log::setObserver({});
    }

    AppDelegate& launch(QStringList arguments = {QStringLiteral("velmora")}) {
        // The last argument replaces quitting: it counts the calls, so the test process goes on.
        delegate = std::make_unique<AppDelegate>(AppEnvironment{
            platform, loginItem, alerts, std::move(arguments), true, [this] { ++terminations; }});
        // The spies must be connected before launching, since both signals can be emitted during
        // applicationDidFinishLaunching.
        started = std::make_unique<QSignalSpy>(delegate.get(), &AppDelegate::modulesDidStart);
        monitorApplies = std::make_unique<QSignalSpy>(delegate.get(), &AppDelegate::monitorApplied);
        delegate->applicationDidFinishLaunching();
        return *delegate;
    }

    QStringList menuTitles() {
        // Asks for the update that comes before the menu is shown; without it the rows could be
        // out of date.
        delegate->menuNeedsUpdate();
        QStringList titles;
        for (QAction* action : delegate->menu().actions())
            titles << (action->isSeparator() ? QStringLiteral("---") : action->text());
        return titles;
    }

    QAction* menuAction(const QString& title) {
        // The update rebuilds the menu, so do not keep an action from an earlier call; look it up
        // again.
        delegate->menuNeedsUpdate();
        for (QAction* action : delegate->menu().actions())
            if (action->text() == title)
                return action;
        return nullptr;
    }

    // Declaration order matters: the desktop is built on the clock, and the platform on the
    // desktop and the host's services. Being declared last, the delegate and its spies are also
    // destroyed first.
    TestHost host;
    VirtualScheduler clock;
    sim::Desktop desktop;
    Platform platform;
    FakeLoginItem loginItem;
    RecordingAlerts alerts;
    QStringList logLines;
    int terminations = 0;
    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<QSignalSpy> started;
    std::unique_ptr<QSignalSpy> monitorApplies;
};

TEST_F(AppDelegateTest, FirstLaunchTrustedOpensTheWindowAndStartsModulesAtOnce) {
    launch();
    // The fresh defaults hold no mark of an earlier launch, and the desktop is trusted unless a
    // test says otherwise.
    EXPECT_EQ(started->count(), 1);
    EXPECT_FALSE(delegate->isWaitingForPermission());
    ASSERT_NE(delegate->settingsWindow(), nullptr);
    EXPECT_TRUE(delegate->settingsWindow()->isVisible());
    EXPECT_EQ(desktop.trustPrompts(), 0);
    EXPECT_TRUE(host.defaults->boolValue(QStringLiteral("app.launchedBefore")).value_or(false));
    EXPECT_TRUE(logLines.contains("=== Запуск Velmora 0.1.0 из /Applications/Velmora.app, доступ=true, "
                                  "док=true, окна=false"))
        << logLines.join('\n').toStdString();
    // The monitor is applied (and switched on by default) before the permission is asked for.
    EXPECT_EQ(logLines.indexOf("Мониторинг: включён"), 1);
    EXPECT_EQ(logLines.indexOf("Проверяю доступ…"), 2);
}

// Each module that cannot fully work on the desktop gets one line after the start line.
TEST_F(AppDelegateTest, EachModuleThatCannotFullyWorkIsNamedOnceAtStart) {
    DesktopAvailability x11;
    // The Dock module loses all it has, while the windows and scrolling modules lose one feature
    // each; the expected lines differ accordingly.
    x11.unavailable(DesktopFeature::dock, UnavailableReason::noDock);
    x11.unavailable(DesktopFeature::greenButton, UnavailableReason::windowManagerButtons);
    x11.unavailable(DesktopFeature::scrollSmoothing, UnavailableReason::inputDevicePermission);
    const Platform onX11 = withAvailability(platform, x11);
    // Built by hand because launch() uses the fixture's own platform, which has every feature. The
    // spies stay unset in this test.
    delegate = std::make_unique<AppDelegate>(AppEnvironment{
        onX11, loginItem, alerts, {QStringLiteral("velmora")}, true, [this] { ++terminations; }});
    delegate->applicationDidFinishLaunching();
    const qsizetype start = logLines.indexOf(QRegularExpression(QStringLiteral("=== Запуск .*")));
    ASSERT_GE(start, 0);
    // Taken right after the start line, so this checks the order of the modules as well as the
    // wording.
    EXPECT_EQ(logLines.mid(start + 1, 3),
              (QStringList{"Док: модуль недоступен — в системе нет Дока",
                           "Окна: недоступно: зелёная кнопка — кнопки заголовка рисует диспетчер окон",
                           "Прокрутка: недоступно: плавная прокрутка — нужен доступ к устройствам ввода"}));
    // Searches the whole log: a module named a second time anywhere would make it more than 3.
    EXPECT_EQ(logLines.filter(QStringLiteral("недоступ")).size(), 3);
    // Only a module with something left to do starts its taps.
    EXPECT_FALSE(logLines.contains(QStringLiteral("Док: перехват кликов запущен")));
    EXPECT_TRUE(logLines.contains(QStringLiteral("Окна: перехват запущен")));
}

TEST_F(AppDelegateTest, LaterLaunchTrustedShowsNoWindow) {
    // Marks this as a later launch, which leaves the missing permission as the only reason to open
    // a window.
    host.defaults->setValue(QStringLiteral("app.launchedBefore"), true);
    launch();
    EXPECT_EQ(delegate->settingsWindow(), nullptr);
    EXPECT_EQ(started->count(), 1);
}

TEST_F(AppDelegateTest, UntrustedLaunchPromptsPollsAndStartsModulesOnce) {
    host.defaults->setValue(QStringLiteral("app.launchedBefore"), true);
    // Must come before launch(), which checks the permission and prompts at once.
    desktop.setTrust(false);
    launch();
    EXPECT_EQ(desktop.trustPrompts(), 1);
    ASSERT_NE(delegate->settingsWindow(), nullptr) << "a launch without the permission opens the window";
    EXPECT_EQ(started->count(), 0);
    // The request for access is the second row, right below the application's name.
    EXPECT_EQ(menuTitles().at(1),
              L(u"⚠️ Дать доступ «Универсальный доступ»…"));

    // Time alone must not start the modules; only a poll that finds the permission does.
    clock.advance(4.0);
    EXPECT_EQ(started->count(), 0);
    desktop.setTrust(true);
    // Long enough for at least one poll after the permission is given.
    clock.advance(2.0);
    EXPECT_EQ(started->count(), 1);
    EXPECT_EQ(logLines.count("Доступ выдан"), 1);
    // Further time would show a poll that kept running, as a second start or a second log line.
    clock.advance(10.0);
    EXPECT_EQ(started->count(), 1);
    EXPECT_EQ(logLines.count("Доступ выдан"), 1);
    EXPECT_FALSE(delegate->isWaitingForPermission());
    EXPECT_EQ(desktop.trustPrompts(), 1) << "the poll never prompts again";
    EXPECT_FALSE(menuTitles().contains(
        L(u"⚠️ Дать доступ «Универсальный доступ»…")));
}

TEST_F(AppDelegateTest, MenuHasItsRowsInOrder) {
    launch();
    // The key text comes from the settings, so the expected row follows the default area shortcut.
    const HotKey area = ScreenshotSettings(*host.defaults, host.home()).key(ScreenshotModule::Mode::area);
    const QStringList expected{
        "Velmora",
        "---",
        "Клик по Доку сворачивает окна",
        "Окна прилипают к краям экрана",
        "Плавная прокрутка мыши",
        "Автозакрытие по красной кнопке",
        "Мониторинг в строке меню",
        "---",
        "Снимок области или окна  " + area.keyboardText(),
        QString::fromUtf8("Снимок всего экрана  Super+Shift+2"),
        "---",
        "Открыть Velmora…",
        "Запускать при входе",
        "---",
        "Выйти из Velmora",
    };
    EXPECT_EQ(menuTitles(), expected);
    EXPECT_FALSE(menuAction("Velmora")->isEnabled());
    EXPECT_EQ(menuAction("Открыть Velmora…")->shortcut(), QKeySequence("Ctrl+,"));
    EXPECT_EQ(menuAction("Выйти из Velmora")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_FALSE(menuAction("Мониторинг в строке меню")->icon().isNull() &&
                 menuAction(expected[8])->icon().isNull());

    // The next menuTitles() call updates the menu, so the new language shows without a restart.
    host.defaults->setValue(Lang::key, "en");
    EXPECT_TRUE(menuTitles().contains("Snap windows to screen edges"))
        << "rebuilt in the language of the moment";
}

TEST_F(AppDelegateTest, EachToggleNegatesItsOwnKey) {
    launch();
    const std::pair<const char*, QString> rows[] = {
        {"Клик по Доку сворачивает окна", QStringLiteral("dock.enabled")},
        {"Окна прилипают к краям экрана", QStringLiteral("snap.drag")},
        {"Плавная прокрутка мыши", QStringLiteral("scroll.enabled")},
        {"Автозакрытие по красной кнопке", QStringLiteral("autoquit.enabled")},
        {"Мониторинг в строке меню", QStringLiteral("monitor.enabled")},
    };
    for (const auto& [title, key] : rows) {
        QAction* action = menuAction(QString::fromUtf8(title));
        ASSERT_NE(action, nullptr) << title;
        EXPECT_TRUE(action->isChecked()) << title;
        // Read before the click: the snapping row shares its settings group with the shortcuts and
        // must change only the dragging key.
        const bool snapShortcuts = WindowSettings(*host.defaults).shortcuts();
        // Every row starts checked, so one click has to store false under the row's own key.
        action->trigger();
        EXPECT_FALSE(host.defaults->boolValue(key).value_or(false)) << title;
        EXPECT_EQ(WindowSettings(*host.defaults).shortcuts(), snapShortcuts)
            << "the menu never flips the shortcut switch";
        EXPECT_FALSE(menuAction(QString::fromUtf8(title))->isChecked()) << title;
    }
}

TEST_F(AppDelegateTest, AnySettingsChangeReappliesTheMonitor) {
    launch();
    // The number of applications during launch is not fixed here, only that there is at least one;
    // the check below counts from it.
    const int atLaunch = monitorApplies->count();
    EXPECT_GE(atLaunch, 1);
    // A scrolling setting is used on purpose, to show that the monitor is applied again for keys
    // that are not its own.
    host.defaults->setValue("scroll.speed", 2.0);
    EXPECT_EQ(monitorApplies->count(), atLaunch + 1);
}

TEST_F(AppDelegateTest, CaptureRowsRequestTheirModeAfterAQuarterSecond) {
    launch();
    // The signal carries the mode and the delay in seconds. Only the request is checked; the delay
    // is passed on as a value, so the clock need not move.
    QSignalSpy captures(delegate.get(), &AppDelegate::captureRequested);
    menuAction(QString::fromUtf8("Снимок всего экрана  Super+Shift+2"))->trigger();
    ASSERT_EQ(captures.count(), 1);
    EXPECT_EQ(captures.at(0).at(0).toString(), "screen");
    EXPECT_DOUBLE_EQ(captures.at(0).at(1).toDouble(), 0.25);
    // Called directly, since the menu has no row for this mode.
    delegate->perform(StatusMenu::Action::takeShot, "window");
    EXPECT_EQ(captures.count(), 1) << "an unknown mode does nothing";
}

TEST_F(AppDelegateTest, LoginToggleRegistersAndAFailureShowsTheAlert) {
    launch();
    menuAction("Запускать при входе")->trigger();
    EXPECT_EQ(loginItem.current, LoginItem::Status::enabled);
    EXPECT_TRUE(menuAction("Запускать при входе")->isChecked());
    loginItem.failure = "Папка недоступна";
    // The item is registered by now, so this click tries to unregister it, and the failure set
    // above stops that.
    menuAction("Запускать при входе")->trigger();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].message, "Не удалось изменить автозапуск");
    EXPECT_EQ(alerts.shown[0].informativeText, "Папка недоступна");
    // The failed change leaves the registration as it was.
    EXPECT_EQ(loginItem.current, LoginItem::Status::enabled);
}

TEST_F(AppDelegateTest, SettingsWindowIsCreatedOnceAndClosingGoesBackToAccessory) {
    launch();
    SettingsWindow* first = delegate->settingsWindow();
    // Both ways of opening must reuse the existing window, so the pointer is compared after them.
    delegate->openSettings();
    delegate->applicationShouldHandleReopen();
    EXPECT_EQ(delegate->settingsWindow(), first);
    int windows = 0;
    // Counts every settings window in the process, which would also find a second one the delegate
    // no longer points to.
    for (QWidget* widget : QApplication::topLevelWidgets())
        windows += qobject_cast<SettingsWindow*>(widget) != nullptr;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(desktop.ownActivationPolicy(), ActivationPolicy::regular);

    first->close();
    EXPECT_EQ(desktop.ownActivationPolicy(), ActivationPolicy::regular) << "changed on the next turn";
    // Closing only schedules the policy change; running the pending work carries it out.
    clock.runPending();
    EXPECT_EQ(desktop.ownActivationPolicy(), ActivationPolicy::accessory);
    // Reopening after a close shows the same window again and brings back the regular policy.
    delegate->openSettings();
    EXPECT_EQ(delegate->settingsWindow(), first);
    EXPECT_EQ(desktop.ownActivationPolicy(), ActivationPolicy::regular);
}

TEST_F(AppDelegateTest, SnapshotWritesTheWindowThenQuits) {
    const QString path = host.home() + "/shot.png";
    launch({"velmora", "--snapshot", path});
    // Stops just short of the two-second delay: nothing at 1.9, and the quit comes at 1.9 + 0.1 =
    // 2.0.
    clock.advance(1.9);
    EXPECT_EQ(terminations, 0);
    clock.advance(0.1);
    EXPECT_EQ(terminations, 1);
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    // Compared with a fresh grab instead of fixed numbers, because the size depends on fonts and
    // style.
    EXPECT_EQ(image.size(), delegate->settingsWindow()->grab().size());
}

TEST_F(AppDelegateTest, SnapshotQuitsAlsoWhenNothingCanBeWritten) {
    host.defaults->setValue(QStringLiteral("app.launchedBefore"), true);
    // The folder does not exist, so the image cannot be saved, yet the quit must still come or a
    // script would wait forever.
    launch({"velmora", "--snapshot", host.home() + "/missing/folder/shot.png"});
    // A trusted later launch opens no window by itself, so this one is there because of the
    // snapshot option.
    ASSERT_NE(delegate->settingsWindow(), nullptr);
    clock.advance(2.0);
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(QFile::exists(host.home() + "/missing/folder/shot.png"));
}

TEST_F(AppDelegateTest, SnapshotAsTheLastArgumentIsIgnored) {
    host.defaults->setValue(QStringLiteral("app.launchedBefore"), true);
    // Without a path after it the option has no effect: no window opens, and the clock runs well
    // past two seconds without a quit.
    launch({"velmora", "--snapshot"});
    EXPECT_EQ(delegate->settingsWindow(), nullptr);
    clock.advance(5.0);
    EXPECT_EQ(terminations, 0);
}

} // namespace
