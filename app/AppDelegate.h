#pragma once

#include "app/AppWindows.h"
#include "app/ModuleServices.h"
#include "app/StatusMenu.h"
#include "modules/screenshots/ScreenshotModule.h"
#include "platform/AX.h"
#include "platform/Platform.h"
#include "ui/PageRegistry.h"
#include "ui/SettingsWindow.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Alerts;
class AutoQuitModule;
class DockModule;
class LoginItem;
class MonitorModel;
class MonitorModule;
class OverlayEditor;
class QSystemTrayIcon;
class RepeatingTimer;
class ScrollModule;
class WindowSnapModule;

// What the delegate needs from the process: the platform, the login item, alerts, the command
// line, whether a system tray exists, and how to ask the application to terminate.
struct AppEnvironment {
    Platform platform;
    LoginItem& loginItem;
    Alerts& alerts;
    QStringList arguments;
    bool systemTrayAvailable = true;
    std::function<void()> terminate;
};

// The application's spine: owns the modules for the whole run, performs the launch sequence,
// starts the event-driven modules once accessibility is trusted, owns the status item and its
// menu, and creates the settings window on first need.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(AppEnvironment environment, QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    // Rebuilds the whole status menu; called each time it is about to open.
    void menuNeedsUpdate();
    // The user launched the application again while it runs.
    bool applicationShouldHandleReopen();
    void openSettings();
    void windowWillClose(QWidget* window);

    void perform(StatusMenu::Action action, const QString& representedObject = {});

    QMenu& menu() { return menu_; }
    SettingsWindow* settingsWindow() const { return settingsWindow_; }
    bool isWaitingForPermission() const { return permissionTimer_ != nullptr; }
    bool modulesStarted() const { return modulesStarted_; }
    QSystemTrayIcon* statusItem() const { return statusItem_.get(); }
    // The platform the delegate was given.
    const Platform& platform() const { return env_.platform; }
    // What the settings window's pages are built with: the platform, the module pages and the
    // running modules' objects.
    PageServices pageServices() const { return {env_.platform, pages_, &moduleServices_}; }
    ScreenshotModule* screenshots() const { return screenshots_.get(); }
    DockModule* dock() const { return dock_.get(); }
    WindowSnapModule* snap() const { return snap_.get(); }
    MonitorModule* monitor() const { return monitor_.get(); }
    // The running monitor's model, for the monitor page.
    MonitorModel* monitorModel() const;

signals:
    // After every `apply()` of the monitor (launch and each settings change).
    void monitorApplied();
    // A capture of the mode with this raw value was requested from the menu, with its delay.
    void captureRequested(const QString& mode, double delay);
    // The event-driven modules were started (once per run).
    void modulesDidStart();

private:
    void createStatusItem();
    void applyMonitor();
    void requestAccessibility();
    void startModules();
    void scheduleSnapshot(const QString& path);
    void takeShot(const QString& rawMode);
    void toggleLogin();
    bool loginEnabled() const;

    AppEnvironment env_;
    AX ax_;
    AppWindows windows_;
    // The modules, constructed with the delegate and kept for the whole run, in this order:
    // dock, snap, scroll, autoQuit, monitor, screenshots.
    std::unique_ptr<DockModule> dock_;
    std::unique_ptr<WindowSnapModule> snap_;
    std::unique_ptr<ScrollModule> scroll_;
    std::unique_ptr<AutoQuitModule> autoQuit_;
    std::unique_ptr<MonitorModule> monitor_;
    std::unique_ptr<ScreenshotModule> screenshots_;
    // Where captures go: the editing overlay.
    std::unique_ptr<OverlayEditor> screenshotEditor_;
    ModuleServices moduleServices_;
    PageRegistry pages_;
    QMenu menu_;
    std::unique_ptr<QSystemTrayIcon> statusItem_;
    QPointer<SettingsWindow> settingsWindow_;
    std::shared_ptr<RepeatingTimer> permissionTimer_;
    bool modulesStarted_ = false;
};
