/*
 * Drives the screenshot module from a key press or a direct capture call to the image that reaches
 * the editor, on a simulated desktop in virtual time. A request checks the screen recording
 * permission, waits out its delay, takes the screen under the pointer and hands image, screen and
 * window frames to the recording editor. Tests advance the clock to let this happen, and read
 * failures from the log and the alerts. Whatever has to hold at the start must be set before the
 * first call of module(), which starts the module.
 */
#include "modules/screenshots/ScreenshotModule.h"
#include "core/Localization.h"
#include "platform/PixelImageQt.h"
#include "tests/modules/screenshots/ScreenshotFixture.h"
#include "tests/support/PlatformVariants.h"

#include <memory>

namespace {

using Mode = ScreenshotModule::Mode;

constexpr std::uint64_t ctrlShift = EventFlags::control | EventFlags::shift;
constexpr Pid editorApp = 501;

// One 1440 × 900 Retina screen with an application in front; the module is started.
class ScreenshotModuleTest : public ScreenshotFixture {
protected:
    ScreenshotModuleTest() {
        // At scale 2.0 this screen gives 1440 · 2 = 2880 by 900 · 2 = 1800 pixels, the size the
        // log lines and images are checked against.
        desktop.addScreen({Rect{0, 0, 1440, 900}, Rect{0, 60, 1440, 815}, 2.0, 0});
        desktop.addApp({.pid = editorApp,
                        .bundleIdentifier = QStringLiteral("com.example.editor"),
                        .name = QStringLiteral("Editor")});
        desktop.addWindow({.id = QStringLiteral("w1"), .pid = editorApp, .frame = {200, 200, 600, 400}});
        desktop.setFront(editorApp);
        desktop.move({300, 300});
    }

    // Builds and starts the module on first use, not in the constructor, so a test can first
    // change permissions or settings. Later calls return the same object.
    ScreenshotModule& module() {
        if (!module_) {
            module_ = std::make_unique<ScreenshotModule>(desktop.platform(host.services()), alerts);
            module_->setEditor(&editor);
            module_->start();
        }
        return *module_;
    }

    int captures() { return desktop.displayCapture().captureCount(); }
    int keysReceived() const { return desktop.receivedKeyDowns(editorApp); }

    std::unique_ptr<ScreenshotModule> module_;
};

TEST_F(ScreenshotModuleTest, startLogsTheScreenRecordingPermission) {
    desktop.setScreenRecording(false);
    module();
    // module() has already started it, so this is a second start. It must add neither a log line
    // nor another key tap.
    module().start();
    EXPECT_EQ(log, QStringList{QStringLiteral("Скриншоты: горячие клавиши запущены, запись экрана=false")});
    EXPECT_EQ(desktop.tapCount(), 1);
}

TEST_F(ScreenshotModuleTest, aRefusedTapLogsOnceAndTheMenuStillCaptures) {
    // Trust has to go before module() is first called, as the tap is requested during start.
    desktop.setTrust(false);
    module();
    EXPECT_EQ(log, QStringList{QStringLiteral("Скриншоты: НЕ удалось создать перехват клавиш")});
    EXPECT_FALSE(module().isActive());
    // Only the shortcuts depend on the tap; a direct capture goes through without it.
    module().capture(Mode::screen, 0.25);
    clock.advance(0.25);
    EXPECT_EQ(editor.shown.size(), 1u);
}

TEST_F(ScreenshotModuleTest, aCaptureLogsThePixelSizeAndHandsTheScreenOver) {
    desktop.displayCapture().setContent({0xFF336699, 0});
    desktop.addWindow({.id = QStringLiteral("w2"), .pid = editorApp, .frame = {10, 30, 300, 200}});
    module().capture(Mode::screen, 0);
    clock.advance(0);
    EXPECT_TRUE(log.contains(QStringLiteral("Скриншоты: Снимок всего экрана, экран 2880×1800")));
    ASSERT_EQ(editor.shown.size(), 1u);
    const auto& shown = editor.shown.front();
    EXPECT_EQ(shown.image.size(), QSize(2880, 1800));
    EXPECT_EQ(shown.image.pixel(100, 100), 0xFF336699);
    EXPECT_EQ(shown.screen.displayID, 1u);
    EXPECT_TRUE(shown.fullScreen);
    // The window added last comes first. This screen begins at the origin, so the frames arrive
    // unchanged.
    EXPECT_EQ(shown.windows, (std::vector<Rect>{{10, 30, 300, 200}, {200, 200, 600, 400}}));
    EXPECT_FALSE(module().busy());
}

TEST_F(ScreenshotModuleTest, theDelayPassesBeforeTheScreenIsTaken) {
    module().capture(Mode::area, 0.25);
    EXPECT_TRUE(module().busy());
    // 0.24 seconds fall just short of the 0.25 delay; the next 0.01 completes it. The module
    // counts as busy through the wait, not only during the capture.
    clock.advance(0.24);
    EXPECT_EQ(captures(), 0);
    EXPECT_TRUE(module().busy());
    clock.advance(0.01);
    EXPECT_EQ(captures(), 1);
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_FALSE(editor.shown.front().fullScreen);
    EXPECT_TRUE(log.contains(QStringLiteral("Скриншоты: Снимок области или окна, экран 2880×1800")));
}

TEST_F(ScreenshotModuleTest, aHeldShortcutStartsExactlyOneCapture) {
    module();
    desktop.key(18, ctrlShift, 5);
    clock.advance(1);
    EXPECT_EQ(captures(), 1);
    EXPECT_EQ(editor.shown.size(), 1u);
    // The repeats of a held key are swallowed along with the first press, otherwise the
    // application in front would receive them.
    EXPECT_EQ(keysReceived(), 0);
}

TEST_F(ScreenshotModuleTest, aShortcutDuringACaptureIsSwallowedAndIgnored) {
    module().capture(Mode::screen, 0.25);
    // Pressed while the delay of the first request still runs. The key is kept from the
    // application but does not queue a second capture.
    desktop.key(18, ctrlShift);
    clock.advance(0.1);
    EXPECT_TRUE(module().busy());
    EXPECT_EQ(keysReceived(), 0);
    clock.advance(1);
    EXPECT_EQ(captures(), 1);
    ASSERT_EQ(editor.shown.size(), 1u);
    // The full screen request came first, and the shortcut did not change its mode.
    EXPECT_TRUE(editor.shown.front().fullScreen);
}

TEST_F(ScreenshotModuleTest, anExtraModifierReachesTheApplicationAndCapsLockDoesNot) {
    module();
    // One modifier too many is no match, so the press goes on to the application.
    desktop.key(18, ctrlShift | EventFlags::alternate);
    clock.advance(1);
    EXPECT_EQ(keysReceived(), 1);
    EXPECT_EQ(captures(), 0);
    // Caps Lock is left out of the comparison: the count of received keys stays at 1 and a capture
    // starts.
    desktop.key(18, ctrlShift | EventFlags::alphaShift);
    clock.advance(1);
    EXPECT_EQ(keysReceived(), 1);
    EXPECT_EQ(captures(), 1);
}

TEST_F(ScreenshotModuleTest, switchedOffTheShortcutsReachApplicationsButTheMenuCaptures) {
    settings.enabled.set(false);
    module();
    desktop.key(18, ctrlShift);
    desktop.key(19, ctrlShift);
    clock.advance(1);
    // With the switch off both presses pass through, and only the direct call below captures.
    EXPECT_EQ(keysReceived(), 2);
    EXPECT_EQ(captures(), 0);
    module().capture(Mode::area, 0.25);
    clock.advance(0.25);
    EXPECT_EQ(captures(), 1);
}

TEST_F(ScreenshotModuleTest, theSwitchIsReadAtEveryKey) {
    module();
    // The same key is pressed on either side of the switch, with no restart between. The first
    // press reaches the application, the second is taken, which gives one of each.
    settings.enabled.set(false);
    desktop.key(19, ctrlShift);
    settings.enabled.set(true);
    desktop.key(19, ctrlShift);
    clock.advance(1);
    EXPECT_EQ(keysReceived(), 1);
    EXPECT_EQ(captures(), 1);
}

TEST_F(ScreenshotModuleTest, bothModesOnOneShortcutCaptureTheArea) {
    // Key 19 with these modifiers already belongs to the full screen mode by default, so now both
    // modes match and the area has to win.
    settings.setKey(HotKey{19, ctrlShift, QStringLiteral("2")}, Mode::area);
    module();
    desktop.key(19, ctrlShift);
    clock.advance(1);
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_FALSE(editor.shown.front().fullScreen);
}

TEST_F(ScreenshotModuleTest, aChangedShortcutAppliesAtTheNextKey) {
    module();
    settings.setKey(HotKey{1, HotKey::command | HotKey::shift, QStringLiteral("S")}, Mode::screen);
    // The former shortcut of the mode is released at once and counts as the one key the
    // application receives.
    desktop.key(19, ctrlShift);
    desktop.key(1, EventFlags::command | EventFlags::shift);
    clock.advance(1);
    EXPECT_EQ(keysReceived(), 1);
    ASSERT_EQ(editor.shown.size(), 1u);
    EXPECT_TRUE(editor.shown.front().fullScreen);
}

TEST_F(ScreenshotModuleTest, whileAShortcutIsRecordedEveryKeyPasses) {
    module();
    module().setRecordingShortcut(true);
    desktop.key(18, ctrlShift);
    // Recording ends before the clock moves, so a press that was merely put off would show up
    // below as a capture.
    module().setRecordingShortcut(false);
    clock.advance(1);
    EXPECT_EQ(keysReceived(), 1);
    EXPECT_EQ(captures(), 0);
}

TEST_F(ScreenshotModuleTest, aDisabledTapIsEnabledAgainWithoutALogLine) {
    module();
    // Drops the line written at start, leaving only what the disabled tap causes.
    log.clear();
    desktop.disableTaps(EventType::tapDisabledByTimeout);
    desktop.key(18, ctrlShift);
    clock.advance(1);
    EXPECT_EQ(captures(), 1);
    // The lines are joined because contains() on a string list compares whole entries, and here a
    // part of a line is sought.
    EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("отключила")));
}

TEST_F(ScreenshotModuleTest, aMissingPermissionLogsAsksAndAlertsAndCapturesNothing) {
    desktop.setScreenRecording(false);
    // Index 0 is the first button, the one that opens the settings; the URL checked below depends
    // on it.
    alerts.answer = 0;
    module().capture(Mode::area, 0.25);
    clock.advance(1);
    EXPECT_TRUE(log.contains(QStringLiteral("Скриншоты: нет доступа к записи экрана")));
    // The system's own permission request is made once, besides the module's alert.
    EXPECT_EQ(desktop.screenCaptureRequests(), 1);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown.front().message, QStringLiteral("Нужен доступ к записи экрана"));
    EXPECT_EQ(alerts.shown.front().informativeText,
              QStringLiteral("Включите Velmora в «Конфиденциальность и безопасность → Запись экрана», затем "
                             "перезапустите Velmora."));
    EXPECT_EQ(alerts.shown.front().buttons,
              (QStringList{QStringLiteral("Открыть настройки"), QStringLiteral("Позже")}));
    ASSERT_EQ(desktop.openedURLs().size(), 1u);
    EXPECT_EQ(
        desktop.openedURLs().front().toString(),
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture"));
    EXPECT_EQ(captures(), 0);
    EXPECT_TRUE(editor.shown.empty());
    // A refused request also ends the busy state, or the next one would be ignored.
    EXPECT_FALSE(module().busy());
}

TEST_F(ScreenshotModuleTest, laterLeavesTheSettingsClosedAndTheAlertSpeaksTheLanguage) {
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    desktop.setScreenRecording(false);
    module().capture(Mode::area, 0);
    // The alert is there without the clock advancing: the permission is checked inside the capture
    // call, not after the delay. The default answer 1 stands for the second button, "Later".
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown.front().message, QStringLiteral("Screen Recording permission needed"));
    EXPECT_EQ(alerts.shown.front().buttons,
              (QStringList{QStringLiteral("Open Settings"), QStringLiteral("Later")}));
    EXPECT_TRUE(desktop.openedURLs().empty());
}

// A Wayland session reports no capture access: the request takes the permission path, and the
// alert says why and offers no settings that could not help.
TEST_F(ScreenshotModuleTest, underWaylandACaptureTakesThePermissionPathAndSaysWhy) {
    const DesktopAvailability wayland = nothingAvailable(UnavailableReason::waylandSession);
    const Platform session = withAvailability(desktop.platform(host.services()), wayland);
    desktop.setScreenRecording(false);
    // Built here instead of through module(), because the limits have to be in the platform it is
    // given. It is not started, which a direct capture does not need.
    ScreenshotModule waylandModule(session, alerts);
    waylandModule.setEditor(&editor);
    waylandModule.capture(Mode::area, 0.25);
    clock.advance(1);
    EXPECT_TRUE(log.contains(QStringLiteral("Скриншоты: нет доступа к записи экрана")));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown.front().message, QStringLiteral("Нужен доступ к записи экрана"));
    EXPECT_TRUE(alerts.shown.front().informativeText.startsWith(QStringLiteral("В сеансе Wayland")));
    // The single button leaves no way to the settings, so no URL may be opened whatever the
    // answer.
    EXPECT_EQ(alerts.shown.front().buttons, QStringList{QStringLiteral("Понятно")});
    EXPECT_TRUE(desktop.openedURLs().empty());
    EXPECT_EQ(captures(), 0);
    EXPECT_TRUE(editor.shown.empty());
}

TEST_F(ScreenshotModuleTest, twoScreensCaptureTheOneUnderThePointer) {
    // A 1920 × 1080 screen to the right, its top 180 points above the primary's.
    desktop.addScreen({Rect{1440, 0, 1920, 1080}, Rect{1440, 0, 1920, 1080}, 1.0, 0});
    // Window frames count down from the primary's top, where this screen begins at 900 − 1080 =
    // −180. Relative to it the window lies at 1500 − 1440 = 60 and −100 + 180 = 80, as expected
    // below. The window at 200, 200 lies on the other screen and is left out.
    desktop.addWindow({.id = QStringLiteral("w3"), .pid = editorApp, .frame = {1500, -100, 400, 300}});
    desktop.move({2000, 500});
    module().capture(Mode::area, 0);
    clock.advance(0);
    ASSERT_EQ(editor.shown.size(), 1u);
    const auto& shown = editor.shown.front();
    EXPECT_EQ(shown.screen.displayID, 2u);
    EXPECT_EQ(shown.image.size(), QSize(1920, 1080));
    EXPECT_EQ(shown.windows, (std::vector<Rect>{{60, 80, 400, 300}}));
    EXPECT_TRUE(log.contains(QStringLiteral("Скриншоты: Снимок области или окна, экран 1920×1080")));
}

TEST_F(ScreenshotModuleTest, aCheckerboardArrivesPixelForPixel) {
    // A checkerboard with 3-pixel squares. Pixels 2, 2 and 3, 0 sit on either side of an edge, so
    // scaling or a shift by one pixel would be noticed.
    desktop.displayCapture().setContent({0, 3});
    module().capture(Mode::screen, 0);
    clock.advance(0);
    ASSERT_EQ(editor.shown.size(), 1u);
    const QImage& image = editor.shown.front().image;
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000);
    EXPECT_EQ(image.pixel(2, 2), 0xFF000000);
    EXPECT_EQ(image.pixel(3, 0), 0xFFFFFFFF);
    EXPECT_EQ(image.pixel(3, 3), 0xFF000000);
}

TEST_F(ScreenshotModuleTest, anOldSystemFailsWithTheTextInTheActiveLanguage) {
    desktop.displayCapture().setImageCaptureAvailable(false);
    module().capture(Mode::screen, 0);
    // Switched after the request but before it is carried out: the description follows the
    // language at the time of the failure, while the log prefix stays as it is.
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    clock.advance(0);
    EXPECT_TRUE(
        log.contains(QStringLiteral("Скриншоты: не удалось снять экран: Requires macOS 14 or later")));
    EXPECT_TRUE(editor.shown.empty());
    EXPECT_FALSE(module().busy());
}

TEST_F(ScreenshotModuleTest, aDisplayMissingFromTheShareableContentIsNotFound) {
    // The only screen has ID 1, which this list lacks. The lookup fails before an image is asked
    // for, so the capture count stays at 0.
    desktop.displayCapture().setShareableDisplays(std::vector<std::uint32_t>{7});
    module().capture(Mode::screen, 0);
    clock.advance(0);
    EXPECT_TRUE(log.contains(QStringLiteral("Скриншоты: не удалось снять экран: Экран не найден")));
    EXPECT_EQ(captures(), 0);
    EXPECT_FALSE(module().busy());
}

TEST_F(ScreenshotModuleTest, aFailureDescribedInAnInterfaceTextReadsInTheInterfaceLanguage) {
    // This description is itself an interface text and is therefore translated. One that is not,
    // as in the next test, is passed on word for word.
    desktop.displayCapture().setShareableFailure(QStringLiteral("Не удалось снять экран"));
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    module().capture(Mode::area, 0);
    clock.advance(0);
    EXPECT_TRUE(
        log.contains(QStringLiteral("Скриншоты: не удалось снять экран: The screen could not be captured")));
}

TEST_F(ScreenshotModuleTest, aFailureOfTheShareableContentPassesOnItsDescription) {
    desktop.displayCapture().setShareableFailure(QStringLiteral("The user declined TCCs"));
    module().capture(Mode::area, 0);
    clock.advance(0);
    EXPECT_TRUE(log.contains(QStringLiteral("Скриншоты: не удалось снять экран: The user declined TCCs")));
    EXPECT_TRUE(editor.shown.empty());
}

TEST_F(ScreenshotModuleTest, theImageIsAskedAtTheIntegerPartOfThePixelSize) {
    // 1000.5 · 1.5 = 1500.75 and 700.7 · 1.5 = 1051.05; the fractions are cut off, not rounded,
    // giving 1500 by 1051.
    desktop.addScreen({Rect{1440, 0, 1000.5, 700.7}, Rect{1440, 0, 1000.5, 700.7}, 1.5, 0});
    desktop.move({1500, 400});
    module().capture(Mode::area, 0);
    clock.advance(0);
    const auto& requests = desktop.displayCapture().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().displayID, 2u);
    EXPECT_EQ(requests.front().width, 1500);
    EXPECT_EQ(requests.front().height, 1051);
}

TEST(ScreenshotModuleNoScreen, endsSilentlyWithoutAScreen) {
    TestHost host;
    VirtualScheduler clock;
    sim::Desktop desktop(clock);
    RecordingAlerts alerts;
    scenario::RecordingEditor editor;
    ScreenshotModule module(desktop.platform(host.services()), alerts);
    module.setEditor(&editor);
    module.capture(Mode::area, 0);
    // Even with no delay and no screen the request ends only once the clock runs, so it is still
    // busy here.
    EXPECT_TRUE(module.busy());
    clock.advance(1);
    EXPECT_FALSE(module.busy());
    EXPECT_TRUE(editor.shown.empty());
    EXPECT_EQ(desktop.displayCapture().captureCount(), 0);
}

TEST(ScreenshotModuleLifetime, aModuleGoneBeforeItsCaptureEndsIsNotCalledBack) {
    TestHost host;
    VirtualScheduler clock;
    sim::Desktop desktop(clock);
    desktop.addScreen({Rect{0, 0, 800, 600}, Rect{0, 0, 800, 600}, 1.0, 0});
    RecordingAlerts alerts;
    scenario::RecordingEditor editor;
    auto module = std::make_unique<ScreenshotModule>(desktop.platform(host.services()), alerts);
    module->setEditor(&editor);
    module->capture(Mode::area, 0.25);
    // The delayed step is still waiting in the clock when its module goes. Running it must neither
    // touch the destroyed module nor reach the editor.
    module.reset();
    clock.advance(1);
    EXPECT_TRUE(editor.shown.empty());
}

} // namespace
