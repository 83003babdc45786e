/*
 * Builds the table that ties each settings page to the function that creates it and, for all but
 * the cleaner, to the setting that switches its module on. The settings are taken at once from the
 * store of the platform passed in. The factories capture nothing and run later, so they take
 * store, services and module objects from the context they receive. A module object in that
 * context may be null, and the factories pass this on or choose another page.
 */
#include "app/ModulePages.h"

#include "app/ModuleServices.h"
#include "modules/autoquit/AutoQuitSettings.h"
#include "modules/autoquit/page/AutoQuitPage.h"
#include "modules/cleaner/page/CleanerPage.h"
#include "modules/dock/DockSettings.h"
#include "modules/dock/page/DockPage.h"
#include "modules/monitor/MonitorSettings.h"
#include "modules/monitor/page/MonitorPage.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "modules/screenshots/page/ScreenshotPage.h"
#include "modules/scroll/ScrollSettings.h"
#include "modules/scroll/page/ScrollPage.h"
#include "modules/windows/WindowSettings.h"
#include "modules/windows/WindowSnapModule.h"
#include "modules/windows/page/WindowsPage.h"
#include "platform/Platform.h"

PageRegistry modulePages(const Platform& platform) {
    UserDefaults& store = platform.settings;
    PageRegistry pages;
    // One line per module page: its factory and its module's switch.
    pages.registerPage(
        Page::dock,
        [](const PageContext& c) {
            return new DockPage(c.services.platform.settings, c.services.platform.availability);
        },
        DockSettings(store).enabled);
    // The overview's switch for window management is drag snapping.
    pages.registerPage(
        Page::windows,
        [](const PageContext& c) {
            // Null when the context has no modules or the window module is absent; the page then
            // gets no list of taken shortcuts. Otherwise it gets an address, not a copy made here,
            // so the object behind takenShortcuts() must live as long as the page uses it.
            const WindowSnapModule* module = c.services.modules ? c.services.modules->windows : nullptr;
            return new WindowsPage(c.services.platform.settings, module ? &module->takenShortcuts() : nullptr,
                                   c.services.platform.availability);
        },
        WindowSettings(store).dragSnap);
    pages.registerPage(
        Page::scroll,
        [](const PageContext& c) {
            return new ScrollPage(c.services.platform.settings, c.services.platform.availability);
        },
        ScrollSettings(store).enabled);
    pages.registerPage(
        Page::autoquit, [](const PageContext& c) { return new AutoQuitPage(c.services.platform); },
        AutoQuitSettings(store).enabled);
    pages.registerPage(
        Page::stats,
        [](const PageContext& c) {
            // An absent model is passed on as null, so the page is created either way.
            return new MonitorPage(c.services.platform.settings,
                                   c.services.modules ? c.services.modules->monitor : nullptr);
        },
        MonitorSettings(store).enabled);
    pages.registerPage(
        Page::screenshots,
        [](const PageContext& c) -> QWidget* {
            // The lambda spells out QWidget* because its two returns need one common type.
            ScreenshotModule* module = c.services.modules ? c.services.modules->screenshots : nullptr;
            // ScreenshotPage is given the module itself, not a pointer, so the null case has to
            // end here.
            if (module == nullptr)
                return PageRegistry::headerOnlyPage(Page::screenshots);
            return new ScreenshotPage(*module, c.services.platform);
        },
        ScreenshotSettings(store, platform.folders.homeFolder()).enabled);
    // Registered without a switch, because no setting here turns the cleaner on or off.
    pages.registerPage(Page::cleaner, [](const PageContext& c) {
        const Platform& p = c.services.platform;
        const DesktopServices desktop{p.desktopEntries, p.packages, p.processes};
        return new CleanerPage({{p.scheduler, p.workspace, p.files, p.trash, desktop}, p.fileViewer});
    });
    return pages;
}
