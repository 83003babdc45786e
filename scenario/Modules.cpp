/*
 * Builds a scenario's modules from a table of factories and routes starts and module lines to them
 * by name. The ModuleSet constructor runs each factory and keeps the results in table order, which
 * is also the order startAll() follows. Later calls look a module up by name, and a failed lookup
 * becomes a "not available yet" message. Each kept module points back at its entry, so the entry
 * vector must outlive the set.
 */
#include "scenario/Modules.h"

#include "modules/autoquit/AutoQuitModule.h"
#include "modules/dock/DockModule.h"
#include "scenario/wiring/CleanerWiring.h"
#include "scenario/wiring/ModuleWiring.h"
#include "scenario/wiring/ScreenshotsWiring.h"
#include "scenario/wiring/ScrollWiring.h"
#include "scenario/wiring/SnapWiring.h"

namespace scenario {

std::optional<QString> WiredModule::perform(const ModuleLine& line, World& world) {
    Q_UNUSED(world)
    return QStringLiteral("expected module %1 to carry out this line, found it does not").arg(line.module);
}

const std::vector<ModuleEntry>& moduleRegistry() {
    // Each module issue adds its entry here, keeping the delegate's start order.
    // Dock clicks and quitting on the last window have no lines of their own.
    static const std::vector<ModuleEntry> entries{
        startedEntry<ModuleWiring<DockModule>>(QStringLiteral("dock")),
        snapEntry(),
        scrollEntry(),
        startedEntry<ModuleWiring<AutoQuitModule>>(QStringLiteral("autoquit")),
        screenshotsEntry(),
        cleanerEntry()};
    return entries;
}

QString notBuiltMessage(const QString& keyword, const QString& module) {
    return QStringLiteral("\"%1\" is not available yet (module %2 not built)").arg(keyword, module);
}

ModuleSet::ModuleSet(const std::vector<ModuleEntry>& entries, World& world) {
    for (const ModuleEntry& entry : entries) {
        // A factory may return null; its entry is then skipped, and find() treats the name as if
        // it were not in the table.
        if (auto module = entry.make(world.platform, world))
            modules_.push_back({&entry, std::move(module)});
    }
}

void ModuleSet::startAll() {
    for (Wired& wired : modules_) {
        if (wired.entry->startsWithDelegate)
            wired.module->start();
    }
}

std::optional<QString> ModuleSet::start(const QStringList& names) {
    if (names.isEmpty()) {
        startAll();
        return std::nullopt;
    }
    // Checked first, so that a missing module starts none of the list.
    for (const QString& name : names) {
        const Wired* wired = find(name);
        // An entry that the delegate does not start gets the same message as an unbuilt one.
        if (!wired || !wired->entry->startsWithDelegate)
            return notBuiltMessage(QStringLiteral("module start ") + name, name);
    }
    // Every lookup succeeds now, as the loop above found each name. A name listed twice is started
    // twice.
    for (const QString& name : names)
        find(name)->module->start();
    return std::nullopt;
}

std::optional<QString> ModuleSet::perform(const QString& keyword, const ModuleLine& line, World& world) {
    Wired* wired = find(line.module);
    if (!wired)
        return notBuiltMessage(keyword, line.module);
    return wired->module->perform(line, world);
}

ModuleSet::Wired* ModuleSet::find(const QString& name) {
    for (Wired& wired : modules_) {
        if (wired.entry->name == name)
            return &wired;
    }
    return nullptr;
}

} // namespace scenario
