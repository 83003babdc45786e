/*
 * Plays one scenario input line by handing it to the collaborator that can act on it. dispatch()
 * picks the overload for the line's type; pointer, key and scroll lines go to the desktop, waits
 * to the clock, and the rest to the alerts, the modules or the scene. Only starting modules and
 * opening a window can return an error text; the other handlers return nullopt as soon as their
 * call is made.
 */
#include "scenario/InputDispatcher.h"

#include "platform/VirtualScheduler.h"
#include "scenario/Modules.h"
#include "scenario/SceneBuilder.h"
#include "sim/Desktop.h"

namespace scenario {

std::optional<QString> InputDispatcher::dispatch(const InputLine& line) {
    // The generic lambda lets overload resolution choose the handler, so a new alternative in
    // InputLine needs an operator() of its own here.
    return std::visit([this](const auto& l) { return (*this)(l); }, line);
}

std::optional<QString> InputDispatcher::operator()(const PressLine& line) {
    desktop_.press(line.at, line.flags);
    return std::nullopt;
}

std::optional<QString> InputDispatcher::operator()(const DragLine& line) {
    desktop_.drag(line.to, line.steps, line.flags);
    return std::nullopt;
}

std::optional<QString> InputDispatcher::operator()(const ReleaseLine& line) {
    desktop_.release(line.at, line.flags);
    return std::nullopt;
}

std::optional<QString> InputDispatcher::operator()(const ClickLine& line) {
    desktop_.click(line.at, line.flags);
    return std::nullopt;
}

std::optional<QString> InputDispatcher::operator()(const KeyLine& line) {
    desktop_.key(line.code, line.flags, line.repeats);
    return std::nullopt;
}

std::optional<QString> InputDispatcher::operator()(const ScrollLine& line) {
    desktop_.scroll(line.input);
    return std::nullopt;
}

std::optional<QString> InputDispatcher::operator()(const WaitLine& line) {
    clock_.advance(line.seconds);
    return std::nullopt;
}

std::optional<QString> InputDispatcher::operator()(const MoveLine& line) {
    desktop_.move(line.to);
    return std::nullopt;
}

std::optional<QString> InputDispatcher::operator()(const AlertAnswerLine& line) {
    alerts_.answerFirst(line.first);
    return std::nullopt;
}

std::optional<QString> InputDispatcher::operator()(const ModuleStartLine& line) {
    return modules_.start(line.names);
}

std::optional<QString> InputDispatcher::operator()(const OpenWindowLine& line) {
    return scene_.apply(line.window);
}

} // namespace scenario
