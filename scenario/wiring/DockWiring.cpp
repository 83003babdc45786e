/*
 * Wraps the real module in a scenario object: the entry's factory builds it from the platform
 * alone, ignoring the world, and a later start() is forwarded to it.
 */
#include "scenario/wiring/DockWiring.h"

#include "modules/dock/DockModule.h"

namespace scenario {

namespace {

class DockWiring final : public WiredModule {
public:
    explicit DockWiring(const Platform& platform) : module_(platform) {}
    void start() override { module_.start(); }

private:
    DockModule module_;
};

} // namespace

ModuleEntry dockEntry() {
    return {QStringLiteral("dock"), true,
            [](const Platform& platform, World&) -> std::unique_ptr<WiredModule> {
                return std::make_unique<DockWiring>(platform);
            }};
}

} // namespace scenario
