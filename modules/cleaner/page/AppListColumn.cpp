/*
 * Shows the applications as a searchable list and keeps it in step with CleanerModel. Typing, the
 * refresh button and a chosen row go to the model; its signals come back and redraw the list or
 * the selection. Rows carry only the application's url, by which a row and an application find
 * each other. The list's own signals are blocked while code changes it, or a redraw would pass for
 * a choice by the user.
 */
#include "modules/cleaner/page/AppListColumn.h"

#include "core/Localization.h"
#include "modules/cleaner/CleanerModel.h"
#include "modules/cleaner/page/FileIcons.h"
#include "modules/cleaner/page/PageParts.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/ScrollStyle.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A row number cannot identify the application, because the rows are the filtered list and
// selectRow searches the full one.
constexpr int urlRole = Qt::UserRole;

// Equal stretches above and below keep the indicator in the middle at any height.
QWidget* centredProgress(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->addStretch(1);
    layout->addWidget(PageParts::busyIndicator(QSize(120, 6), holder), 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return holder;
}

} // namespace

AppListColumn::AppListColumn(CleanerModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFixedWidth(width);
    setAutoFillBackground(true);
    // The automatic background fill uses the palette's Window colour, so that is the one replaced.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, SystemColor::sidebarBackground());
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(10, 10, 10, 10);
    searchRow->setSpacing(6);
    searchRow->addWidget(
        Labels::symbol(QStringLiteral("magnifyingglass"), 14, SystemColor::secondaryLabel(), this));
    // Starts with the model's search text, set before the signal is connected, so building the
    // column does not start a search.
    search_ = new QLineEdit(model.search(), this);
    search_->setObjectName(QStringLiteral("cleaner.search"));
    search_->setPlaceholderText(L(u"Поиск приложения"));
    search_->setFont(Fonts::body());
    search_->setFrame(false);
    search_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    searchRow->addWidget(search_, 1);
    refresh_ = new QToolButton(this);
    refresh_->setObjectName(QStringLiteral("cleaner.refresh"));
    refresh_->setAutoRaise(true);
    refresh_->setIcon(Symbols::icon(u"arrow.clockwise", SystemColor::secondaryLabel(), 14));
    refresh_->setToolTip(L(u"Обновить список"));
    refresh_->setCursor(Qt::PointingHandCursor);
    searchRow->addWidget(refresh_);
    layout->addLayout(searchRow);
    layout->addWidget(PageParts::divider(Qt::Horizontal, this));

    content_ = new QStackedWidget(this);
    list_ = new QListWidget(content_);
    list_->setObjectName(QStringLiteral("cleaner.apps"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setIconSize(QSize(22, 22));
    list_->setFont(Fonts::body());
    list_->setFrameShape(QFrame::NoFrame);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QString text = SystemColor::css(SystemColor::label());
    // %1 stands in both item rules, so the selected row keeps its text colour and only its
    // background changes.
    list_->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; outline: none; padding: 4px 6px; }"
                       "QListWidget::item { padding: 3px 4px; border-radius: 6px; color: %1; }"
                       "QListWidget::item:selected { background: %2; color: %1; }")
            .arg(text, SystemColor::css(SystemColor::shade(0.1))));
    ScrollStyle::applySlimScrollBar(list_);
    // The order of the two pages counts: showApps selects them by index, 0 for the list and 1 for
    // the progress indicator.
    content_->addWidget(list_);
    content_->addWidget(centredProgress(content_));
    layout->addWidget(content_, 1);

    connect(search_, &QLineEdit::textChanged, &model_, &CleanerModel::setSearch);
    connect(refresh_, &QToolButton::clicked, &model_, &CleanerModel::loadApps);
    connect(list_, &QListWidget::itemSelectionChanged, this, &AppListColumn::selectRow);
    connect(&model_, &CleanerModel::appsChanged, this, &AppListColumn::showApps);
    connect(&model_, &CleanerModel::searchChanged, this, &AppListColumn::showApps);
    connect(&model_, &CleanerModel::loadingAppsChanged, this, &AppListColumn::showApps);
    connect(&model_, &CleanerModel::selectedChanged, this, &AppListColumn::showSelection);
    // The signals report only later changes, so what the model already holds is shown once here.
    showApps();
}

bool AppListColumn::showsProgress() const {
    return content_->currentWidget() != list_;
}

void AppListColumn::showApps() {
    // Only the first load shows the indicator; a reload keeps the old list in view.
    content_->setCurrentIndex(model_.loadingApps() && model_.apps().empty() ? 1 : 0);
    // Clearing the list drops its selection; unblocked, that would reach selectRow and clear the
    // model's selection with it.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const InstalledApp& app : model_.filteredApps()) {
        auto* item = new QListWidgetItem(iconFor(app), app.name, list_);
        item->setData(urlRole, app.url);
        item->setToolTip(app.url);
    }
    // The new rows start unselected. If the search hides the selected application, no row is
    // marked, but the model keeps its selection.
    showSelection();
}

void AppListColumn::showSelection() {
    const QSignalBlocker quiet(list_);
    const auto& selected = model_.selected();
    list_->clearSelection();
    // Without a selection in the model the loop does not run, and the list stays cleared.
    for (int row = 0; row < list_->count() && selected; ++row) {
        QListWidgetItem* item = list_->item(row);
        if (item->data(urlRole).toString() == selected->url) {
            item->setSelected(true);
            list_->setCurrentItem(item);
        }
    }
}

void AppListColumn::selectRow() {
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    // The user has deselected the row, so the model's selection is cleared too.
    if (chosen.isEmpty()) {
        model_.select(std::nullopt);
        return;
    }
    const QString url = chosen.first()->data(urlRole).toString();
    // If no application has this url any more, the model's selection stays as it was.
    for (const InstalledApp& app : model_.apps()) {
        if (app.url == url) {
            model_.select(app);
            return;
        }
    }
}

// Icons are kept by key because showApps rebuilds every row at each change of the search. The
// "icon:" prefix keeps icon names apart from the paths used as keys for bundles.
QIcon AppListColumn::iconFor(const InstalledApp& app) {
    // Desktop applications are keyed by their icon's name: many share the generic one.
    const QString key = app.desktop ? QStringLiteral("icon:") + app.desktop->icon : app.url;
    auto found = icons_.find(key);
    if (found == icons_.end())
        found = icons_.insert(key, FileIcons::appIcon(app));
    return *found;
}
