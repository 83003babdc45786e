/*
 * Builds the cleaner page and joins its views to one shared model. The list column, the
 * placeholder and the leftover view each get the model by reference; a change of selection comes
 * back as a signal, and the right side then switches between the last two. A remove request goes
 * through a confirmation dialog, and only its destructive button starts the model's removal. The
 * dialog is asynchronous, so its state lives in two members that are reset when it finishes.
 */
#include "modules/cleaner/page/CleanerPage.h"

#include "core/Localization.h"
#include "modules/cleaner/Cleaner.h"
#include "modules/cleaner/page/AppListColumn.h"
#include "modules/cleaner/page/CleanerPlaceholder.h"
#include "modules/cleaner/page/LeftoverView.h"
#include "modules/cleaner/page/PageParts.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

CleanerPage::CleanerPage(Services services, QWidget* parent)
    : QWidget(parent)
    , model_(std::make_unique<CleanerModel>(services.model)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    appList_ = new AppListColumn(*model_, this);
    row->addWidget(appList_);
    row->addWidget(PageParts::divider(Qt::Vertical, this));

    detail_ = new QStackedWidget(this);
    placeholder_ = new CleanerPlaceholder(*model_, detail_);
    leftovers_ = new LeftoverView(*model_, services.viewer, Cleaner::home(services.model.files), detail_);
    detail_->addWidget(placeholder_);
    detail_->addWidget(leftovers_);
    row->addWidget(detail_, 1);

    // The leftover view connected to this signal in its own constructor, so its header is already
    // filled when this later slot brings it to the front.
    connect(model_.get(), &CleanerModel::selectedChanged, this, &CleanerPage::showDetail);
    connect(leftovers_, &LeftoverView::removeRequested, this, &CleanerPage::askToConfirm);
    showDetail();
}

CleanerPage::~CleanerPage() {
    // The views hold the model by reference: they go first.
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
}

void CleanerPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing the page again does not reload a list that has entries; an empty one is requested at
    // each show.
    if (model_->apps().empty())
        model_->loadApps();
}

void CleanerPage::showDetail() {
    // With the selection gone the question has lost its subject. Rejecting emits finished, whose
    // handler clears the pointer and the flag.
    if (!model_->selected() && confirmation_ != nullptr)
        confirmation_->reject();
    detail_->setCurrentWidget(model_->selected() ? static_cast<QWidget*>(leftovers_) : placeholder_);
}

void CleanerPage::askToConfirm() {
    const auto& app = model_->selected();
    // A second request while the dialog is open is ignored, so there is one dialog at a time.
    if (!app || confirm_)
        return;
    const auto& items = model_->items();
    // Counts switched-on items, the bundle included: four items with one switched off give 3 in
    // the text.
    const auto chosen =
        std::count_if(items.begin(), items.end(), [](const CleanupItem& item) { return item.selected; });
    confirm_ = true;
    confirmation_ = new QMessageBox(leftovers_);
    confirmation_->setIcon(QMessageBox::Warning);
    confirmation_->setText(L(u"Удалить «%@»?", app->name));
    confirmation_->setInformativeText(
        L(u"Приложение будет закрыто, а выбранные объекты (%@ шт.) перемещены в "
          u"Корзину. Пока Корзина не очищена, всё можно вернуть.",
          QString::number(chosen)));
    QPushButton* move = confirmation_->addButton(L(u"Переместить в Корзину"), QMessageBox::DestructiveRole);
    // Return must not move anything by accident: the default is to cancel.
    confirmation_->setDefaultButton(confirmation_->addButton(L(u"Отмена"), QMessageBox::RejectRole));
    connect(move, &QPushButton::clicked, model_.get(), &CleanerModel::removeSelected);
    connect(confirmation_, &QMessageBox::finished, this, [this] {
        confirm_ = false;
        confirmation_->deleteLater();
        confirmation_ = nullptr;
    });
    // Returns at once; the answer arrives through the connections above.
    confirmation_->open();
}
