/*
 * Assembles the overview from a heading, a permission banner and two groups of module rows.
 * Everything is built once in the constructor from the page context; after that the code here
 * changes only the banner section's visibility, following the status object. Rows get their
 * switches from the page registry, so this page needs no knowledge of single settings.
 */
#include "ui/OverviewPage.h"

#include "app/status/AppStatus.h"
#include "core/AppInfo.h"
#include "core/Localization.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "ui/AppIcon.h"
#include "ui/Fonts.h"
#include "ui/FormSection.h"
#include "ui/Labels.h"
#include "ui/ModuleRow.h"
#include "ui/PageRegistry.h"
#include "ui/PermissionBanner.h"
#include "ui/SaveProblemLine.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget* hero(UserDefaults& store, QWidget* parent) {
    auto* stack = new QWidget(parent);
    auto* layout = new QVBoxLayout(stack);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    auto* icon = new QLabel(stack);
    // Requested for the screen's pixel ratio, while the label keeps a fixed size of 72 logical
    // units.
    icon->setPixmap(AppIcon::pixmap(72, stack->devicePixelRatioF()));
    icon->setFixedSize(72, 72);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(
        Labels::make(AppInfo::name(), Fonts::system(17, QFont::Bold), SystemColor::label(), stack), 0,
        Qt::AlignHCenter);
    QLabel* tagline = Labels::wrapping(L(u"Все нужные утилиты в одном приложении"), Fonts::body(),
                                       SystemColor::secondaryLabel(), 0, stack);
    tagline->setAlignment(Qt::AlignHCenter);
    layout->addWidget(tagline);
    layout->addWidget(new SaveProblemLine(store, stack));
    return stack;
}

} // namespace

OverviewPage::OverviewPage(const PageContext& context, QWidget* parent) : GroupedForm(parent) {
    addSection()->addRow(hero(context.services.platform.settings, this));

    bannerSection_ = addSection();
    bannerSection_->addRow(new PermissionBanner(context.status));
    // Set by hand for the start, since the signal below reports only later changes.
    bannerSection_->setVisible(!context.status.trusted());
    // The status object outlives this page, as MainView keeps it while replacing pages. With the
    // section as context, Qt drops the connection when the section is destroyed, so the captured
    // pointer is not used afterwards.
    connect(&context.status, &AppStatus::trustedChanged, bannerSection_,
            [section = bannerSection_](bool trusted) { section->setVisible(!trusted); });

    // Each row's switch is the one its module registered with its page.
    const PageRegistry& pages = context.services.pages;
    const DesktopAvailability& desktop = context.services.platform.availability;
    const auto row = [&](Page page) {
        // A page with no registered switch gets a chevron instead. The row takes its own copy of
        // `select`, because the context may be gone by the time of a click.
        return new ModuleRow(page, pages.moduleSwitch(page), context.select, desktop);
    };
    FormSection* modules = addSection(L(u"Модули"));
    // The order in this list is the order on screen, here and in the section below.
    for (Page page : {Page::dock, Page::windows, Page::scroll, Page::autoquit})
        modules->addRow(row(page));

    FormSection* more = addSection();
    for (Page page : {Page::stats, Page::screenshots, Page::cleaner})
        more->addRow(row(page));
}

ModuleRow* OverviewPage::row(Page page) const {
    // Searches at any depth, since the rows sit inside sections. A page without a row, such as the
    // overview itself, gives null.
    for (ModuleRow* candidate : findChildren<ModuleRow*>())
        if (candidate->page() == page)
            return candidate;
    return nullptr;
}
