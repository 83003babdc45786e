#pragma once

#include "scenario/Statements.h"

#include <QString>

#include <optional>

class VirtualScheduler;

namespace sim {
class Desktop;
}

// Plays the input lines on the desktop at the current virtual time; only `wait` moves the clock.
namespace scenario {

class ModuleSet;
class SceneBuilder;
class ScriptedAlerts;

class InputDispatcher {
public:
    // `scene` declares the windows opened among the input lines, as it does the scene's own.
    InputDispatcher(sim::Desktop& desktop, VirtualScheduler& clock, ModuleSet& modules,
                    ScriptedAlerts& alerts, SceneBuilder& scene)
        : desktop_(desktop)
        , clock_(clock)
        , modules_(modules)
        , alerts_(alerts)
        , scene_(scene) {}

    // Nothing when the line was played, else why it could not be.
    std::optional<QString> dispatch(const InputLine& line);

private:
    std::optional<QString> operator()(const PressLine& line);
    std::optional<QString> operator()(const DragLine& line);
    std::optional<QString> operator()(const ReleaseLine& line);
    std::optional<QString> operator()(const ClickLine& line);
    std::optional<QString> operator()(const KeyLine& line);
    std::optional<QString> operator()(const ScrollLine& line);
    std::optional<QString> operator()(const WaitLine& line);
    std::optional<QString> operator()(const MoveLine& line);
    std::optional<QString> operator()(const AlertAnswerLine& line);
    std::optional<QString> operator()(const ModuleStartLine& line);
    std::optional<QString> operator()(const OpenWindowLine& line);

    sim::Desktop& desktop_;
    VirtualScheduler& clock_;
    ModuleSet& modules_;
    ScriptedAlerts& alerts_;
    SceneBuilder& scene_;
};

} // namespace scenario
