/*
 * Plays mouse clicks on Dock icons in a simulated desktop and checks what the module does with
 * them. A press is judged at once: the module either leaves it to the system or swallows it
 * together with its release and schedules the work on the virtual clock. Windows therefore change
 * only after clock.runPending(), which the click helper calls and some tests call themselves in
 * order to look in between. The log lines collected by the fixture show how far a click got before
 * the decision was made.
 */
#include "modules/dock/DockModule.h"

#include "core/Log.h"
#include "modules/dock/DockSettings.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/support/TestHost.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Stands outside the unnamed namespace because GoogleTest finds PrintTo through the namespace of
// its argument, and QString lives in the global one.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Editor (two windows, frontmost), Viewer (one window, in the background), Palette (only a
// floating window), a folder item and an item for an application that is not running.
class DockModuleTest : public ::testing::Test {
protected:
    DockModuleTest() {
        desktop.addScreen({Rect(0, 0, 1440, 900), Rect(0, 60, 1440, 815), 1, 0});
        desktop.addApp({.pid = 501,
                        .bundleIdentifier = QStringLiteral("com.example.editor"),
                        .name = QStringLiteral("Editor")});
        desktop.addApp({.pid = 502,
                        .bundleIdentifier = QStringLiteral("com.example.viewer"),
                        .name = QStringLiteral("Viewer")});
        desktop.addApp({.pid = 503, .name = QStringLiteral("Palette")});
        desktop.addWindow({.id = QStringLiteral("v1"), .pid = 502, .frame = Rect(700, 100, 300, 200)});
        desktop.addWindow({.id = QStringLiteral("e1"), .pid = 501, .frame = Rect(100, 100, 400, 300)});
        desktop.addWindow({.id = QStringLiteral("e2"), .pid = 501, .frame = Rect(150, 450, 400, 300)});
        // The floating subrole keeps this window out of the module's count: Palette is logged with
        // 0 windows although it has this one.
        desktop.addWindow({.id = QStringLiteral("p1"),
                           .pid = 503,
                           .frame = Rect(1100, 100, 200, 200),
                           .subrole = QStringLiteral("AXFloatingWindow")});
        desktop.addDockItem({.label = QStringLiteral("Editor"), .app = 501, .frame = editorIcon});
        desktop.addDockItem({.label = QStringLiteral("Viewer"), .app = 502, .frame = viewerIcon});
        desktop.addDockItem({.label = QStringLiteral("Palette"), .app = 503, .frame = paletteIcon});
        // No app is given here, so the item stands for a program that is not running.
        desktop.addDockItem({.label = QStringLiteral("Old"),
                             .path = QStringLiteral("/Applications/Old.app"),
                             .frame = oldIcon});
        desktop.addDockItem({.label = QStringLiteral("Documents"),
                             .path = QStringLiteral("/Users/me/Documents"),
                             .frame = folderIcon,
                             .subrole = QStringLiteral("AXFolderDockItem")});
        desktop.setFront(501);
        // Set before module.start() so that the start line is collected too; StartLogsOnce counts
        // it.
        Log::setObserver([this](const QString& line) { log.append(line); });
        module.start();
    }
    // The observer captures this and the log is shared by the whole program. Left in place, it
    // would write into a destroyed fixture.
    ~DockModuleTest() override { Log::setObserver({}); }

    static Point centre(const Rect& r) { return r.center(); }
    // Drops the start line, which every test would otherwise have to expect, and leaves the lines
    // caused by the test itself.
    QStringList dockLines() const {
        QStringList lines = log.filter(QStringLiteral("Док: "));
        lines.removeAll(QStringLiteral("Док: перехват кликов запущен"));
        return lines;
    }
    // Performs press, release and the scheduled work in one go. Use desktop.press or desktop.click
    // where something must be checked or changed before the work runs.
    void click(const Rect& icon, std::uint64_t flags = 0) {
        desktop.click(centre(icon), flags);
        clock.runPending();
    }

    // The icons stand side by side, 50 wide, and clicks go to their centres: (625, 875) for
    // Editor.
    const Rect editorIcon{600, 850, 50, 50};
    const Rect viewerIcon{650, 850, 50, 50};
    const Rect paletteIcon{700, 850, 50, 50};
    const Rect oldIcon{750, 850, 50, 50};
    const Rect folderIcon{800, 850, 50, 50};
    const QString editorItem = QStringLiteral(
        "Док: клик по элементу role=AXDockItem subrole=AXApplicationDockItem url=/Applications/Editor.app");

    // The order matters, because each member is built from earlier ones: settings from host,
    // desktop from clock, platform from desktop and host, module from platform. Destruction runs
    // backwards, so the module goes first.
    TestHost host;
    DockSettings settings{*host.defaults};
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    Platform platform = desktop.platform(host.services());
    QStringList log;
    DockModule module{platform};
};

// Follows one full cycle. The press is swallowed at once, but the windows stay until the pending
// work runs, and Viewer's window is not touched.
TEST_F(DockModuleTest, ClickOnTheActiveAppMinimizesItsWindowsAndTheNextBringsThemBack) {
    desktop.press(centre(editorIcon));
    EXPECT_TRUE(module.swallowsNextMouseUp());
    EXPECT_FALSE(desktop.isMinimized(QStringLiteral("e1"))) << "minimized on the main queue, after the tap";
    desktop.release();
    EXPECT_FALSE(module.swallowsNextMouseUp());
    clock.runPending();
    EXPECT_TRUE(desktop.isMinimized(QStringLiteral("e1")));
    EXPECT_TRUE(desktop.isMinimized(QStringLiteral("e2")));
    EXPECT_FALSE(desktop.isMinimized(QStringLiteral("v1")));

    // Makes Editor inactive before the second click. It still acts, because the application has no
    // visible window and 2 minimized ones; an inactive application with a visible window is left
    // to the system.
    desktop.setFront(502);
    click(editorIcon);
    EXPECT_FALSE(desktop.isMinimized(QStringLiteral("e1")));
    EXPECT_FALSE(desktop.isMinimized(QStringLiteral("e2")));
    EXPECT_TRUE(desktop.isActive(501));
    EXPECT_EQ(
        dockLines(),
        (QStringList{editorItem, QStringLiteral("Док: Editor активно=true окон=2 видимых=2 свёрнутых=0"),
                     editorItem, QStringLiteral("Док: Editor активно=false окон=2 видимых=0 свёрнутых=2")}));
}

TEST_F(DockModuleTest, HideModeHidesAndTheNextClickIsTheSystemsOwn) {
    host.defaults->setValue(QStringLiteral("dock.mode"), QStringLiteral("hide"));
    click(editorIcon);
    EXPECT_TRUE(desktop.isHidden(501));
    EXPECT_FALSE(desktop.isMinimized(QStringLiteral("e1")));
    // This click is passed on, and the simulated system unhides the application as a real Dock
    // would. The module merely logs that it saw a hidden one.
    click(editorIcon);
    EXPECT_FALSE(desktop.isHidden(501)) << "the system's click unhides it";
    EXPECT_TRUE(dockLines().contains(QStringLiteral("Док: Editor скрыто — обычный клик")));
}

TEST_F(DockModuleTest, ModeTravelsWithTheScheduledBlock) {
    host.defaults->setValue(QStringLiteral("dock.mode"), QStringLiteral("hide"));
    // Uses desktop.click instead of the helper, which would run the work before the mode changes.
    // The mode in force at the click wins: the application is hidden although the setting says
    // minimize by then.
    desktop.click(centre(editorIcon));
    host.defaults->setValue(QStringLiteral("dock.mode"), QStringLiteral("minimize"));
    clock.runPending();
    EXPECT_TRUE(desktop.isHidden(501));
    EXPECT_FALSE(desktop.isMinimized(QStringLiteral("e1")));
}

TEST_F(DockModuleTest, UnknownModeMinimizes) {
    // Any value the module does not know, such as this one, must end in the default action instead
    // of in none.
    host.defaults->setValue(QStringLiteral("dock.mode"), QStringLiteral("bounce"));
    click(editorIcon);
    EXPECT_TRUE(desktop.isMinimized(QStringLiteral("e1")));
    EXPECT_FALSE(desktop.isHidden(501));
}

struct PassedRow {
    const char* name;
    // Which icon, with what modifiers; the lines the click logs.
    int icon;
    // Modifier keys held during the press; 0 is a plain click.
    std::uint64_t flags;
    QStringList lines;
};

class DockPassedClick : public DockModuleTest, public ::testing::WithParamInterface<PassedRow> {};

TEST_P(DockPassedClick, LeavesTheClickToTheSystem) {
    const PassedRow& row = GetParam();
    // PassedRow::icon indexes this array, so the order has to agree with the rows: 0 is Editor, 4
    // is the folder.
    const Rect icons[] = {editorIcon, viewerIcon, paletteIcon, oldIcon, folderIcon};
    desktop.press(centre(icons[row.icon]), row.flags);
    // Asked between press and release, the one moment when a swallowed press would show.
    EXPECT_FALSE(module.swallowsNextMouseUp());
    desktop.release();
    clock.runPending();
    EXPECT_FALSE(desktop.isMinimized(QStringLiteral("e1")));
    EXPECT_FALSE(desktop.isMinimized(QStringLiteral("v1")));
    EXPECT_FALSE(desktop.isHidden(501));
    EXPECT_EQ(dockLines(), row.lines);
}

// The modifier rows click Editor, which a plain click would minimize, so the modifier alone makes
// the difference; they log nothing. The other rows stop at different depths: a folder after the
// item line, Old when no running application is found, and Viewer and Palette after their windows
// were counted.
INSTANTIATE_TEST_SUITE_P(
    Rows, DockPassedClick,
    ::testing::Values(
        PassedRow{"commandClick", 0, EventFlags::command, {}},
        PassedRow{"optionClick", 0, EventFlags::alternate, {}},
        PassedRow{"shiftClick", 0, EventFlags::shift, {}},
        PassedRow{"controlClick", 0, EventFlags::control, {}},
        PassedRow{"inactiveAppWithWindows",
                  1,
                  0,
                  {QStringLiteral("Док: клик по элементу role=AXDockItem subrole=AXApplicationDockItem "
                                  "url=/Applications/Viewer.app"),
                   QStringLiteral("Док: Viewer активно=false окон=1 видимых=1 свёрнутых=0")}},
        PassedRow{"palettesOnly",
                  2,
                  0,
                  {QStringLiteral("Док: клик по элементу role=AXDockItem subrole=AXApplicationDockItem "
                                  "url=/Applications/Palette.app"),
                   QStringLiteral("Док: Palette активно=false окон=0 видимых=0 свёрнутых=0")}},
        PassedRow{"notRunning",
                  3,
                  0,
                  {QStringLiteral("Док: клик по элементу role=AXDockItem subrole=AXApplicationDockItem "
                                  "url=/Applications/Old.app"),
                   QStringLiteral("Док: приложение не запущено — обычный клик")}},
        PassedRow{"folderItem",
                  4,
                  0,
                  {QStringLiteral("Док: клик по элементу role=AXDockItem subrole=AXFolderDockItem "
                                  "url=/Users/me/Documents")}}),
    [](const auto& row) { return std::string(row.param.name); });

// Switched off, the module does not even log the item, so the setting is read at the click and no
// restart is needed.
TEST_F(DockModuleTest, SwitchOffPassesEveryClick) {
    settings.enabled.set(false);
    click(editorIcon);
    EXPECT_FALSE(desktop.isMinimized(QStringLiteral("e1")));
    EXPECT_TRUE(dockLines().isEmpty());
}

// Press and release must share one fate: the system did not see the press, so it must not get a
// lone release. Turning the switch off in between neither leaves the flag set nor cancels the
// scheduled work.
TEST_F(DockModuleTest, ReleaseOfASwallowedPressIsSwallowedWhateverTheSwitch) {
    desktop.press(centre(editorIcon));
    settings.enabled.set(false);
    desktop.release();
    EXPECT_FALSE(module.swallowsNextMouseUp());
    clock.runPending();
    EXPECT_TRUE(desktop.isMinimized(QStringLiteral("e1"))) << "the action under way completes";
}

TEST_F(DockModuleTest, ClicksOutsideTheDockAreLeftAlone) {
    // The point (205, 205) lies inside Editor's first window, so this is an ordinary click in an
    // application.
    click({200, 200, 10, 10});
    EXPECT_TRUE(dockLines().isEmpty());
    EXPECT_FALSE(module.swallowsNextMouseUp());
}

// A disabled tap receives no more events until it is enabled again. The number in the log is the
// event type as an unsigned 32-bit value, 0xFFFFFFFF.
TEST_F(DockModuleTest, DisabledTapIsReenabledWithItsTypeInTheLog) {
    desktop.disableTaps(EventType::tapDisabledByUserInput);
    EXPECT_EQ(dockLines(),
              QStringList{QStringLiteral("Док: система отключила перехват (4294967295), включаю снова")});
}

TEST_F(DockModuleTest, StartLogsOnce) {
    // The fixture has already started the module, so this second call must do nothing. The count
    // uses log because dockLines() removes this very line.
    module.start();
    EXPECT_EQ(log.count(QStringLiteral("Док: перехват кликов запущен")), 1);
}

// Two spellings of one location must compare equal: standardPath resolves "..", drops the trailing
// slash and decodes %20. path drops the slash too but keeps "." as written, so its result is not
// suited to comparison.
TEST(DockModulePaths, BundleLocationsAreComparedStandardized) {
    EXPECT_EQ(
        DockModule::standardPath(QUrl::fromLocalFile(QStringLiteral("/Applications/../Applications/A.app/"))),
        QStringLiteral("/Applications/A.app"));
    EXPECT_EQ(DockModule::standardPath(QUrl(QStringLiteral("file:///Applications/My%20App.app/"))),
              QStringLiteral("/Applications/My App.app"));
    EXPECT_EQ(DockModule::path(QUrl(QStringLiteral("file:///Applications/./A.app/"))),
              QStringLiteral("/Applications/./A.app"));
}

} // namespace
