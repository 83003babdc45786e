/*
 * Shows the selected application and its removal candidates, and turns row switches into model
 * calls. Model signals drive three refreshes: the header, the rows with the totals, and the busy
 * state. A switch goes from the row to the model and returns as an item change, which updates the
 * existing rows instead of rebuilding them. Removal is only requested by signal; the view does not
 * start it. The row list, the shown paths and the model's items must stay in the same order.
 */
#include "modules/cleaner/page/LeftoverView.h"

#include "core/Fmt.h"
#include "core/Localization.h"
#include "modules/cleaner/CleanerModel.h"
#include "modules/cleaner/page/FileIcons.h"
#include "modules/cleaner/page/LeftoverRow.h"
#include "modules/cleaner/page/OriginNote.h"
#include "modules/cleaner/page/PageParts.h"
#include "platform/FileViewer.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/ScrollStyle.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The prominent bordered button tinted red.
QPushButton* makeRemoveButton(QWidget* parent) {
    auto* button = new QPushButton(Symbols::icon(u"trash", Qt::white, 14), L(u"Удалить в Корзину"), parent);
    button->setObjectName(QStringLiteral("cleaner.remove"));
    button->setFont(Fonts::body());
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: rgb(255,59,48); color: white; border: none;"
                       " border-radius: 6px; padding: 5px 12px; }"
                       "QPushButton:pressed { background: rgb(215,40,32); }"
                       "QPushButton:disabled { background: rgba(255,59,48,0.4); }"));
    return button;
}

} // namespace

LeftoverView::LeftoverView(CleanerModel& model, FileViewer& viewer, const QString& home, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , viewer_(viewer)
    , home_(home) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 20, 20, 20);
    header->setSpacing(14);
    icon_ = new QLabel(this);
    icon_->setFixedSize(56, 56);
    header->addWidget(icon_);
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    QFont title = Fonts::title2();
    title.setBold(true);
    name_ = Labels::make(QString(), title, SystemColor::label(), this);
    identifier_ = Labels::make(QString(), Fonts::caption(), SystemColor::secondaryLabel(), this);
    identifier_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    names->addStretch(1);
    names->addWidget(name_);
    names->addWidget(identifier_);
    origin_ = new OriginNote(this);
    names->addWidget(origin_);
    names->addStretch(1);
    header->addLayout(names, 1);
    layout->addLayout(header);
    layout->addWidget(PageParts::divider(Qt::Horizontal, this));

    content_ = new QStackedWidget(this);
    auto* scroll = new QScrollArea(content_);
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows' holder follows the viewport's width, which makes the labels elide instead of
    // running past the edge, where no horizontal scroll bar would reach them.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollStyle::applySlimScrollBar(scroll);
    // Needs no parent here: setWidget below hands it to the scroll area, which then owns it.
    rowsHolder_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(rowsHolder_);
    rowsLayout_->setContentsMargins(0, 4, 0, 4);
    rowsLayout_->setSpacing(0);
    // Stays the last layout item and pushes a short list to the top. Rows are inserted before it.
    rowsLayout_->addStretch(1);
    scroll->setWidget(rowsHolder_);
    // The order of adding fixes the indexes: the list is 0 and the scanning page is 1, as showBusy
    // and showsScanning expect.
    content_->addWidget(scroll);

    auto* scanning = new QWidget(content_);
    auto* scanningLayout = new QVBoxLayout(scanning);
    scanningLayout->setSpacing(8);
    scanningLayout->addStretch(1);
    scanningLayout->addWidget(PageParts::busyIndicator(QSize(120, 6), scanning), 0, Qt::AlignHCenter);
    scanningLayout->addWidget(
        Labels::make(L(u"Ищу остатки…"), Fonts::body(), SystemColor::secondaryLabel(), scanning), 0,
        Qt::AlignHCenter);
    scanningLayout->addStretch(1);
    content_->addWidget(scanning);
    layout->addWidget(content_, 1);
    layout->addWidget(PageParts::divider(Qt::Horizontal, this));

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(14, 14, 14, 14);
    footer_ = Labels::make(QString(), Fonts::body(), SystemColor::secondaryLabel(), this);
    footer->addWidget(footer_);
    footer->addStretch(1);
    removing_ = PageParts::busyIndicator(QSize(40, 6), this);
    footer->addWidget(removing_, 0, Qt::AlignVCenter);
    remove_ = makeRemoveButton(this);
    footer->addWidget(remove_);
    layout->addLayout(footer);

    connect(remove_, &QPushButton::clicked, this, &LeftoverView::removeRequested);
    connect(&model_, &CleanerModel::selectedChanged, this, &LeftoverView::showApp);
    connect(&model_, &CleanerModel::itemsChanged, this, &LeftoverView::showItems);
    connect(&model_, &CleanerModel::scanningChanged, this, &LeftoverView::showBusy);
    connect(&model_, &CleanerModel::removingChanged, this, &LeftoverView::showBusy);
    // Signals cover only later changes, so the current model state is shown once here. showItems
    // also sets the busy state.
    showApp();
    showItems();
}

QString LeftoverView::footerText() const {
    return footer_->text();
}

bool LeftoverView::showsScanning() const {
    return content_->currentIndex() == 1;
}

// Tests the indicator's own flag, so the answer does not depend on whether the window is on
// screen.
bool LeftoverView::showsRemovalProgress() const {
    return !removing_->isHidden();
}

// With no selection the old header stays as it is; the page puts the placeholder in front in that
// case.
void LeftoverView::showApp() {
    const auto& app = model_.selected();
    if (!app)
        return;
    icon_->setPixmap(FileIcons::appIcon(*app).pixmap(QSize(56, 56), devicePixelRatioF()));
    name_->setText(app->name);
    identifier_->setText(app->bundleID ? *app->bundleID : L(u"без идентификатора"));
    origin_->showOrigin(app);
}

// Compares the ordered list of paths to decide between rebuilding and updating. With paths A, B,
// C, switching B off leaves the list equal, so the three rows stay and only their switches are
// set. A path added, removed or moved rebuilds all rows.
void LeftoverView::showItems() {
    const auto& items = model_.items();
    QStringList urls;
    for (const CleanupItem& item : items)
        urls.append(item.url);
    // A switch only changes its item: the rows stay, so the switch being clicked is not rebuilt.
    if (urls != shownUrls_) {
        // Deletion waits for the event loop, because this can run inside a signal that one of
        // these rows is still emitting.
        for (LeftoverRow* row : rows_)
            row->deleteLater();
        rows_.clear();
        for (const CleanupItem& item : items) {
            auto* row = new LeftoverRow(item, home_, rowsHolder_);
            // The handlers keep their own copy of the path, since the item belongs to the model's
            // list and may be replaced while the row lives.
            const QString url = item.url;
            connect(row, &LeftoverRow::chosenChanged, this,
                    [this, url](bool chosen) { model_.setItemSelected(url, chosen); });
            connect(row, &LeftoverRow::revealRequested, this,
                    [this, url] { viewer_.activateFileViewerSelecting({url}); });
            // Index count() - 1 is the place of the stretch: with two rows and the stretch the
            // count is 3, so the new row goes in at 2, below the others.
            rowsLayout_->insertWidget(rowsLayout_->count() - 1, row);
            rows_.push_back(row);
        }
        shownUrls_ = urls;
    }
    // Indexing both lists together is valid because equal paths mean equal length and order.
    // setChosen is silent, so this loop does not call back into the model.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->setChosen(items[i].selected);
    footer_->setText(L(u"Найдено: %@ · выбрано %@", QString::number(items.size()),
                       Fmt::byteCount(model_.selectedSize(), Fmt::CountStyle::file)));
    showBusy();
}

// Scanning selects the page, while removal only shows the small footer indicator and leaves the
// list in view. The button needs at least one chosen item and no removal under way; since the
// choice matters too, showItems calls this after each item change.
void LeftoverView::showBusy() {
    content_->setCurrentIndex(model_.scanning() ? 1 : 0);
    removing_->setVisible(model_.removing());
    const auto& items = model_.items();
    const bool anyChosen =
        std::any_of(items.begin(), items.end(), [](const CleanupItem& item) { return item.selected; });
    remove_->setEnabled(!model_.removing() && anyChosen);
}
