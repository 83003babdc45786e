#include "app/ModulePages.h"

#include "app/AppDelegate.h"
#include "modules/autoquit/page/AutoQuitPage.h"
#include "modules/cleaner/page/CleanerPage.h"
#include "modules/dock/page/DockPage.h"
#include "modules/monitor/page/MonitorPage.h"
#include "modules/screenshots/page/ScreenshotPage.h"
#include "modules/scroll/page/ScrollPage.h"
#include "modules/windows/WindowSnapModule.h"
#include "modules/windows/page/WindowsPage.h"
#include "platform/HostServices.h"
#include "platform/linux/FileManagerViewer.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/QtTrash.h"
#include "ui/PageRegistry.h"

void registerModulePages() {
    // One line per module page: PageRegistry::registerPage(Page::…, factory).
    PageRegistry::registerPage(
        Page::dock, [](const PageContext& context) { return new DockPage(&context.status.availability()); });
    PageRegistry::registerPage(Page::windows, [](const PageContext& context) {
        AppDelegate* delegate = AppDelegate::shared();
        return new WindowsPage(delegate && delegate->snap() ? &delegate->snap()->takenShortcuts() : nullptr,
                               &context.status.availability());
    });
    PageRegistry::registerPage(Page::scroll, [](const PageContext& context) {
        return new ScrollPage(&context.status.availability());
    });
    PageRegistry::registerPage(Page::autoquit, [](const PageContext& context) -> QWidget* {
        AppDelegate* delegate = AppDelegate::shared();
        if (delegate == nullptr)
            return PageRegistry::headerOnlyPage(Page::autoquit);
        return new AutoQuitPage(delegate->platform().workspace, AppChooser::choose,
                                &context.status.availability());
    });
    PageRegistry::registerPage(Page::stats, [](const PageContext&) {
        AppDelegate* delegate = AppDelegate::shared();
        return new MonitorPage(delegate ? delegate->monitorModel() : nullptr);
    });
    PageRegistry::registerPage(Page::screenshots, [](const PageContext&) -> QWidget* {
        AppDelegate* delegate = AppDelegate::shared();
        if (delegate == nullptr || delegate->screenshots() == nullptr)
            return PageRegistry::headerOnlyPage(Page::screenshots);
        return new ScreenshotPage(*delegate->screenshots(), delegate->platform());
    });
    PageRegistry::registerPage(Page::cleaner, [](const PageContext&) -> QWidget* {
        AppDelegate* delegate = AppDelegate::shared();
        if (delegate == nullptr)
            return PageRegistry::headerOnlyPage(Page::cleaner);
        // The file services are stateless and live for the process: background work may still use
        // them after the page is gone.
        static PosixFileSystem files(Host::services().folders->homeFolder());
        static QtTrash trash;
        static FileManagerViewer viewer;
        const Platform& platform = delegate->platform();
        return new CleanerPage({{platform.scheduler, platform.workspace, files, trash}, viewer});
    });
}
