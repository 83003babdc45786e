/*
 * Applies parsed scene lines to the simulated desktop, one call per line, and turns each refusal
 * into an expected/found text. A line may refer only to what earlier lines declared, so the order
 * of calls matters. The builder also keeps the declared ids, which stay known after a window or
 * application is gone from the desktop.
 */
#include "scenario/SceneBuilder.h"

#include "sim/Desktop.h"

namespace scenario {

std::optional<QString> SceneBuilder::apply(const SceneLine& line) {
    // Overload resolution picks the operator() for the type held, so a new kind of scene line
    // without an overload does not compile.
    return std::visit([this](const auto& l) { return (*this)(l); }, line);
}

bool SceneBuilder::declaredApp(Pid pid) const {
    // The Dock has no app line, so its process id is accepted separately.
    return pid == sim::Desktop::dockPid || pids_.contains(pid);
}

std::optional<QString> SceneBuilder::operator()(const ScreenLine& line) {
    if (screenIds_.contains(line.id))
        return QStringLiteral("expected a new screen id, found \"%1\" again").arg(line.id);
    screenIds_.insert(line.id);
    desktop_.addScreen(line.screen);
    return std::nullopt;
}

std::optional<QString> SceneBuilder::operator()(const AppLine& line) {
    if (!desktop_.addApp(line.setup))
        return QStringLiteral("expected a process id not in use, found %1 taken").arg(line.setup.pid);
    // Recorded only once the desktop has accepted the application, so a refused line leaves no
    // trace here.
    pids_.insert(line.setup.pid);
    return std::nullopt;
}

std::optional<QString> SceneBuilder::operator()(const WindowLine& line) {
    if (!desktop_.isRunning(line.setup.pid))
        return QStringLiteral("expected an application %1 declared before window %2, found none")
            .arg(line.setup.pid)
            .arg(line.setup.id);
    // addWindow runs only when the id is free, and its own refusal is reported with the same text.
    if (desktop_.windowExists(line.setup.id) || !desktop_.addWindow(line.setup))
        return QStringLiteral("expected a new window id, found \"%1\" again").arg(line.setup.id);
    windowIds_.insert(line.setup.id);
    return std::nullopt;
}

std::optional<QString> SceneBuilder::operator()(const DockLine& line) {
    // An item without a process id skips this check.
    if (line.setup.app && !desktop_.isRunning(*line.setup.app))
        return QStringLiteral("expected an application %1 declared before its Dock item, found none")
            .arg(*line.setup.app);
    desktop_.addDockItem(line.setup);
    return std::nullopt;
}

std::optional<QString> SceneBuilder::operator()(const FrontLine& line) {
    if (!desktop_.setFront(line.pid))
        return QStringLiteral("expected a running application %1, found none").arg(line.pid);
    return std::nullopt;
}

std::optional<QString> SceneBuilder::operator()(const FocusLine& line) {
    if (!desktop_.setFocus(line.window))
        return QStringLiteral("expected a declared window \"%1\", found none").arg(line.window);
    return std::nullopt;
}

std::optional<QString> SceneBuilder::operator()(const SwitchLine& line) {
    switch (line.which) {
    case SwitchLine::Which::trust:
        desktop_.setTrust(line.on);
        break;
    case SwitchLine::Which::screenRecording:
        desktop_.setScreenRecording(line.on);
        break;
    case SwitchLine::Which::systemTiling:
        desktop_.setSystemTiling(line.on);
        break;
    }
    return std::nullopt;
}

} // namespace scenario
