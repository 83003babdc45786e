/*
 * Drives the screenshots page through its real widgets and checks what arrives in the settings,
 * the module, the log and the simulated desktop. A test opens the page, clicks a button or sends a
 * key press, and reads the outcome straight away, because these calls are synchronous; where time
 * matters it advances the virtual clock. The page, the module and the test's own settings object
 * meet in one defaults store, so a change made on one side shows on the other. Tests that need a
 * denied permission set it before the page is opened.
 */
#include "modules/screenshots/page/ScreenshotPage.h"
#include "core/Log.h"
#include "modules/screenshots/ScreenshotModule.h"
#include "modules/screenshots/page/KeyRecorder.h"
#include "platform/Alerts.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/support/PlatformVariants.h"
#include "tests/support/Readability.h"
#include "tests/support/TestHost.h"
#include "ui/AvailabilityBanner.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Mode = ScreenshotModule::Mode;

class NoAlerts final : public Alerts {
public:
    // Answers at once, so no test can block on a modal dialog.
    int runModal(const AlertRequest&) override { return 1; }
};

// The screenshots page on a simulated desktop in virtual time, with the log lines and the folders
// the chooser was asked for.
class ScreenshotPageTest : public ::testing::Test {
protected:
    // The observer is in place before a test body runs, so the log also holds what the page writes
    // while it is being built.
    ScreenshotPageTest() {
        Log::setObserver([this](const QString& line) { log.append(line); });
        desktop.addScreen({Rect{0, 0, 1440, 900}, Rect{0, 60, 1440, 815}, 2.0, 1});
    }
    ~ScreenshotPageTest() override {
        // The page goes first, while the members its chooser callback refers to still exist:
        // askedFrom and chosen are declared after page and would otherwise be destroyed before it.
        // The observer is removed next because it captures this and appends to log, the first
        // member to be destroyed.
        page.reset();
        Log::setObserver({});
    }

    ScreenshotPage& open() {
        // The chooser stands in for a folder dialog: it notes the folder it was told to start from
        // and returns whatever the test put in chosen. An empty chosen plays the part of a
        // cancelled dialog.
        page = std::make_unique<ScreenshotPage>(module, platform, [this](QWidget*, const QString& start) {
            askedFrom.append(start);
            return chosen;
        });
        page->resize(700, 900);
        page->show();
        return *page;
    }

    // The page keeps its recorders in a fixed order, area at index 0 and screen at index 1. The
    // capture buttons and mode rows are also reached by index below.
    KeyRecorder& recorder(Mode mode) const { return *page->recorders()[mode == Mode::area ? 0 : 1]; }

    // A key press in one of the application's windows, as the window system delivers it.
    static void press(KeyRecorder& recorder, int key, Qt::KeyboardModifiers modifiers) {
        // sendEvent delivers before it returns and does not take ownership, so the event can live
        // on the stack and the tests can check the result on the next line. The receiver is the
        // recorder's button, and no key release follows.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(recorder.button(), &event);
    }

    TestHost host;
    // Declaration order matters from here on: settings needs the host, desktop needs the clock,
    // platform needs desktop and host, and module needs platform and alerts. Moving one above what
    // it is built from would use an object before its construction.
    ScreenshotSettings settings{*host.defaults, host.home()};
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    Platform platform = desktop.platform(host.services());
    NoAlerts alerts;
    ScreenshotModule module{platform, alerts};
    std::unique_ptr<ScreenshotPage> page;
    std::optional<QString> chosen;
    QStringList askedFrom;
    QStringList log;
};

// Follows one recording from the click to the stored value. The click puts both the recorder and
// the module into the recording state, and an accepted press ends it in both. The button then
// names the keys in Linux style, while the log line uses the Mac symbols for the same shortcut.
TEST_F(ScreenshotPageTest, recordingControlOptionSStoresTheShortcutAndShowsIt) {
    open();
    KeyRecorder& area = recorder(Mode::area);
    area.button()->click();
    EXPECT_TRUE(area.isRecording());
    EXPECT_TRUE(module.isRecordingShortcut());
    EXPECT_EQ(area.button()->text(), QStringLiteral("Нажмите сочетание…"));
    press(area, Qt::Key_S, Qt::MetaModifier | Qt::AltModifier);
    // S has code 1, and Meta with Alt gives 0x40000 | 0x80000 = 0xC0000.
    const HotKey expected{1, 0xC0000, QStringLiteral("S")};
    EXPECT_EQ(settings.key(Mode::area), expected);
    EXPECT_FALSE(area.isRecording());
    EXPECT_FALSE(module.isRecordingShortcut());
    EXPECT_EQ(area.button()->text(), QStringLiteral("Super+Alt+S"));
    EXPECT_TRUE(
        log.contains(QStringLiteral("Скриншоты: новое сочетание для «Снимок области или окна» — ⌃⌥S")));
}

// Ctrl+Alt+S on a Linux keyboard arrives as Qt's Control and Alt: stored as ⌘⌥S and shown as pressed.
TEST_F(ScreenshotPageTest, theRecorderShowsThePressedKeysUnderTheirLinuxNames) {
    open();
    KeyRecorder& area = recorder(Mode::area);
    area.button()->click();
    press(area, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(settings.key(Mode::area), (HotKey{1, HotKey::command | HotKey::option, QStringLiteral("S")}));
    EXPECT_EQ(area.button()->text(), QStringLiteral("Ctrl+Alt+S"));
    // The other recorder was not touched and still shows its default. Super is the name given to
    // Qt's Meta, just as Ctrl above is the name for the command bit.
    EXPECT_EQ(recorder(Mode::screen).button()->text(), QStringLiteral("Super+Shift+2"));
}

struct RejectedRow {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
};

// The fixture is a plain one, so the parameter comes in through WithParamInterface rather than
// TestWithParam.
class RecorderRejects : public ScreenshotPageTest, public ::testing::WithParamInterface<RejectedRow> {};

// A refused press costs one beep and leaves the recording running, so the user can try again
// without another click. The setting still reads as the default.
TEST_P(RecorderRejects, beepsAndKeepsRecording) {
    open();
    KeyRecorder& area = recorder(Mode::area);
    area.button()->click();
    press(area, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_TRUE(area.isRecording());
    // Mode::area is wrapped in a Mode because defaultKey() is called on a Mode object.
    EXPECT_EQ(settings.key(Mode::area), Mode(Mode::area).defaultKey());
}

// Shift does not count as a sufficient modifier, not even with a function key: Shift+F5 is refused
// here, while Ctrl+F5 is accepted in a later test.
INSTANTIATE_TEST_SUITE_P(Rows, RecorderRejects,
                         ::testing::Values(RejectedRow{"shiftF5", Qt::Key_F5, Qt::ShiftModifier},
                                           RejectedRow{"plainA", Qt::Key_A, Qt::NoModifier},
                                           RejectedRow{"shiftCapsA", Qt::Key_A, Qt::ShiftModifier}),
                         [](const auto& row) { return std::string(row.param.name); });

// Separates two presses that store nothing. A modifier on its own is ignored without a beep, since
// it is normally the first half of a combination, and Escape without modifiers ends the recording.
TEST_F(ScreenshotPageTest, escapeStopsRecordingAndAModifierAloneIsNoKey) {
    open();
    KeyRecorder& area = recorder(Mode::area);
    area.button()->click();
    press(area, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(area.isRecording());
    EXPECT_EQ(desktop.beeps(), 0);
    press(area, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(area.isRecording());
    EXPECT_FALSE(module.isRecordingShortcut());
    // Asks the store directly, because settings.key() would return the default shortcut whether or
    // not something had been written.
    EXPECT_FALSE(host.defaults->hasStoredValue(QStringLiteral("shot.key.area")));
    EXPECT_EQ(area.button()->text(), QStringLiteral("Super+Shift+1"));
}

// There is no check for duplicates between the modes: the second recording succeeds and leaves the
// first one as it was. Both end up with code 96 for F5 and 0x100000 for Ctrl.
TEST_F(ScreenshotPageTest, theSameShortcutForBothModesIsAccepted) {
    open();
    for (Mode mode : {Mode(Mode::area), Mode(Mode::screen)}) {
        recorder(mode).button()->click();
        press(recorder(mode), Qt::Key_F5, Qt::ControlModifier);
    }
    const HotKey expected{96, 0x100000, QStringLiteral("F5")};
    EXPECT_EQ(settings.key(Mode::area), expected);
    EXPECT_EQ(settings.key(Mode::screen), expected);
}

// The reset button depends on whether the shortcut differs from the default, not on whether a
// value is stored. The test goes through four states: nothing stored, the default stored
// explicitly, recording in progress, and another shortcut stored.
TEST_F(ScreenshotPageTest, theResetButtonShowsOnlyForAnotherShortcutAndRemovesTheStoredOne) {
    open();
    KeyRecorder& screen = recorder(Mode::screen);
    EXPECT_FALSE(screen.resetButton()->isVisibleTo(page.get()));
    screen.button()->click();
    // What X11 delivers for ⌃⇧2: the key named by its shifted character.
    press(screen, Qt::Key_At, Qt::MetaModifier | Qt::ShiftModifier);
    // Recording the default combination does write a value, yet there is nothing to go back to, so
    // the button stays hidden.
    EXPECT_TRUE(host.defaults->hasStoredValue(QStringLiteral("shot.key.screen")));
    EXPECT_FALSE(screen.resetButton()->isVisibleTo(page.get()));
    screen.button()->click();
    EXPECT_FALSE(screen.resetButton()->isVisibleTo(page.get()));
    // Ctrl+Alt+9 differs from the default, so the button appears once the recording has ended.
    press(screen, Qt::Key_9, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(screen.resetButton()->isVisibleTo(page.get()));
    EXPECT_EQ(screen.resetButton()->toolTip(), QStringLiteral("Вернуть Super+Shift+2"));
    screen.resetButton()->click();
    // Reset deletes the stored value instead of writing the default over it, so the setting falls
    // back to the default by itself.
    EXPECT_FALSE(host.defaults->hasStoredValue(QStringLiteral("shot.key.screen")));
    EXPECT_EQ(screen.button()->text(), QStringLiteral("Super+Shift+2"));
    EXPECT_FALSE(screen.resetButton()->isVisibleTo(page.get()));
}

// A recording must not outlive the page that shows it, or the module would stay in its recording
// state with no button left to end it. Both ways of leaving are tried: hiding the page and
// destroying it.
TEST_F(ScreenshotPageTest, leavingThePageWhileRecordingReenablesTheShortcuts) {
    open();
    recorder(Mode::area).button()->click();
    ASSERT_TRUE(module.isRecordingShortcut());
    page->hide();
    EXPECT_FALSE(module.isRecordingShortcut());
    EXPECT_FALSE(recorder(Mode::area).isRecording());

    page->show();
    recorder(Mode::screen).button()->click();
    ASSERT_TRUE(module.isRecordingShortcut());
    // The module outlives the page here, so its state can still be asked after the page is gone.
    page.reset();
    EXPECT_FALSE(module.isRecordingShortcut());
}

// Switching off blocks capturing but not configuring: the rows are dimmed and the capture buttons
// disabled, while a shortcut can still be recorded and stored.
TEST_F(ScreenshotPageTest, switchedOffTheCaptureButtonsAreDisabledAndTheRowsHalfTransparent) {
    open();
    settings.enabled.set(false);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(page->captureButtons()[i]->isEnabled()) << i;
        const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(page->modeRows()[i]->graphicsEffect());
        ASSERT_NE(effect, nullptr) << i;
        EXPECT_DOUBLE_EQ(effect->opacity(), 0.5);
    }
    // click() on a disabled button does nothing in Qt, so the module must not become busy.
    page->captureButtons()[0]->click();
    EXPECT_FALSE(module.busy());
    KeyRecorder& area = recorder(Mode::area);
    ASSERT_TRUE(area.button()->isEnabled());
    area.button()->click();
    press(area, Qt::Key_S, Qt::MetaModifier | Qt::AltModifier);
    EXPECT_EQ(settings.key(Mode::area).code, 1);

    settings.enabled.set(true);
    EXPECT_TRUE(page->captureButtons()[1]->isEnabled());
    // The effect is taken away entirely when the module is on again, not merely set to full
    // opacity.
    EXPECT_EQ(page->modeRows()[1]->graphicsEffect(), nullptr);
}

// The click alone makes the module busy; virtual time has not moved when this is checked.
TEST_F(ScreenshotPageTest, theCaptureButtonAsksTheModuleForACapture) {
    open();
    page->captureButtons()[1]->click();
    EXPECT_TRUE(module.busy());
}

// Access is denied before the page opens, so the page starts in the denied state. After the grant
// the clock moves two seconds, the longest the page may take to notice, and the title, the access
// state and the settings button must all have changed.
TEST_F(ScreenshotPageTest, thePermissionRowTurnsGreenWithinTwoSecondsOfTheGrant) {
    desktop.setScreenRecording(false);
    open();
    EXPECT_FALSE(page->hasAccess());
    EXPECT_EQ(page->permissionTitle()->text(), QStringLiteral("Нужен доступ к записи экрана"));
    EXPECT_TRUE(page->openSettingsButton()->isVisibleTo(page.get()));
    desktop.setScreenRecording(true);
    clock.advance(2);
    EXPECT_TRUE(page->hasAccess());
    EXPECT_EQ(page->permissionTitle()->text(), QStringLiteral("Запись экрана разрешена"));
    EXPECT_FALSE(page->openSettingsButton()->isVisibleTo(page.get()));
}

// One click has two effects, a request for access and the opening of the settings pane. The count
// of opened addresses is asserted first because front() on an empty list is undefined.
TEST_F(ScreenshotPageTest, openSettingsRequestsAccessAndOpensThePane) {
    desktop.setScreenRecording(false);
    open();
    page->openSettingsButton()->click();
    EXPECT_EQ(desktop.screenCaptureRequests(), 1);
    ASSERT_EQ(desktop.openedURLs().size(), 1u);
    EXPECT_EQ(
        desktop.openedURLs().front().toString(),
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture"));
}

TEST_F(ScreenshotPageTest, theFolderRowAbbreviatesTheHomeFolderAndChangesOnChoice) {
    open();
    EXPECT_EQ(page->folderLabel()->text(), QStringLiteral("~/Desktop"));
    // chosen is still empty, so this click is a cancelled choice: the folder stays as it was. The
    // chooser receives the full path, although the label shows it with a tilde.
    page->changeFolderButton()->click();
    EXPECT_EQ(askedFrom, QStringList{host.home() + QStringLiteral("/Desktop")});
    EXPECT_EQ(settings.folder(), host.home() + QStringLiteral("/Desktop"));
    chosen = host.home() + QStringLiteral("/Pictures/Shots");
    page->changeFolderButton()->click();
    EXPECT_EQ(settings.folder(), *chosen);
    EXPECT_EQ(page->folderLabel()->text(), QStringLiteral("~/Pictures/Shots"));
}

// The colour in the middle of a button's face, left of its title.
QRgb faceColour(QWidget* button) {
    // grab() renders the widget into an image, so the colour does not depend on what is on the
    // real screen. A small x lands past the border and before the title, and half the height keeps
    // clear of the top and bottom edges.
    const QImage image = button->grab().toImage();
    return image.pixel(4, image.height() / 2);
}

TEST_F(ScreenshotPageTest, theRecorderIsABorderedButtonLikeTheOthersAndTintedWhileRecording) {
    open();
    KeyRecorder& area = recorder(Mode::area);
    // A capture button serves as the reference, so the test holds under any theme and fixes no
    // colour value for the plain state.
    const QRgb capture = faceColour(page->captureButtons().front());
    EXPECT_EQ(faceColour(area.button()), capture);
    area.button()->click();
    const QColor tinted(faceColour(area.button()));
    // A grey face has about equal red and blue, so a lead of more than 20 for blue shows a real
    // tint and not a rounding difference.
    EXPECT_GT(tinted.blue(), tinted.red() + 20) << "the accent tint is blue";
    EXPECT_NE(tinted.rgb(), capture);
    // A second click takes the button back to its plain face.
    area.button()->click();
    EXPECT_EQ(faceColour(area.button()), capture);
}

TEST_F(ScreenshotPageTest, everyTextStandsOutInTheLightAndTheDarkAppearance) {
    // The module is switched off so that the half transparent rows, where contrast is lowest, are
    // part of what is measured.
    settings.enabled.set(false);
    const QString faults = Readability::inBothAppearances([this] {
        open().resize(700, 1400);
        // The recorder's tinted form as well.
        recorder(Mode::area).button()->click();
        // The result is collected while the page still exists. The page is then destroyed, so the
        // next appearance is measured on a page built under it and not on one carried over.
        auto found = Readability::faults(page.get());
        recorder(Mode::area).button()->click();
        page.reset();
        return found;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

// A Wayland session: the page says why neither the shortcuts nor capture can work, the permission
// row names the reason instead of settings that could not help, and the switch keeps its value.
TEST_F(ScreenshotPageTest, underWaylandThePageSaysWhyAndOffersNoSettings) {
    const DesktopAvailability wayland = nothingAvailable(UnavailableReason::waylandSession);
    // Only the page gets the restricted platform; the module was built with the ordinary one. What
    // the page says therefore follows from the platform it was given.
    const Platform session = withAvailability(platform, wayland);
    desktop.setScreenRecording(false);
    ScreenshotPage waylandPage(module, session, {});
    waylandPage.resize(700, 900);
    waylandPage.show();
    ASSERT_NE(waylandPage.availabilityBanner(), nullptr);
    EXPECT_EQ(waylandPage.availabilityBanner()->title(), QStringLiteral("Не работает на этом рабочем столе"));
    EXPECT_EQ(waylandPage.permissionTitle()->text(), QStringLiteral("Нужен доступ к записи экрана"));
    EXPECT_EQ(waylandPage.permissionNote()->text(),
              QStringLiteral("Снимать экран здесь нельзя: сеанс Wayland."));
    // The title still asks for access, but the button is withheld because no setting could lift
    // the restriction.
    EXPECT_FALSE(waylandPage.openSettingsButton()->isVisible());
    EXPECT_FALSE(waylandPage.enabledSwitch()->isEnabled());
    // The switch is locked but still on, so the stored choice is not changed by a session that
    // cannot use it.
    EXPECT_TRUE(waylandPage.enabledSwitch()->isChecked());

    // The counterpart on the ordinary platform: access is denied here as well, yet there is no
    // banner and the settings button is offered.
    open();
    EXPECT_EQ(page->availabilityBanner(), nullptr);
    EXPECT_TRUE(page->openSettingsButton()->isVisible())
        << "where a setting can grant it, the button is there";
}

} // namespace
