#include "ui/PageRegistry.h"

#include "ui/FormSection.h"
#include "ui/GeneralPage.h"
#include "ui/GroupedForm.h"
#include "ui/OverviewPage.h"
#include "ui/PageHeader.h"

#include <array>

namespace {

// Main thread only, like every view.
std::array<PageRegistry::Factory, Page::allCases.size()>& factories() {
    static std::array<PageRegistry::Factory, Page::allCases.size()> table;
    return table;
}

} // namespace

void PageRegistry::registerPage(Page page, Factory factory) {
    factories()[std::size_t(page.value())] = std::move(factory);
}

void PageRegistry::unregisterPage(Page page) {
    factories()[std::size_t(page.value())] = nullptr;
}

bool PageRegistry::hasFactory(Page page) {
    return bool(factories()[std::size_t(page.value())]);
}

QWidget* PageRegistry::create(Page page, const PageContext& context) {
    if (const Factory& factory = factories()[std::size_t(page.value())])
        if (QWidget* view = factory(context))
            return view;
    switch (page.value()) {
    case Page::overview:
        return new OverviewPage(context);
    case Page::general:
        return new GeneralPage(context.status);
    default:
        return headerOnlyPage(page);
    }
}

QWidget* PageRegistry::headerOnlyPage(Page page) {
    auto* form = new GroupedForm;
    form->addSection()->addRow(new PageHeader(page));
    return form;
}
