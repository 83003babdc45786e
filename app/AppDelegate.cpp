/*
 * Builds the feature modules, brings the application up and routes menu choices to them. Launch
 * logs the environment, sets up the tray item, applies the monitor, then asks for accessibility;
 * startModules runs at once when trust is there, otherwise from a polling timer when it arrives.
 * The tray menu is rebuilt from StatusMenu rows before it opens, and a row's click comes back
 * through perform. openSettings creates the settings window on demand, and its closing signal
 * leads to a new activation policy. Delayed callbacks hold a QPointer to the delegate, so they do
 * nothing once it is destroyed.
 */
#include "app/AppDelegate.h"

#include "app/MenuIcon.h"
#include "app/ModulePages.h"
#include "core/AppInfo.h"
#include "core/Localization.h"
#include "core/Log.h"
#include "core/Setting.h"
#include "modules/autoquit/AutoQuitModule.h"
#include "modules/dock/DockModule.h"
#include "modules/dock/DockSettings.h"
#include "modules/monitor/MonitorModule.h"
#include "modules/monitor/panel/MonitorPanel.h"
#include "modules/screenshots/PngEncoder.h"
#include "modules/screenshots/editor/ScreenshotOverlay.h"
#include "modules/scroll/ScrollModule.h"
#include "modules/windows/SnapOverlayPanel.h"
#include "modules/windows/WindowSettings.h"
#include "modules/windows/WindowSnapModule.h"
#include "platform/Alerts.h"
#include "platform/AtomicFile.h"
#include "platform/LoginItem.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "ui/ModuleAvailability.h"
#include "ui/SettingsWindow.h"

#include <QAction>
#include <QSystemTrayIcon>

#include <utility>

namespace {
constexpr double permissionPollInterval = 2.0;
// In seconds; the command-line help promises the same 2 s for --snapshot, so the two have to
// change together.
constexpr double snapshotDelay = 2.0;

QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Whether the application has run before on this account; written at the first launch.
BoolSetting launchedBefore(UserDefaults& store) {
    return {store, "app.launchedBefore"};
}
} // namespace

// env_ has to be initialized before ax_ and windows_, which are built from parts of env_.platform;
// the declaration order in the class ensures this, not the order written here.
AppDelegate::AppDelegate(AppEnvironment environment, QObject* parent)
    : QObject(parent)
    , env_(std::move(environment))
    , ax_(env_.platform.accessibility, env_.platform.workspace)
    , windows_(env_.platform.scheduler, env_.platform.application) {
    // The modules are constructed here, in the delegate's order, before anything else happens.
    dock_ = std::make_unique<DockModule>(env_.platform);
    snap_ = std::make_unique<WindowSnapModule>(env_.platform,
                                               [] { return std::make_unique<SnapOverlayPanel>(); });
    scroll_ = std::make_unique<ScrollModule>(env_.platform);
    autoQuit_ = std::make_unique<AutoQuitModule>(env_.platform);
    monitor_ = std::make_unique<MonitorModule>(env_.platform, MonitorPanel::factory(env_.platform));
    screenshots_ = std::make_unique<ScreenshotModule>(env_.platform, env_.alerts);
    // The desktop activates the editor's own window; there is no application to bring forward or
    // hide as a whole on Linux.
    screenshotEditor_ = std::make_unique<OverlayEditor>(
        OverlayEnvironment{env_.platform.pasteboard,
                           env_.platform.scheduler,
                           screenshots_->settings().folder,
                           [] { return AppWindows::hasTitledWindows(nullptr); },
                           {},
                           {}});
    screenshots_->setEditor(screenshotEditor_.get());
    moduleServices_ = {screenshots_.get(), &monitor_->model(), snap_.get()};
    pages_ = modulePages(env_.platform);
}

AppDelegate::~AppDelegate() {
    if (permissionTimer_)
        permissionTimer_->invalidate();
    // The window was built with services that point at moduleServices_ and the modules, so it goes
    // now, while those members still exist; they are destroyed only after this body ends. If the
    // window is already gone, the QPointer yields null and delete does nothing.
    delete settingsWindow_.data();
}

void AppDelegate::applicationDidFinishLaunching() {
    UserDefaults& store = env_.platform.settings;
    const QString version = AppInfo::version();
    Log::write(QStringLiteral("=== Запуск ") + AppInfo::name() + QLatin1Char(' ') + version +
               QStringLiteral(" из ") + AppInfo::bundlePath() + QStringLiteral(", доступ=") +
               flag(ax_.isTrusted()) + QStringLiteral(", док=") + flag(DockSettings(store).enabled()) +
               QStringLiteral(", окна=") + flag(WindowSettings(store).shortcuts()));
    for (const QString& line : ModuleAvailability::logLines(env_.platform.availability))
        Log::write(line);

    createStatusItem();
    applyMonitor();
    QPointer<AppDelegate> weak(this);
    connect(&store, &UserDefaults::didChange, this, [weak] {
        if (weak)
            weak->applyMonitor();
    });
    requestAccessibility();

    // Read before the write on the next line: the other way round a first launch would look like a
    // repeat one, and with access already granted the settings window would not open.
    const bool launched = launchedBefore(store)();
    launchedBefore(store).set(true);
    if (!launched || !ax_.isTrusted())
        openSettings();

    const auto at = env_.arguments.indexOf(QStringLiteral("--snapshot"));
    // The path is the argument after the option. With {tool, --snapshot, a.png} at is 1 and 2 < 3
    // holds, so a.png is used; with --snapshot last, 2 < 2 fails and nothing is scheduled.
    if (at >= 0 && at + 1 < env_.arguments.size()) {
        openSettings();
        scheduleSnapshot(env_.arguments.at(at + 1));
    }
}

void AppDelegate::createStatusItem() {
    connect(&menu_, &QMenu::aboutToShow, this, &AppDelegate::menuNeedsUpdate);
    if (!env_.systemTrayAvailable) {
        // Without a tray the menu cannot be reached, so the settings window stands in for it.
        Log::write(QStringLiteral("Меню: системного трея нет, открываю окно настроек"));
        openSettings();
        return;
    }
    statusItem_ = std::make_unique<QSystemTrayIcon>();
    statusItem_->setIcon(MenuIcon::icon());
    statusItem_->setToolTip(AppInfo::name());
    // The tray icon does not take ownership of the menu. menu_ is declared before statusItem_, so
    // the icon is destroyed first and does not outlive the menu it refers to.
    statusItem_->setContextMenu(&menu_);
    connect(statusItem_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Desktops that send a plain click to the application instead of opening the menu.
                if (reason == QSystemTrayIcon::Trigger)
                    menu_.popup(QCursor::pos());
            });
    statusItem_->show();
}

MonitorModel* AppDelegate::monitorModel() const {
    return monitor_ ? &monitor_->model() : nullptr;
}

void AppDelegate::applyMonitor() {
    monitor_->apply();
    emit monitorApplied();
}

void AppDelegate::requestAccessibility() {
    Log::write(QStringLiteral("Проверяю доступ…"));
    if (env_.platform.accessibility.isProcessTrustedWithOptions(true)) {
        startModules();
        return;
    }
    QPointer<AppDelegate> weak(this);
    // Trust is polled, and a tick without it simply waits for the next. The member keeps the timer
    // handle, which is also what isWaitingForPermission reports.
    permissionTimer_ = env_.platform.scheduler.scheduleRepeating(permissionPollInterval, [weak] {
        AppDelegate* self = weak.data();
        if (self == nullptr || !self->ax_.isTrusted())
            return;
        Log::write(QStringLiteral("Доступ выдан"));
        // Clearing the member first makes isWaitingForPermission false before modulesDidStart is
        // emitted, while the local shared pointer keeps the timer alive until invalidate has
        // returned.
        if (const auto timer = std::exchange(self->permissionTimer_, nullptr))
            timer->invalidate();
        self->startModules();
    });
}

void AppDelegate::startModules() {
    if (modulesStarted_)
        return;
    // Set before the starts below, so a nested call made while a module is starting returns at the
    // check above instead of starting the modules twice.
    modulesStarted_ = true;
    // In the delegate's order: dock, snap, scroll, autoQuit, screenshots. A module with nothing to
    // act on here (no Dock; no windows of others under Wayland) stays stopped: its taps would only
    // wake us. The screenshot module always starts: a capture asked for must say why it cannot.
    const auto useful = [this](Page page) {
        return ModuleAvailability::stateOf(page, env_.platform.availability) !=
               ModuleAvailability::State::unavailable;
    };
    if (useful(Page::dock))
        dock_->start();
    if (useful(Page::windows))
        snap_->start();
    if (useful(Page::scroll))
        scroll_->start();
    if (useful(Page::autoquit))
        autoQuit_->start();
    screenshots_->start();
    emit modulesDidStart();
}

void AppDelegate::menuNeedsUpdate() {
    // Clearing also deletes the old actions the menu owns, and their connections go with them, so
    // repeated openings do not pile up handlers.
    menu_.clear();
    for (const StatusMenu::Row& row : StatusMenu::build(env_.platform, ax_.isTrusted(), loginEnabled())) {
        if (row.separator) {
            menu_.addSeparator();
            continue;
        }
        QAction* action = menu_.addAction(row.title);
        action->setEnabled(row.enabled);
        action->setCheckable(row.checkable);
        action->setChecked(row.checked);
        action->setData(row.representedObject);
        if (!row.keyEquivalent.isEmpty())
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + row.keyEquivalent.toUpper()));
        if (!row.symbol.isEmpty())
            action->setIcon(MenuIcon::symbol(row.symbol));
        // Copied out of the row because the list from build lives only for this loop, while the
        // click arrives later.
        const auto what = row.action;
        const QString represented = row.representedObject;
        connect(action, &QAction::triggered, this, [this, what, represented] { perform(what, represented); });
    }
}

void AppDelegate::perform(StatusMenu::Action action, const QString& representedObject) {
    using StatusMenu::Action;
    // When applyToggle returns true the action is finished; the switch below deals with actions
    // that need the delegate itself.
    if (StatusMenu::applyToggle(env_.platform, action))
        return;
    switch (action) {
    case Action::openAccess:
        ax_.openAccessibilitySettings();
        break;
    case Action::takeShot:
        takeShot(representedObject);
        break;
    case Action::openSettings:
        openSettings();
        break;
    case Action::toggleLogin:
        toggleLogin();
        break;
    case Action::quit:
        // An empty std::function throws when called, so a delegate built without terminate ignores
        // the quit action.
        if (env_.terminate)
            env_.terminate();
        break;
    default:
        break;
    }
}

void AppDelegate::takeShot(const QString& rawMode) {
    const auto mode = ScreenshotModule::Mode::fromRawValue(rawMode);
    if (!mode)
        return;
    screenshots_->capture(*mode, 0.25);
    emit captureRequested(mode->rawValue(), 0.25);
}

bool AppDelegate::loginEnabled() const {
    return env_.loginItem.status() == LoginItem::Status::enabled;
}

void AppDelegate::toggleLogin() {
    // The status is read anew and decides the direction: enabled is unregistered, any other status
    // is registered. Both calls return an optional error text, and an empty result means success.
    const auto error = loginEnabled() ? env_.loginItem.unregisterItem() : env_.loginItem.registerItem();
    if (error)
        env_.alerts.runModal({L(u"Не удалось изменить автозапуск"), *error, {}});
}

void AppDelegate::openSettings() {
    // The QPointer turns null when the window is destroyed, so the next call builds a new one; a
    // window that still exists is reused and merely brought forward.
    if (!settingsWindow_) {
        AppStatus::Sources sources =
            AppStatus::Sources::asking(ax_, env_.platform.scheduler, env_.loginItem, env_.platform.systemLog);
        sources.availability = &env_.platform.availability;
        settingsWindow_ = new SettingsWindow(sources, pageServices(), env_.arguments);
        connect(settingsWindow_.data(), &SettingsWindow::closing, this,
                [this] { windowWillClose(settingsWindow_.data()); });
    }
    env_.platform.application.setActivationPolicy(ActivationPolicy::regular);
    settingsWindow_->show();
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
}

bool AppDelegate::applicationShouldHandleReopen() {
    openSettings();
    return true;
}

void AppDelegate::windowWillClose(QWidget* window) {
    // The window may still count as visible while it reports closing, so it is passed along to be
    // left out of the check for remaining titled windows.
    windows_.updateActivationPolicy(window);
}

void AppDelegate::scheduleSnapshot(const QString& path) {
    QPointer<AppDelegate> weak(this);
    env_.platform.scheduler.asyncAfter(snapshotDelay, [weak, path] {
        AppDelegate* self = weak.data();
        if (self == nullptr)
            return;
        // Without a window, or with an empty encoding, no file is written, but terminate is still
        // called so that a snapshot run ends.
        if (self->settingsWindow_) {
            const QByteArray png = PngEncoder::encode(self->settingsWindow_->grab().toImage());
            if (!png.isEmpty())
                AtomicFile::write(path, png, AtomicFile::Links::follow);
        }
        if (self->env_.terminate)
            self->env_.terminate();
    });
}
