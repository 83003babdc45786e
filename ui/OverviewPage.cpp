#include "ui/OverviewPage.h"

#include "app/status/AppStatus.h"
#include "core/AppInfo.h"
#include "core/Localization.h"
#include "core/Settings.h"
#include "ui/AppIcon.h"
#include "ui/Fonts.h"
#include "ui/FormSection.h"
#include "ui/Labels.h"
#include "ui/ModuleRow.h"
#include "ui/PermissionBanner.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget* hero(QWidget* parent) {
    auto* stack = new QWidget(parent);
    auto* layout = new QVBoxLayout(stack);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    auto* icon = new QLabel(stack);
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
    return stack;
}

} // namespace

OverviewPage::OverviewPage(const PageContext& context, QWidget* parent) : GroupedForm(parent) {
    addSection()->addRow(hero(this));

    bannerSection_ = addSection();
    bannerSection_->addRow(new PermissionBanner(context.status));
    bannerSection_->setVisible(!context.status.trusted());
    connect(&context.status, &AppStatus::trustedChanged, bannerSection_,
            [section = bannerSection_](bool trusted) { section->setVisible(!trusted); });

    const DesktopAvailability* desktop = &context.status.availability();
    FormSection* modules = addSection(L(u"Модули"));
    modules->addRow(new ModuleRow(Page::dock, Settings::Key::dockEnabled, context.select, desktop));
    modules->addRow(new ModuleRow(Page::windows, Settings::Key::dragSnap, context.select, desktop));
    modules->addRow(new ModuleRow(Page::scroll, Settings::Key::scrollEnabled, context.select, desktop));
    modules->addRow(new ModuleRow(Page::autoquit, Settings::Key::autoQuitEnabled, context.select, desktop));

    FormSection* more = addSection();
    more->addRow(new ModuleRow(Page::stats, Settings::Key::monitorEnabled, context.select, desktop));
    more->addRow(new ModuleRow(Page::screenshots, Settings::Key::shotEnabled, context.select, desktop));
    more->addRow(new ModuleRow(Page::cleaner, std::nullopt, context.select, desktop));
}

ModuleRow* OverviewPage::row(Page page) const {
    for (ModuleRow* candidate : findChildren<ModuleRow*>())
        if (candidate->page() == page)
            return candidate;
    return nullptr;
}
