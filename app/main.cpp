#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/DesktopChoice.h"
#include "app/InstalledProgram.h"
#include "app/QtTranslations.h"
#include "app/QuitSignals.h"
#include "app/SingleInstance.h"
#include "app/TrayStatusBar.h"
#include "core/AppInfo.h"
#include "core/Log.h"
#include "core/ProcessScope.h"
#include "core/StoreLog.h"
#include "platform/QtScheduler.h"
#include "platform/linux/DpkgPackageDatabase.h"
#include "platform/linux/FileManagerViewer.h"
#include "platform/linux/GioDesktopEntries.h"
#include "platform/linux/JsonDefaultsFile.h"
#include "platform/linux/LinuxHost.h"
#include "platform/linux/LinuxHostStatistics.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/ProcProcesses.h"
#include "platform/linux/QtCapture.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/QtTrash.h"
#include "platform/linux/ThemeIcons.h"
#include "platform/linux/WidgetAlerts.h"
#include "platform/linux/XdgAutostart.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>

// The one place that picks the platform: Linux services where Linux has them; for accessibility,
// event taps and other applications the user's X11 session, or the simulated desktop without one.
int main(int argc, char** argv) {
    if (const std::optional<int> status = CommandLine::handle(argc, argv))
        return *status;
    // The tray's readouts are small windows repainted on sampling ticks. With shared-memory images
    // Qt waits for the X server before painting over one it may still be reading: a round trip
    // that wakes two threads on each tick. Uploading a few kilobytes costs less. Qt reads this
    // while it connects; the programs started from here get the environment as it was.
    const bool sharedImages = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (sharedImages)
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    if (sharedImages)
        qunsetenv("QT_XCB_NO_MITSHM");
    QApplication::setQuitOnLastWindowClosed(false);
    QuitSignals::install([] { QCoreApplication::quit(); });
    ThemeIcons::useFreedesktopFolders();
    CompiledBundleInfo bundle;
    const QString bundleID = AppInfo::resolve(&bundle).bundleID;

    SingleInstance instance(SingleInstance::defaultSocketPath(bundleID));
    if (!instance.claim())
        return 0;

    UserDefaults defaults(std::make_unique<JsonDefaultsFile>(JsonDefaultsFile::defaultPath(bundleID)));
    EnvironmentLanguages languages;
    StandardErrorLog systemLog;
    XdgUserFolders folders;
    PosixFileSystem files(folders.homeFolder());
    QtTrash trash;
    FileManagerViewer fileViewer;
    GioDesktopEntries desktopEntries;
    DpkgPackageDatabase packages;
    ProcProcesses processes;
    const HostServices host{defaults, folders,    bundle,         languages, systemLog, files,
                            trash,    fileViewer, desktopEntries, packages,  processes};
    // Texts, identity and the log read the host from here on.
    const ProcessScope process(host);
    QtTranslations qtTexts(defaults);
    logStoreProblems(defaults);

    QtScheduler scheduler;
    QtScreens screens;
    QtSounds sounds;
    QtDisplayCapture displayCapture(scheduler);
    QtPasteboard pasteboard;
    LinuxHostStatistics hostStatistics;
    const std::unique_ptr<LinuxStatusBar> statusBar = makeTrayStatusBar();
    DesktopChoice desktop(host, screens, scheduler, desktopEntries);
    Log::write(desktop.logLine());
    // A Wayland session keeps other programs' pixels from us: capture then takes the permission path.
    OpenScreenCaptureAccess screenCapture(desktop.availability().of(DesktopFeature::screenCapture).available);
    Platform platform{host,
                      desktop.accessibility(),
                      desktop.eventTaps(),
                      desktop.workspace(),
                      desktop.application(),
                      screens,
                      sounds,
                      screenCapture,
                      desktop.windowList(),
                      displayCapture,
                      pasteboard,
                      scheduler,
                      *statusBar,
                      hostStatistics,
                      desktop.availability(),
                      desktop.wheelDevices()};

    XdgAutostart loginItem(AppInfo::bundleID(), AppInfo::name(),
                           InstalledProgram::loginProgram(QCoreApplication::applicationFilePath()));
    WidgetAlerts alerts;
    AppDelegate delegate({platform, loginItem, alerts, QCoreApplication::arguments(),
                          QSystemTrayIcon::isSystemTrayAvailable(), [] { QCoreApplication::quit(); }});
    QObject::connect(&instance, &SingleInstance::reopenRequested, &delegate,
                     [&delegate] { delegate.applicationShouldHandleReopen(); });
    platform.application.setActivationPolicy(ActivationPolicy::accessory);
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
    const int status = QApplication::exec();
    scheduler.waitForBackground();
    return status;
}
