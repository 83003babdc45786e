/*
 * Drives AutoQuitModule through a simulated desktop in virtual time. A press on a window's close
 * button arms the module with the owner's pid, the release consumes it, and after checkDelay the
 * module looks at the application's windows and quits it if none are left. Tests send clicks to
 * the desktop, advance the clock by hand, then look at pendingPid(), the running applications and
 * the log lines collected by the observer. Nothing delayed happens until the clock is advanced, so
 * a test can change conditions between the click and the check.
 */
#include "modules/autoquit/AutoQuitModule.h"

#include "core/Log.h"
#include "modules/autoquit/AutoQuitSettings.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/modules/autoquit/LinuxWorkspace.h"
#include "tests/support/PlatformVariants.h"
#include "tests/support/TestHost.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Answers "AXWindows" of application elements with an error, as an application that stopped
// answering after its close button was pressed; everything else goes to the desktop.
class WindowListFails final : public Accessibility {
public:
    explicit WindowListFails(Accessibility& inner) : inner_(inner) {}
    // Off at first, so the press is recognized normally. A test turns it on after the click, which
    // makes only the later reading of the window list fail.
    bool failing = false;

    AXElement createApplication(Pid pid) override { return inner_.createApplication(pid); }
    AXElement createSystemWide() override { return inner_.createSystemWide(); }
    AXAttributeResult copyAttributeValue(const AXElement& element, const QString& attribute) override {
        if (failing && attribute == QStringLiteral("AXWindows"))
            return {AXError::cannotComplete, std::nullopt};
        return inner_.copyAttributeValue(element, attribute);
    }
    AXError setAttributeValue(const AXElement& element, const QString& attribute,
                              const AXValue& value) override {
        return inner_.setAttributeValue(element, attribute, value);
    }
    AXElementResult copyElementAtPosition(const AXElement& element, float x, float y) override {
        return inner_.copyElementAtPosition(element, x, y);
    }
    std::optional<Pid> getPid(const AXElement& element) override { return inner_.getPid(element); }
    AXError performAction(const AXElement& element, const QString& action) override {
        return inner_.performAction(element, action);
    }
    AXError setMessagingTimeout(const AXElement& element, float seconds) override {
        return inner_.setMessagingTimeout(element, seconds);
    }
    bool isProcessTrusted() override { return inner_.isProcessTrusted(); }
    bool isProcessTrustedWithOptions(bool prompt) override {
        return inner_.isProcessTrustedWithOptions(prompt);
    }

private:
    // Held by reference, so the wrapped object must outlive this one; the fixture declares
    // platform before the wrapper for that reason.
    Accessibility& inner_;
};

// A started module on a desktop with one application and its window, in virtual time.
class AutoQuitModuleTest : public ::testing::Test {
protected:
    // Builds the desktop before the module starts. The window's corner is at (100, 100) and its
    // close button is hit 14 points in from both edges, hence (114, 114); other tests derive their
    // click points from their window's corner the same way.
    AutoQuitModuleTest() {
        desktop.addScreen({Rect(0, 0, 1440, 900), Rect(0, 60, 1440, 815), 1, 0});
        desktop.addApp({.pid = 501,
                        .bundleIdentifier = QStringLiteral("com.example.editor"),
                        .name = QStringLiteral("Editor")});
        desktop.addWindow({.id = QStringLiteral("w1"), .pid = 501, .frame = Rect(100, 100, 600, 400)});
        desktop.setFront(501);
        // Set before start(), so the line the module logs on starting is collected too. Tests that
        // need an empty log clear it first.
        Log::setObserver([this](const QString& line) { log.append(line); });
        // The module's accessibility is the wrapper, which passes everything on unless told to fail.
        module = std::make_unique<AutoQuitModule>(
            Platform{platform, accessibility, platform.eventTaps, platform.workspace, platform.application,
                     platform.screens, platform.sounds, platform.screenCapture, platform.windowList,
                     platform.displayCapture, platform.pasteboard, platform.scheduler, platform.statusBar,
                     platform.hostStatistics, platform.availability});
        module->start();
    }
    ~AutoQuitModuleTest() override {
        // The module goes first, while the desktop, the clock and the log list it may still use
        // are alive. Left to the members' own order, the list would be destroyed before the
        // module, since it is declared last. The observer captures this and is removed for the
        // same reason.
        module.reset();
        Log::setObserver({});
    }

    // The close button of w1.
    static constexpr Point closeButton{114, 114};

    TestHost host;
    // Bound to the host's store, so a value set through it reaches the store.
    AutoQuitSettings settings{*host.defaults};
    VirtualScheduler clock;
    // The desktop runs on the virtual clock, so the clock is declared first and is destroyed after
    // it.
    sim::Desktop desktop{clock};
    Platform platform = desktop.platform(host.services());
    // Every accessibility call of the module goes through this to the desktop.
    WindowListFails accessibility{platform.accessibility};
    std::unique_ptr<AutoQuitModule> module;
    QStringList log;
};

TEST_F(AutoQuitModuleTest, StartsOnceWithItsLine) {
    // The fixture has already started the module. A second start must leave it active and add no
    // second line.
    module->start();
    EXPECT_TRUE(module->isActive());
    EXPECT_EQ(log, QStringList{"Автозакрытие: перехват запущен"});
}

TEST_F(AutoQuitModuleTest, RefusedTapLogsTheFailureLine) {
    desktop.setTrust(false);
    // Trust is withdrawn before this second module starts, so its tap is refused. The fixture's
    // own module had started earlier, which is why only the last log line is compared.
    AutoQuitModule refused(platform);
    refused.start();
    EXPECT_FALSE(refused.isActive());
    EXPECT_EQ(log.last(), "Автозакрытие: НЕ удалось создать перехват");
}

TEST_F(AutoQuitModuleTest, DisabledTapIsEnabledAgainSilently) {
    // Drops the starting line, so an empty log afterwards means the tap came back without a
    // message. The click then proves that events are really arriving again.
    log.clear();
    desktop.disableTaps(EventType::tapDisabledByTimeout);
    EXPECT_TRUE(log.isEmpty());
    desktop.click(closeButton);
    EXPECT_TRUE(log.contains("Автозакрытие: нажата красная кнопка в Editor"));
}

TEST_F(AutoQuitModuleTest, PressOnTheCloseButtonArmsAndTheReleaseConsumes) {
    desktop.press(closeButton);
    EXPECT_EQ(module->pendingPid(), std::optional<Pid>(501));
    desktop.release();
    EXPECT_EQ(module->pendingPid(), std::nullopt);
    // The release only schedules the check: the application is still running here and quits once
    // checkDelay has passed.
    EXPECT_TRUE(desktop.isRunning(501));
    clock.advance(AutoQuitModule::checkDelay);
    EXPECT_FALSE(desktop.isRunning(501));
    // The module must put a half-second messaging timeout on the application's element, so that an
    // application that does not answer cannot hold it up for long.
    EXPECT_FLOAT_EQ(desktop.messagingTimeout(platform.accessibility.createApplication(501)), 0.5f);
}

TEST_F(AutoQuitModuleTest, AnyOtherPressDisarms) {
    desktop.press(closeButton);
    ASSERT_TRUE(module->pendingPid());
    // Inside the same window but away from the button, so it is the place of the press, not a
    // change of application, that disarms.
    desktop.press({400, 300});
    EXPECT_EQ(module->pendingPid(), std::nullopt);
    desktop.release();
    clock.advance(1);
    EXPECT_TRUE(desktop.isRunning(501));
}

TEST_F(AutoQuitModuleTest, PressesElsewhereArmNothingAndLogNothing) {
    log.clear();
    // In turn: the title bar at the button's height, 20 points to the right of the button, the
    // window's body, and the empty desktop, as w1 ends at (700, 500).
    for (const Point at : {Point{400, 114}, Point{134, 114}, Point{400, 300}, Point{1200, 800}}) {
        desktop.click(at);
        EXPECT_EQ(module->pendingPid(), std::nullopt);
    }
    clock.advance(1);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(AutoQuitModuleTest, AnApplicationWithoutIdentifierIsTreatedAsExcluded) {
    desktop.addApp({.pid = 600, .name = QStringLiteral("Bare")});
    desktop.addWindow({.id = QStringLiteral("b1"), .pid = 600, .frame = Rect(800, 100, 400, 300)});
    desktop.click({814, 114});
    EXPECT_TRUE(log.contains("Автозакрытие: Bare в исключениях — не трогаю"));
    // The exclusion is decided on the press, before anything is scheduled, so no pid is left
    // waiting.
    EXPECT_EQ(module->pendingPid(), std::nullopt);
}

TEST_F(AutoQuitModuleTest, ApplicationsWithoutANameAreCalledQuestionMark) {
    desktop.addApp({.pid = 600, .bundleIdentifier = QStringLiteral("com.example.anon")});
    desktop.addWindow({.id = QStringLiteral("b1"), .pid = 600, .frame = Rect(800, 100, 400, 300)});
    desktop.click({814, 114});
    clock.advance(AutoQuitModule::checkDelay);
    EXPECT_TRUE(log.contains("Автозакрытие: нажата красная кнопка в ?"));
    EXPECT_TRUE(log.contains("Автозакрытие: последнее окно ? закрыто — завершаю"));
}

TEST_F(AutoQuitModuleTest, UnreadableWindowListLeavesTheApplicationAlone) {
    desktop.click(closeButton);
    // Set after the click: the button was recognized and the window closed, but the check gets
    // cannotComplete. An error must not be taken for an empty list, which would quit the
    // application.
    accessibility.failing = true;
    clock.advance(AutoQuitModule::checkDelay);
    EXPECT_TRUE(log.contains("Автозакрытие: не удалось узнать окна Editor, не трогаю"));
    EXPECT_TRUE(desktop.isRunning(501));
    EXPECT_FALSE(desktop.quitRequested(501));
}

struct ExclusionRow {
    const char* name;
    QString bundleIdentifier;
    QStringList userList;
    bool excluded;
};

// GoogleTest finds this overload for parameter values and shows the row's name in place of a dump
// of its bytes.
void PrintTo(const ExclusionRow& row, std::ostream* out) {
    *out << row.name;
}

// Adds a parameter to the existing fixture, so each row gets a fresh desktop and a started module.
class Exclusions : public AutoQuitModuleTest, public ::testing::WithParamInterface<ExclusionRow> {};

TEST_P(Exclusions, CoverTheFixedSetAndTheUsersList) {
    // The list is set after the module has started, so isExcluded has to use the current list and
    // not one remembered from the start.
    settings.exclusions.set(GetParam().userList);
    EXPECT_EQ(module->isExcluded(GetParam().bundleIdentifier), GetParam().excluded);
}

// The first two rows have an empty user list, so only the fixed set can exclude them. The last
// differs from the listed identifier in case alone and must not match.
INSTANTIATE_TEST_SUITE_P(
    AutoQuitModuleTest, Exclusions,
    ::testing::Values(ExclusionRow{"fileManager", "com.apple.finder", {}, true},
                      ExclusionRow{"thisApplication", "app.velmora", {}, true},
                      ExclusionRow{
                          "onTheUsersList", "com.example.a", {"com.example.b", "com.example.a"}, true},
                      ExclusionRow{"notListed", "com.example.c", {"com.example.a"}, false},
                      ExclusionRow{"caseMatters", "COM.EXAMPLE.A", {"com.example.a"}, false}),
    [](const ::testing::TestParamInfo<ExclusionRow>& row) { return std::string(row.param.name); });

TEST_F(AutoQuitModuleTest, NoIdentifierCountsAsExcluded) {
    EXPECT_TRUE(module->isExcluded(std::nullopt));
}

TEST_F(AutoQuitModuleTest, TheEventsReachTheWindowUnchanged) {
    desktop.click(closeButton);
    EXPECT_FALSE(desktop.windowExists(QStringLiteral("w1")));
    // The window closed through the user's own click; the module only listens and must not post
    // events of its own.
    EXPECT_TRUE(desktop.posted().empty());
}

TEST_F(AutoQuitModuleTest, AModuleGoneBeforeTheCheckIsNotCalledBack) {
    desktop.click(closeButton);
    // The click has closed the last window and scheduled the check. If the pending call outlived
    // the module, advancing the clock would run it on a destroyed object.
    module.reset();
    clock.advance(1);
    EXPECT_TRUE(desktop.isRunning(501));
    EXPECT_FALSE(log.join('\n').contains("завершаю"));
}

// The desktop's own file manager is never quit, whatever identifier it has there.
TEST_F(AutoQuitModuleTest, TheDesktopsFileManagerIsNeverQuit) {
    desktop.addApp({.pid = 601,
                    .bundleIdentifier = QStringLiteral("org.example.Files.desktop"),
                    .name = QStringLiteral("Files")});
    desktop.addWindow({.id = QStringLiteral("f1"), .pid = 601, .frame = Rect(700, 100, 600, 400)});
    desktop.setFront(601);
    LinuxWorkspace onLinux(platform.workspace);
    const Platform linuxDesktop = withWorkspace(platform, onLinux);
    // The new module is built before the assignment destroys the old one, and it is started only
    // after that, so two started modules never answer the same click.
    module = std::make_unique<AutoQuitModule>(linuxDesktop);
    module->start();
    // This identifier is neither in the fixed set nor on the user's list, so the exclusion has to
    // come from the workspace that was swapped in.
    EXPECT_TRUE(module->isExcluded(QStringLiteral("org.example.Files.desktop")));
    desktop.click({714, 114});
    clock.advance(1);
    EXPECT_TRUE(desktop.isRunning(601));
    EXPECT_TRUE(log.contains("Автозакрытие: Files в исключениях — не трогаю"));
}

} // namespace
