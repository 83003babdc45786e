#include "scenario/wiring/ScrollWiring.h"

#include "modules/scroll/ScrollModule.h"

namespace scenario {

namespace {

QString state(bool running) {
    return running ? QStringLiteral("running") : QStringLiteral("stopped");
}

class ScrollWiring final : public WiredModule {
public:
    explicit ScrollWiring(const Platform& platform) : module_(platform) {}
    void start() override { module_.start(); }

    std::optional<QString> perform(const ModuleLine& line, World& world) override {
        if (const auto* e = std::get_if<ExpectScrollTimer>(&line.payload)) {
            if (module_.isTimerRunning() == e->running)
                return std::nullopt;
            return QStringLiteral("expected the smoothing timer %1, found it %2")
                .arg(state(e->running), state(module_.isTimerRunning()));
        }
        return WiredModule::perform(line, world);
    }

private:
    ScrollModule module_;
};

} // namespace

ModuleEntry scrollEntry() {
    return {QStringLiteral("scroll"), true,
            [](const Platform& platform, World&) -> std::unique_ptr<WiredModule> {
                return std::make_unique<ScrollWiring>(platform);
            }};
}

} // namespace scenario
