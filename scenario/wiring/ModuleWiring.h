#pragma once

#include "scenario/Modules.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace scenario {

// The real module built on the scenario's platform and started as the delegate starts it. A
// module without lines of its own is wired as it is; one with lines derives and adds `perform`.
template <class Module> class ModuleWiring : public WiredModule {
public:
    explicit ModuleWiring(const Platform& platform) : module_(platform) {}
    void start() override { module_.start(); }

protected:
    Module module_;
};

// The registry entry of a module the delegate starts, wired by `Wiring`, which is built from the
// platform, or from the platform and the world when it needs the run's records too.
template <class Wiring> ModuleEntry startedEntry(QString name) {
    return {std::move(name), true,
            [](const Platform& platform, World& world) -> std::unique_ptr<WiredModule> {
                if constexpr (std::is_constructible_v<Wiring, const Platform&, World&>)
                    return std::make_unique<Wiring>(platform, world);
                else
                    return std::make_unique<Wiring>(platform);
            }};
}

} // namespace scenario
