/*
 * Runs the real scroll module inside scenarios and answers one kind of line itself, the check
 * whether the smoothing timer is running. Lines of other kinds go on to the shared wiring.
 */
#include "scenario/wiring/ScrollWiring.h"

#include "modules/scroll/ScrollModule.h"
#include "scenario/wiring/ModuleWiring.h"

namespace scenario {

namespace {

QString state(bool running) {
    return running ? QStringLiteral("running") : QStringLiteral("stopped");
}

class ScrollWiring final : public ModuleWiring<ScrollModule> {
public:
    using ModuleWiring::ModuleWiring;

    std::optional<QString> perform(const ModuleLine& line, World& world) override {
        if (const auto* e = std::get_if<ExpectScrollTimer>(&line.payload)) {
            // No value means the expectation holds; a returned text is the failure message, built
            // from the timer's state when the line runs.
            if (module_.isTimerRunning() == e->running)
                return std::nullopt;
            return QStringLiteral("expected the smoothing timer %1, found it %2")
                .arg(state(e->running), state(module_.isTimerRunning()));
        }
        return WiredModule::perform(line, world);
    }
};

} // namespace

ModuleEntry scrollEntry() {
    return startedEntry<ScrollWiring>(QStringLiteral("scroll"));
}

} // namespace scenario
