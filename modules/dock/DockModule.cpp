/*
 * Intercepts left clicks on application icons in the Dock and makes a click on a running
 * application toggle its windows. A press is resolved to an accessibility element, then to a
 * running application, and then judged by that application's windows. Either the press passes on
 * unchanged, or it is swallowed and the window work is handed to the scheduler. A swallowed press
 * sets a flag, so that its release is swallowed too and the Dock does not see half a click.
 */
#include "modules/dock/DockModule.h"

#include "core/Log.h"
#include "platform/Scheduler.h"

#include <QDir>

namespace {

const QString dockBundleID = QStringLiteral("com.apple.dock");
// A press with one of these keys held is left to the system.
constexpr std::uint64_t anyModifier =
    EventFlags::shift | EventFlags::control | EventFlags::alternate | EventFlags::command;

TapDescription tapDescription() {
    TapDescription d;
    d.placement = TapPlacement::headInsert;
    d.options = TapOptions::defaultTap;
    // Releases are watched as well, because the release of a swallowed press must be dropped.
    d.eventsOfInterest = eventMaskBit(EventType::leftMouseDown) | eventMaskBit(EventType::leftMouseUp);
    d.systemWideElement = true;
    d.startLine = [] { return QStringLiteral("Док: перехват кликов запущен"); };
    d.failureLine = QStringLiteral("Док: НЕ удалось создать перехват кликов (нет доступа?)");
    d.disabledLine = TapDescription::disabledLineWithType(QStringLiteral("Док: "));
    return d;
}

QString nameOf(const RunningApplicationRef& app) {
    return app->localizedName().value_or(QStringLiteral("?"));
}

QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

DockModule::DockModule(const Platform& platform)
    : platform_(platform)
    , ax_(platform.accessibility, platform.workspace)
    , settings_(platform.settings)
    , tap_(
          platform, tapDescription(), [this](EventType type, Event& event) { return handle(type, event); },
          &Log::write) {}

void DockModule::start() {
    tap_.start();
}

// An empty result swallows the event; returning the event lets it through.
std::optional<Event> DockModule::handle(EventType type, Event& event) {
    if (type == EventType::leftMouseDown)
        return mouseDown(event) ? std::nullopt : std::optional<Event>(event);
    if (type == EventType::leftMouseUp && swallowNextMouseUp_) {
        // The release of a swallowed press goes with it, whatever the switch says now.
        swallowNextMouseUp_ = false;
        return std::nullopt;
    }
    return event;
}

QString DockModule::path(const QUrl& url) {
    QString result = url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
    if (result.size() > 1 && result.endsWith(u'/'))
        result.chop(1);
    return result;
}

// Also removes "." and ".." parts and doubled slashes, so two spellings of a bundle's path compare
// equal. Symbolic links are not resolved.
QString DockModule::standardPath(const QUrl& url) {
    const QString raw = path(url);
    return raw.isEmpty() ? raw : QDir::cleanPath(raw);
}

// Returns the running application whose Dock icon is at the point, or null, which the caller
// treats as an ordinary click.
RunningApplicationRef DockModule::dockApp(Point point) {
    const auto docks = platform_.workspace.runningApplications(dockBundleID);
    if (docks.empty() || !docks.front())
        return nullptr;
    const AXElementResult hit = platform_.accessibility.copyElementAtPosition(
        tap_.systemWide(), static_cast<float>(point.x), static_cast<float>(point.y));
    if (!hit.ok())
        return nullptr;
    // The element must belong to the Dock's process; a click on another program's window stops
    // here, before its attributes are read.
    if (platform_.accessibility.getPid(hit.element) != docks.front()->processIdentifier())
        return nullptr;

    const QString role =
        ax_.attr<QString>(hit.element, QStringLiteral("AXRole")).value_or(QStringLiteral("-"));
    const QString subrole =
        ax_.attr<QString>(hit.element, QStringLiteral("AXSubrole")).value_or(QStringLiteral("-"));
    const std::optional<QUrl> url = ax_.attr<QUrl>(hit.element, QStringLiteral("AXURL"));
    Log::write(QStringLiteral("Док: клик по элементу role=") + role + QStringLiteral(" subrole=") + subrole +
               QStringLiteral(" url=") + (url ? path(*url) : QStringLiteral("нет")));
    // Folders, stacks, the Trash and separators keep the system's behaviour.
    if (subrole != QStringLiteral("AXApplicationDockItem") || !url)
        return nullptr;

    // Both sides go through standardPath, since a Dock item's URL and a bundle's URL may differ in
    // a trailing slash.
    const QString target = standardPath(*url);
    for (const RunningApplicationRef& app : platform_.workspace.runningApplications()) {
        if (!app)
            continue;
        const std::optional<QUrl> bundle = app->bundleURL();
        if (bundle && standardPath(*bundle) == target)
            return app;
    }
    Log::write(QStringLiteral("Док: приложение не запущено — обычный клик"));
    return nullptr;
}

// Returns true when the press is to be swallowed. Each early false leaves the click to the Dock,
// including for a hidden application or one without windows.
bool DockModule::mouseDown(const Event& event) {
    if (!settings_.enabled() || (event.flags() & anyModifier) != 0)
        return false;
    const RunningApplicationRef app = dockApp(event.location());
    if (!app)
        return false;
    const QString name = nameOf(app);
    if (app->isHidden()) {
        Log::write(QStringLiteral("Док: ") + name + QStringLiteral(" скрыто — обычный клик"));
        return false;
    }
    const RunningApplicationRef front = platform_.workspace.frontmostApplication();
    const bool active = front && front->processIdentifier() == app->processIdentifier();

    const AXElementList windows = ax_.windows(app->processIdentifier());
    AXElementList visible;
    AXElementList minimized;
    // Splits the windows into two groups, since one visible window is enough to choose hiding or
    // minimizing over restoring.
    for (const AXElement& window : windows)
        (ax_.isMinimized(window) ? minimized : visible).push_back(window);
    Log::write(QStringLiteral("Док: ") + name + QStringLiteral(" активно=") + flag(active) +
               QStringLiteral(" окон=") + QString::number(windows.size()) + QStringLiteral(" видимых=") +
               QString::number(visible.size()) + QStringLiteral(" свёрнутых=") +
               QString::number(minimized.size()));

    if (!visible.empty()) {
        // Visible windows of an application in the background need the Dock's usual click, which
        // brings it forward.
        if (!active)
            return false;
        // The mode travels with the block, as it was when the user clicked.
        const bool hide = settings_.mode() == QStringLiteral("hide");
        swallowNextMouseUp_ = true;
        // The block holds copies of the application and the window list, so it does not rely on
        // this call's locals. With three windows, one of them minimized, and a mode other than
        // "hide", it minimizes the two visible ones.
        platform_.scheduler.async([ax = ax_, app, hide, visible] {
            if (hide) {
                app->hide();
                return;
            }
            for (const AXElement& window : visible)
                ax.setMinimized(window, true);
        });
        return true;
    }
    if (minimized.empty())
        return false;
    swallowNextMouseUp_ = true;
    // Here every window is minimized: the application is activated first, then all its windows are
    // restored, whether or not it was already in front.
    platform_.scheduler.async([ax = ax_, app, minimized] {
        app->activate(0);
        for (const AXElement& window : minimized)
            ax.setMinimized(window, false);
    });
    return true;
}
