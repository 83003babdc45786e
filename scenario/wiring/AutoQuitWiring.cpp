/*
 * Adapts the auto-quit module to the interface through which scenarios start modules. Building the
 * wiring only constructs the module; its work begins with start().
 */
#include "scenario/wiring/AutoQuitWiring.h"

#include "modules/autoquit/AutoQuitModule.h"

namespace scenario {

namespace {

class AutoQuitWiring final : public WiredModule {
public:
    explicit AutoQuitWiring(const Platform& platform) : module_(platform) {}
    void start() override { module_.start(); }

private:
    AutoQuitModule module_;
};

} // namespace

ModuleEntry autoQuitEntry() {
    return {QStringLiteral("autoquit"), true,
            [](const Platform& platform, World&) -> std::unique_ptr<WiredModule> {
                // The world is ignored, as the module takes only the platform.
                return std::make_unique<AutoQuitWiring>(platform);
            }};
}

} // namespace scenario
