/*
 * Carries a screenshot request from key press to editor. The tap's callback, `handle`, matches a
 * key-down against the stored shortcuts and queues `capture`, which checks permission, sets
 * `busy_` and schedules `grabAndShow`. That picks the screen and its candidate windows and calls
 * `grab`, whose callback clears `busy_` and presents the image. Callbacks that come back to the
 * module go through a weak pointer to `self_` and do nothing once it has expired.
 */
#include "modules/screenshots/ScreenshotModule.h"

#include "core/AvailabilityText.h"
#include "core/Localization.h"
#include "core/Log.h"
#include "modules/screenshots/CaptureGeometry.h"
#include "modules/screenshots/ScreenshotEditor.h"
#include "platform/Alerts.h"
#include "platform/PixelImageQt.h"

#include <QUrl>

#include <algorithm>

namespace {

const QString screenRecordingSettings =
    QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture");

// On-screen windows only, without desktop elements.
constexpr std::uint32_t windowListOptions =
    WindowListOption::onScreenOnly | WindowListOption::excludeDesktopElements;

QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The closures keep references to `access` and `settings` and read them when called, so both must
// outlive the tap that receives this description.
TapDescription tapDescription(ScreenCaptureAccess& access, const ScreenshotSettings& settings) {
    TapDescription description;
    description.placement = TapPlacement::headInsert;
    description.options = TapOptions::defaultTap;
    description.eventsOfInterest = eventMaskBit(EventType::keyDown);
    description.startLine = [&access] {
        return QStringLiteral("Скриншоты: горячие клавиши запущены, запись экрана=") +
               flag(access.preflightScreenCaptureAccess());
    };
    description.failureLine = QStringLiteral("Скриншоты: НЕ удалось создать перехват клавиш");
    // Built afresh on each call from the current settings; with the switch off the list is empty,
    // so no shortcut is claimed.
    description.swallowedKeys = [&settings] {
        std::vector<KeyCombo> keys;
        if (settings.enabled()) {
            for (ScreenshotModule::Mode::Value mode : ScreenshotModule::Mode::allCases) {
                const HotKey key = settings.key(mode);
                keys.push_back({key.code, key.mods});
            }
        }
        return keys;
    };
    description.takenLine = [](const KeyCombo& key) {
        const HotKey hotKey{key.code, key.mods, HotKey::labelFor(key.code)};
        return QStringLiteral("Скриншоты: сочетание ") + hotKey.display() +
               QStringLiteral(" занято другой программой");
    };
    return description;
}

} // namespace

// `tap_` is given a reference to `settings_`, so `settings_` must stay declared before it: members
// are built in declaration order and destroyed in reverse.
ScreenshotModule::ScreenshotModule(const Platform& platform, Alerts& alerts)
    : platform_(platform)
    , settings_(platform.settings, platform.folders.homeFolder())
    , alerts_(alerts)
    , tap_(
          platform, tapDescription(platform.screenCapture, settings_),
          [this](EventType type, Event& event) { return handle(type, event); }, &Log::write)
    , self_(std::make_shared<ScreenshotModule*>(this)) {}

ScreenshotModule::~ScreenshotModule() = default;

void ScreenshotModule::start() {
    tap_.start();
}

bool ScreenshotModule::hasScreenAccess() const {
    return platform_.screenCapture.preflightScreenCaptureAccess();
}

void ScreenshotModule::openScreenRecordingSettings() const {
    const QUrl url(screenRecordingSettings);
    if (url.isValid())
        platform_.workspace.openURL(url);
}

// Returning the event lets the key through to other programs, while returning nothing swallows it.
// Keys pass untouched when the switch is off, a shortcut is being recorded or neither shortcut
// matches.
std::optional<Event> ScreenshotModule::handle(EventType type, Event& event) {
    if (type != EventType::keyDown || !settings_.enabled() || recordingShortcut_)
        return event;
    std::optional<Mode> matched;
    // Read at every key-down, so a changed shortcut applies at once; the area wins a shared one.
    if (settings_.key(Mode::area).matches(event))
        matched = Mode::area;
    else if (settings_.key(Mode::screen).matches(event))
        matched = Mode::screen;
    if (!matched)
        return event;
    // A held shortcut keeps sending key-downs. The repeats are swallowed like the first press but
    // start no further capture.
    if (event.integerValueField(EventField::keyboardEventAutorepeat) != 0)
        return std::nullopt;
    // Queued, not called directly, because `capture` can open a modal alert, which would keep the
    // tap's callback from returning.
    platform_.scheduler.async([weak = std::weak_ptr(self_), mode = *matched] {
        if (auto self = weak.lock())
            (*self)->capture(mode, 0);
    });
    return std::nullopt;
}

void ScreenshotModule::capture(Mode mode, double delay) {
    if (busy_)
        return;
    // Tested before `busy_` is set, so a refused request has no state to undo and the next one can
    // try again.
    if (!hasScreenAccess()) {
        Log::write(QStringLiteral("Скриншоты: нет доступа к записи экрана"));
        platform_.screenCapture.requestScreenCaptureAccess();
        // The alert brings the application forward itself when it is shown.
        const FeatureAvailability& session = platform_.availability.of(DesktopFeature::screenCapture);
        if (!session.available) {
            // The session forbids it (Wayland): no setting could grant it, so the alert says why.
            alerts_.runModal({L(u"Нужен доступ к записи экрана"),
                              AvailabilityText::explanation(session, platform_.availability),
                              {L(u"Понятно")}});
            return;
        }
        // Choice 0 is the first button, the one that opens the settings; any other result just
        // closes the alert.
        const int choice = alerts_.runModal(
            {L(u"Нужен доступ к записи экрана"),
             L(u"Включите Velmora в «Конфиденциальность и безопасность → Запись экрана», затем перезапустите "
               u"Velmora."),
             {L(u"Открыть настройки"), L(u"Позже")}});
        if (choice == 0)
            openScreenRecordingSettings();
        return;
    }
    // Set before the delay starts, so requests made during the countdown are dropped too. From
    // here each way out of `grabAndShow` has to clear the flag, or later requests would be
    // ignored.
    busy_ = true;
    platform_.scheduler.asyncAfter(delay, [weak = std::weak_ptr(self_), mode] {
        if (auto self = weak.lock())
            (*self)->grabAndShow(mode);
    });
}

void ScreenshotModule::grabAndShow(Mode mode) {
    // Looked up after the delay, so the pointer's position at the moment of capture decides the
    // screen, not its position at the request.
    const std::vector<Screen> screens = platform_.screens.screens();
    const auto screen = CaptureGeometry::screenUnderPointer(platform_.screens.mouseLocation(), screens,
                                                            platform_.screens.mainScreen());
    // A display id of 0 stands for a screen without a display number.
    if (!screen || screen->displayID == 0) {
        busy_ = false;
        return;
    }
    const double primaryHeight = screens.empty() ? 0 : screens.front().frame.height;
    // A missing window list is no reason to give up: the capture goes on with no candidate
    // windows.
    const auto list = platform_.windowList.copyWindowInfo(windowListOptions, 0);
    std::vector<Rect> windows =
        list ? CaptureGeometry::windowCandidates(*list, screen->frame, primaryHeight) : std::vector<Rect>{};

    // The screen and window rectangles are copied into the callback because the capture may finish
    // after this method has returned. They describe the moment just before the image was
    // requested.
    grab(screen->displayID, *screen,
         [weak = std::weak_ptr(self_), mode, screen = *screen,
          windows = std::move(windows)](CaptureResult<PixelImage> result) {
             auto self = weak.lock();
             if (!self)
                 return;
             ScreenshotModule& module = **self;
             // Cleared before the result is examined, so success and failure both free the module
             // for the next request.
             module.busy_ = false;
             if (!result.value) {
                 // A description in one of the interface's texts reads in the interface language.
                 Log::write(QStringLiteral("Скриншоты: не удалось снять экран: ") + L(result.error));
                 return;
             }
             const PixelImage& image = *result.value;
             Log::write(QStringLiteral("Скриншоты: ") + mode.title() + QStringLiteral(", экран ") +
                        QString::number(image.width()) + QChar(u'×') + QString::number(image.height()));
             if (module.editor_)
                 module.editor_->present(PixelImageQt::toQImage(image), screen, windows,
                                         mode == Mode::screen);
         });
}

// Makes three checks in turn, each reporting its own error through `done`: image capture is
// supported, the displays can be listed, and the requested one is among them. It leaves `busy_`
// alone, so a direct caller neither waits for nor blocks a shortcut's capture.
void ScreenshotModule::grab(std::uint32_t displayID, const Screen& screen,
                            std::function<void(CaptureResult<PixelImage>)> done) {
    DisplayCapture& capture = platform_.displayCapture;
    if (!capture.canCaptureImages()) {
        // Deferred so that `done` does not run before `grab` has returned, even when the failure
        // is known at once.
        platform_.scheduler.async([done = std::move(done)] {
            done({std::nullopt, L(u"Нужна macOS 14 или новее")});
        });
        return;
    }
    // Points times scale, with any fraction cut off: a 1440 × 900 screen at scale 2 is captured at
    // 2880 × 1800.
    const int width = static_cast<int>(screen.frame.width * screen.scale);
    const int height = static_cast<int>(screen.frame.height * screen.scale);
    // The closure holds the display capture by reference and nothing of the module, so it relies
    // on the platform's objects outliving the request.
    capture.shareableDisplays([&capture, displayID, width, height,
                               done = std::move(done)](CaptureResult<std::vector<std::uint32_t>> displays) {
        if (!displays.value) {
            done({std::nullopt, displays.error});
            return;
        }
        if (std::find(displays.value->begin(), displays.value->end(), displayID) == displays.value->end()) {
            done({std::nullopt, L(u"Экран не найден")});
            return;
        }
        capture.captureImage(displayID, width, height, done);
    });
}
