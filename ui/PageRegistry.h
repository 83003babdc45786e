#pragma once

#include "core/Setting.h"
#include "ui/Page.h"
#include "ui/PageContext.h"

#include <array>
#include <functional>
#include <optional>

class QWidget;

// The page views of the settings window, as the application registers them: for each module page
// the factory of its view and the setting that switches the module on (shown beside it in the
// overview). A page without a factory shows its header alone; the overview and the general page
// are built in. The delegate fills one before its settings window is built. Main thread only.
class PageRegistry {
public:
    using Factory = std::function<QWidget*(const PageContext&)>;

    void registerPage(Page page, Factory factory, std::optional<BoolSetting> moduleSwitch = std::nullopt);
    void unregisterPage(Page page);
    bool hasFactory(Page page) const;
    // The setting that switches the page's module on; none for a page without a switch.
    const std::optional<BoolSetting>& moduleSwitch(Page page) const;
    // A new view for `page`: the registered one, else the built-in one, else the page header alone.
    QWidget* create(Page page, const PageContext& context) const;
    // The stand-in for a module page whose module has not registered one.
    static QWidget* headerOnlyPage(Page page);

private:
    struct Entry {
        Factory factory;
        std::optional<BoolSetting> moduleSwitch;
    };
    std::array<Entry, Page::allCases.size()> entries_;
};
