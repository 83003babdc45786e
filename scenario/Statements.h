#pragma once

#include "platform/EventTaps.h"
#include "platform/Geometry.h"
#include "platform/ProcessId.h"
#include "scenario/ModuleLines.h"
#include "sim/Desktop.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// A scenario file as data: one statement per line, already checked for form. The scene lines
// build the desktop, the input lines play against it, the expectations check it.
namespace scenario {

// Scene.
struct ScreenLine {
    QString id;
    Screen screen;
};
struct AppLine {
    sim::AppSetup setup;
};
struct WindowLine {
    sim::WindowSetup setup;
};
struct DockLine {
    sim::DockItemSetup setup;
};
struct FrontLine {
    Pid pid = 0;
};
struct FocusLine {
    QString window;
};
// trust, screen-recording, system-tiling.
struct SwitchLine {
    enum class Which { trust, screenRecording, systemTiling };
    Which which = Which::trust;
    bool on = true;
};
using SceneLine = std::variant<ScreenLine, AppLine, WindowLine, DockLine, FrontLine, FocusLine, SwitchLine>;

// A settings write, allowed in the scene and among the input lines.
struct SetLine {
    QString key;
    QJsonValue value;
};

// Input.
struct PressLine {
    Point at;
    std::uint64_t flags = 0;
};
struct DragLine {
    Point to;
    int steps = 1;
    std::uint64_t flags = 0;
};
struct ReleaseLine {
    std::optional<Point> at;
    std::uint64_t flags = 0;
};
struct ClickLine {
    Point at;
    std::uint64_t flags = 0;
};
struct KeyLine {
    std::uint16_t code = 0;
    std::uint64_t flags = 0;
    int repeats = 0;
};
struct ScrollLine {
    sim::ScrollInput input;
};
struct WaitLine {
    double seconds = 0;
};
struct MoveLine {
    Point to;
};
// How the next modal alerts are answered: the first button, or the second (the cancel button).
struct AlertAnswerLine {
    bool first = false;
};
// `module start`: the named modules, or every one when the list is empty.
struct ModuleStartLine {
    QStringList names;
};
// A window that a running application opens now, as the scene's window line declares one.
struct OpenWindowLine {
    WindowLine window;
};
using InputLine = std::variant<PressLine, DragLine, ReleaseLine, ClickLine, KeyLine, ScrollLine, WaitLine,
                               MoveLine, AlertAnswerLine, ModuleStartLine, OpenWindowLine>;

// Expectations.
struct ExpectFrame {
    QString window;
    Rect frame;
};
struct ExpectWindowState {
    enum class What { minimized, fullScreen, exists };
    What what = What::exists;
    QString window;
    bool value = true;
};
struct ExpectApp {
    enum class State { active, inactive, hidden, visible, running, terminated, quitRequested };
    Pid pid = 0;
    State state = State::running;
};
struct ExpectLog {
    enum class Kind { exact, contains, absent };
    Kind kind = Kind::exact;
    QString text;
    // log-contains with `count`: exactly this many lines.
    std::optional<int> count;
};
struct ExpectBeeps {
    int count = 0;
};
struct ExpectReceivedKeys {
    Pid pid = 0;
    int count = 0;
};
struct ExpectReceivedScroll {
    Pid pid = 0;
    double dy = 0;
    // Only checked when given.
    std::optional<double> dx;
};
struct ExpectScrollSteps {
    Pid pid = 0;
    std::vector<double> steps;
};
struct ExpectLastScroll {
    struct Field {
        // Nothing for the event's flags.
        std::optional<EventField> field;
        QString name; // as written
        double value = 0;
    };
    Pid pid = 0;
    std::vector<Field> fields;
};
struct ExpectPosted {
    int count = 0;
};
struct ExpectPostedKey {
    std::uint16_t code = 0;
    std::uint64_t flags = 0;
    // Without it: at least one.
    std::optional<int> count;
};
struct ExpectWrites {
    QString window;
    QStringList attributes;
};
struct ExpectSetting {
    QString key;
    QJsonValue value;
};
// A modal alert with this message was shown.
struct ExpectAlert {
    QString message;
};
using Expectation =
    std::variant<ExpectFrame, ExpectWindowState, ExpectApp, ExpectLog, ExpectBeeps, ExpectReceivedKeys,
                 ExpectReceivedScroll, ExpectScrollSteps, ExpectLastScroll, ExpectPosted, ExpectPostedKey,
                 ExpectWrites, ExpectSetting, ExpectAlert>;

struct Statement {
    enum class Section { scene, input, expectation, anywhere };
    int line = 0;
    Section section = Section::scene;
    // The line's keyword as written ("window", "press", "expect frame"), for messages.
    QString keyword;
    std::variant<SceneLine, SetLine, InputLine, Expectation, ModuleLine> body;
};

} // namespace scenario
