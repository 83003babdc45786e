/*
 * Builds the sidebar: a search field above a scrolling list with the application card and the
 * grouped page rows. A click only emits pageSelected; the highlight moves when setSelection() is
 * called from outside. Typing filters the list first and then emits searchChanged. Selection,
 * filter and lookups all work on entries_, which pairs each page with its row, while the card is
 * kept apart because it stands for the overview.
 */
#include "ui/Sidebar.h"

#include "core/Localization.h"
#include "ui/AppCardRow.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/PageIcon.h"
#include "ui/PageSearch.h"
#include "ui/RowButton.h"
#include "ui/ScrollStyle.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

RowButton* pageRow(Page page, QWidget* parent) {
    auto* row = new RowButton(parent);
    // The visible title is a child label and the button has no text of its own, so assistive tools
    // need the name set here.
    row->setAccessibleName(page.title());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->setSpacing(8);
    layout->addWidget(new PageIcon(page, 22, row));
    layout->addWidget(Labels::make(page.title(), Fonts::body(), SystemColor::label(), row), 1);
    return row;
}

QLineEdit* makeSearchField(const QString& text, QWidget* parent) {
    // The text is passed to the constructor, before the sidebar connects to textChanged, so
    // restoring a search emits nothing.
    auto* field = new QLineEdit(text, parent);
    field->setPlaceholderText(L(u"Поиск"));
    field->setFont(Fonts::body());
    field->setClearButtonEnabled(true);
    field->addAction(Symbols::icon(u"magnifyingglass", SystemColor::secondaryLabel(), 14),
                     QLineEdit::LeadingPosition);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2;"
                                        " border-radius: 6px; padding: 3px 4px; }"
                                        "QLineEdit:focus { border: 1px solid %3; }")
                             .arg(SystemColor::css(SystemColor::shade(0.05)),
                                  SystemColor::css(SystemColor::shade(0.08)),
                                  SystemColor::css(SystemColor::withOpacity(SystemColor::blue(), 0.6))));
    return field;
}

} // namespace

Sidebar::Sidebar(AppStatus& status, Page selection, const QString& search, QWidget* parent)
    : QWidget(parent) {
    setMinimumWidth(minimumColumnWidth);
    setMaximumWidth(maximumColumnWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    search_ = makeSearchField(search, this);
    layout->addWidget(search_);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollStyle::applySlimScrollBar(scroll);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent; setWidget() below hands it to the scroll area, which then owns it.
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);

    card_ = new RowButton(list);
    card_->setAccessibleName(Page(Page::overview).title());
    auto* cardLayout = new QHBoxLayout(card_);
    cardLayout->setContentsMargins(8, 0, 8, 0);
    cardLayout->addWidget(new AppCardRow(status, card_));
    connect(card_, &QAbstractButton::clicked, this, [this] { emit pageSelected(Page::overview); });
    rows->addWidget(card_);

    for (const std::vector<Page>& group : Page::sidebarGroups()) {
        auto* section = new QWidget(list);
        auto* sectionLayout = new QVBoxLayout(section);
        sectionLayout->setContentsMargins(0, 0, 0, 0);
        sectionLayout->setSpacing(1);
        for (Page page : group) {
            // The section must be the row's direct parent: applyFilter() and shownPages() use
            // parentWidget() to find which section a row belongs to.
            RowButton* row = pageRow(page, section);
            // The page is captured by value because the loop variable is gone by the time of a
            // click.
            connect(row, &QAbstractButton::clicked, this, [this, page] { emit pageSelected(page); });
            sectionLayout->addWidget(row);
            entries_.push_back({page, row});
        }
        sections_.push_back(section);
        rows->addWidget(section);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    // setWidget turns the background on; the rows sit on the sidebar's own colour.
    list->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);

    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Filtering comes first, so a listener to searchChanged that asks for shownPages() gets
        // the new result.
        applyFilter(text);
        emit searchChanged(text);
    });
    // Needed for a restored search text, as the connection above reacts only to later edits. It
    // runs after the loop because it walks entries_ and sections_.
    applyFilter(search);
    setSelection(selection);
}

// Replaces only the width, so a layout starts from the ideal column width; the minimum and maximum
// set in the constructor still bound it.
QSize Sidebar::sizeHint() const {
    return QSize(idealColumnWidth, QWidget::sizeHint().height());
}

// Visits every row, so the previous highlight is cleared in the same pass. Rows hidden by the
// filter are updated too and show the right state when they return.
void Sidebar::setSelection(Page page) {
    card_->setSelected(page == Page::overview);
    for (const Entry& entry : entries_)
        entry.row->setSelected(entry.page == page);
}

// Returns the row even while the filter hides it; null means the page is in no sidebar group.
RowButton* Sidebar::row(Page page) const {
    if (page == Page::overview)
        return card_;
    for (const Entry& entry : entries_)
        if (entry.page == page)
            return entry.row;
    return nullptr;
}

bool Sidebar::showsAppCard() const {
    // isHidden() reports the widget's own hidden flag. isVisible() would also be false while the
    // window itself is not shown.
    return !card_->isHidden();
}

QList<Page> Sidebar::shownPages() const {
    QList<Page> shown;
    // Follows the order in which the rows were built, not the enum order: dock, windows, scroll
    // and autoquit come before stats.
    for (const Entry& entry : entries_)
        if (!entry.row->isHidden() && !entry.row->parentWidget()->isHidden())
            shown.append(entry.page);
    return shown;
}

void Sidebar::applyFilter(const QString& text) {
    // Only an exactly empty text shows the card; a lone blank already counts as a search.
    card_->setHidden(!text.isEmpty());
    // The search rule trims the text, so a single blank matches every page: all rows stay while
    // the card above is hidden.
    for (const Entry& entry : entries_)
        entry.row->setHidden(!PageSearch::matches(text, entry.page));
    // Runs after the rows are updated because it reads their hidden flags. A section without shown
    // rows is hidden itself; otherwise the list's spacing of 12 would leave a gap around an empty
    // block.
    for (QWidget* section : sections_) {
        bool any = false;
        for (const Entry& entry : entries_)
            any = any || (entry.row->parentWidget() == section && !entry.row->isHidden());
        section->setHidden(!any);
    }
}

void Sidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), SystemColor::sidebarBackground());
    // A one-pixel line along the right edge separates the sidebar from what lies beside it.
    painter.fillRect(QRect(width() - 1, 0, 1, height()), SystemColor::shade(0.12));
}
