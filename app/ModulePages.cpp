#include "app/ModulePages.h"

#include "ui/PageRegistry.h"

void registerModulePages() {
    // One line per module page: PageRegistry::registerPage(Page::…, factory).
}
