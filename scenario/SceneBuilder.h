#pragma once

#include "scenario/Statements.h"

#include <QSet>
#include <QString>

#include <optional>

namespace sim {
class Desktop;
}

// Builds the desktop from the scene lines, in the order written.
namespace scenario {

class SceneBuilder {
public:
    explicit SceneBuilder(sim::Desktop& desktop) : desktop_(desktop) {}

    // Nothing when the line took effect, else what was expected and what was found.
    std::optional<QString> apply(const SceneLine& line);

    // What the scene declared (the Dock included), so that an expectation can tell a typo from a
    // window that closed or an application that quit.
    bool declaredApp(Pid pid) const;
    bool declaredWindow(const QString& id) const { return windowIds_.contains(id); }

private:
    std::optional<QString> operator()(const ScreenLine& line);
    std::optional<QString> operator()(const AppLine& line);
    std::optional<QString> operator()(const WindowLine& line);
    std::optional<QString> operator()(const DockLine& line);
    std::optional<QString> operator()(const FrontLine& line);
    std::optional<QString> operator()(const FocusLine& line);
    std::optional<QString> operator()(const SwitchLine& line);

    sim::Desktop& desktop_;
    QSet<QString> screenIds_;
    QSet<QString> windowIds_;
    QSet<Pid> pids_;
};

} // namespace scenario
