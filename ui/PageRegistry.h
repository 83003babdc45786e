#pragma once

#include "ui/Page.h"
#include "ui/PageContext.h"

#include <functional>

class QWidget;

// The page views of the settings window. A module registers its page's factory once, before
// the window is built (main does this for each module it links); a page without one shows its
// header alone. The overview and the general page are built in.
namespace PageRegistry {
using Factory = std::function<QWidget*(const PageContext&)>;

void registerPage(Page page, Factory factory);
void unregisterPage(Page page);
bool hasFactory(Page page);
// A new view for `page`: the registered one, else the built-in one, else the page header alone.
QWidget* create(Page page, const PageContext& context);
// The stand-in for a module page whose module has not registered one.
QWidget* headerOnlyPage(Page page);
} // namespace PageRegistry
