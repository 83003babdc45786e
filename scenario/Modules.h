#pragma once

#include "scenario/ModuleLines.h"
#include "scenario/World.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The plug-in point for the modules. Each module issue adds one entry to `moduleRegistry()`: a
// factory that builds the real module on the scenario's platform, its `start()`, and the
// module-specific lines it carries out (`ModuleLine::module` names the entry).
namespace scenario {

class WiredModule {
public:
    virtual ~WiredModule() = default;
    // The module's own start(), as the application delegate calls it.
    virtual void start() = 0;
    // Carries out one of the module's lines (input, scene content or expectation): nothing when
    // it went as expected, else "expected …, found …".
    virtual std::optional<QString> perform(const ModuleLine& line, World& world);
};

struct ModuleEntry {
    QString name;
    // Started by the delegate once accessibility is trusted; app removal has no module object to
    // start, only lines to carry out.
    bool startsWithDelegate = true;
    std::function<std::unique_ptr<WiredModule>(const Platform& platform, World& world)> make;
};

// The modules that exist, in the application delegate's order (dock, snap, scroll, autoquit,
// screenshots), then any that only carry out lines.
const std::vector<ModuleEntry>& moduleRegistry();

// The modules of one scenario, built when it begins (as the delegate builds them at launch).
class ModuleSet {
public:
    ModuleSet(const std::vector<ModuleEntry>& entries, World& world);

    // What the delegate does when accessibility is trusted: start() on every module it starts.
    void startAll();
    // `module start NAMES`: those modules in the order given (all of them when empty); the
    // failure names one that is not built.
    std::optional<QString> start(const QStringList& names);
    // Hands a module line on; the failure says when its module is not built.
    std::optional<QString> perform(const QString& keyword, const ModuleLine& line, World& world);

private:
    struct Wired {
        const ModuleEntry* entry;
        std::unique_ptr<WiredModule> module;
    };
    Wired* find(const QString& name);

    std::vector<Wired> modules_;
};

// "\"KEYWORD\" is not available yet (module NAME not built)".
QString notBuiltMessage(const QString& keyword, const QString& module);

} // namespace scenario
