/*
 * Keeps one slot per page, indexed by the page's enum value, and builds page views from them.
 * create() tries the registered factory first, then the built-in pages, then a bare header.
 */
#include "ui/PageRegistry.h"

#include "ui/FormSection.h"
#include "ui/GeneralPage.h"
#include "ui/GroupedForm.h"
#include "ui/OverviewPage.h"
#include "ui/PageHeader.h"

// Overwrites the whole slot: registering a page again without a switch also drops the earlier
// switch.
void PageRegistry::registerPage(Page page, Factory factory, std::optional<BoolSetting> moduleSwitch) {
    entries_[std::size_t(page.value())] = {std::move(factory), std::move(moduleSwitch)};
}

void PageRegistry::unregisterPage(Page page) {
    entries_[std::size_t(page.value())] = {};
}

bool PageRegistry::hasFactory(Page page) const {
    return bool(entries_[std::size_t(page.value())].factory);
}

const std::optional<BoolSetting>& PageRegistry::moduleSwitch(Page page) const {
    return entries_[std::size_t(page.value())].moduleSwitch;
}

QWidget* PageRegistry::create(Page page, const PageContext& context) const {
    // A factory that returns null is treated like a missing one and falls through to the switch
    // below.
    if (const Factory& factory = entries_[std::size_t(page.value())].factory)
        if (QWidget* view = factory(context))
            return view;
    switch (page.value()) {
    case Page::overview:
        return new OverviewPage(context);
    case Page::general:
        return new GeneralPage(context.status, context.services.platform);
    default:
        return headerOnlyPage(page);
    }
}

// The form has no parent, so the caller must take it over.
QWidget* PageRegistry::headerOnlyPage(Page page) {
    auto* form = new GroupedForm;
    form->addSection()->addRow(new PageHeader(page));
    return form;
}
