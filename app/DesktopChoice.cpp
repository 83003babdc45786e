/*
 * Decides at construction whether the modules get the X11 session or the simulated desktop, and
 * records the availability and a log line for that decision. The simulated platform is built in
 * each case; accessibility, event taps and workspace come from it unless useX11_ was set. The
 * window list follows a separate test, whether x11_ was opened, so it can be real while the rest
 * is simulated.
 */
#include "app/DesktopChoice.h"

#include "core/AppInfo.h"
#include "core/Localization.h"
#include "core/Log.h"
#include "platform/HostServices.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11NaturalScrolling.h"
#include "sim/Desktop.h"

#include <QGuiApplication>

namespace {

// Every desktop feature unavailable for one reason.
DesktopAvailability unavailable(UnavailableReason reason) {
    DesktopAvailability result;
    result.desktop = QStringLiteral("simulated");
    for (FeatureAvailability& feature : result.features)
        feature = {false, reason, {}};
    return result;
}

} // namespace

bool DesktopChoice::isWaylandSession() {
    // Either sign is enough; an empty WAYLAND_DISPLAY counts as unset.
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// simulated_ has to be built before simulatedPlatform_, which is obtained from it; the class
// declares them in that order.
DesktopChoice::DesktopChoice(const HostServices& host, Screens& screens, Scheduler& scheduler,
                             const DesktopEntries& entries)
    : simulated_(sim::makeDesktopFromScreens(screens.screens(), scheduler))
    , simulatedPlatform_(simulated_->platform(host)) {
    const bool wayland = isWaylandSession();
    // The application's own windows may be elsewhere (offscreen snapshots); the desktop is the X
    // server of the session. Its window list serves the screenshot editor on any desktop.
    if (!wayland && !qEnvironmentVariableIsEmpty("DISPLAY"))
        x11_ = X11Desktop::open(
            qgetenv("DISPLAY"), [] { return qtRootMapping(); }, entries, [] { return Lang::current(); });
    // Covers Wayland, an unset DISPLAY and a failed open, so windowList has an object to return in
    // each of them.
    if (!x11_)
        noWindows_ = std::make_unique<X11WindowList>(nullptr, RootMappingSource{});
    // Comes after the X11 attempt, so a forced simulation still keeps the real window list if X11
    // opened; useX11_ stays false and the other accessors use the simulation.
    if (qEnvironmentVariable("VELMORA_DESKTOP") == QStringLiteral("simulated")) {
        availability_ = simulatedPlatform_.availability;
        logLine_ = QStringLiteral("Рабочий стол: симулированный (VELMORA_DESKTOP=simulated)");
        return;
    }
    if (wayland) {
        availability_ = unavailable(UnavailableReason::waylandSession);
        logLine_ = QStringLiteral("Рабочий стол: сеанс Wayland, окна других программ недоступны");
        return;
    }
    if (!x11_) {
        availability_ = unavailable(UnavailableReason::noX11Session);
        logLine_ = QStringLiteral("Рабочий стол: нет X-сервера, окна других программ недоступны");
        return;
    }
    // From here x11_ is known to be non-null, which the accessors rely on when they test only this
    // flag.
    useX11_ = true;
    availability_ = x11_->availability();
    // Without this feature wheels_ stays null, and wheelDevices then returns null.
    if (availability_.of(DesktopFeature::scrollReversal).available) {
        // Restores at once what an earlier run that was killed left reversed.
        wheels_ = std::make_unique<X11NaturalScrolling>(
            x11_->connection(),
            X11NaturalScrolling::defaultJournalPath(host.folders.logFolder(), AppInfo::bundleID()),
            &Log::write);
    }
    const X11Probe& probe = x11_->probe();
    logLine_ = QStringLiteral("Рабочий стол: X11, диспетчер окон ") +
               (probe.windowManager ? probe.windowManagerName : QStringLiteral("не найден")) +
               QStringLiteral(", XInput ") + QString::number(probe.xinputMajor) + QLatin1Char('.') +
               QString::number(probe.xinputMinor);
}

DesktopChoice::~DesktopChoice() = default;

Accessibility& DesktopChoice::accessibility() {
    if (useX11_)
        return x11_->accessibility();
    return simulatedPlatform_.accessibility;
}

EventTaps& DesktopChoice::eventTaps() {
    if (useX11_)
        return x11_->eventTaps();
    return simulatedPlatform_.eventTaps;
}

Workspace& DesktopChoice::workspace() {
    if (useX11_)
        return x11_->workspace();
    return simulatedPlatform_.workspace;
}

CurrentApplication& DesktopChoice::application() {
    // Our own activation policy: there is no Dock icon to show on Linux, the value is kept only.
    return simulatedPlatform_.application;
}

WheelDevices* DesktopChoice::wheelDevices() {
    return wheels_.get();
}

WindowList& DesktopChoice::windowList() {
    if (x11_)
        return x11_->windowList();
    // The constructor leaves exactly one of x11_ and noWindows_ set, so this pointer is non-null
    // here.
    return *noWindows_;
}
