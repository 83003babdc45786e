/*
 * Builds one row from a cleanup item and reports user actions through two signals; it never
 * touches the model itself. The item is read only during construction, so the owner must pass
 * later switch states in through setChosen. Texts are kept whole in the elided labels, and the
 * accessors return them regardless of the row's width.
 */
#include "modules/cleaner/page/LeftoverRow.h"

#include "core/Fmt.h"
#include "core/Localization.h"
#include "modules/cleaner/page/ElidedLabel.h"
#include "modules/cleaner/page/FileIcons.h"
#include "ui/Fonts.h"
#include "ui/HomePath.h"
#include "ui/Labels.h"
#include "ui/Symbols.h"
#include "ui/TextLine.h"
#include "ui/Toggle.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

LeftoverRow::LeftoverRow(const CleanupItem& item, const QString& home, QWidget* parent) : QWidget(parent) {
    setToolTip(reasonText(item.reason));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);

    toggle_ = new Toggle(Toggle::ControlSize::regular, this);
    // Set before the connection below, so the initial state is not reported as a user's choice.
    toggle_->setChecked(item.selected);
    // The bundle always stays chosen: removing leftovers without their application makes no sense.
    toggle_->setEnabled(!item.isApp);
    toggle_->setAccessibleName(item.url);
    connect(toggle_, &Toggle::toggled, this, &LeftoverRow::chosenChanged);
    row->addWidget(toggle_, 0, Qt::AlignVCenter);

    auto* icon = new QLabel(this);
    // Passing the device pixel ratio keeps the icon sharp on dense screens: at ratio 2 the
    // 18-point icon can use 36 by 36 pixels.
    icon->setPixmap(FileIcons::icon(item.url).pixmap(QSize(18, 18), devicePixelRatioF()));
    icon->setFixedSize(18, 18);
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    // The title is the last path component: "/Library/Caches/com.example.app" gives
    // "com.example.app".
    title_ =
        new ElidedLabel(item.isApp ? L(u"Приложение") : QFileInfo(item.url).fileName(), Qt::ElideRight, this);
    title_->setFont(Fonts::body());
    Labels::setColor(title_, SystemColor::label());
    // Shortened in the middle, so both the start of the path and the item's own name stay
    // readable.
    path_ = new ElidedLabel(HomePath::abbreviated(item.url, home), Qt::ElideMiddle, this);
    path_->setFont(Fonts::caption());
    Labels::setColor(path_, SystemColor::secondaryLabel());
    texts->addWidget(title_);
    texts->addWidget(path_);
    row->addLayout(texts, 1);

    // Fixed-width digits, so that the sizes of the rows line up.
    size_ = new TextLine(Fonts::callout(), SystemColor::secondaryLabel(), TextLine::Digits::tabular,
                         Qt::AlignRight, this);
    size_->setText(Fmt::byteCount(item.size, Fmt::CountStyle::file));
    row->addWidget(size_, 0, Qt::AlignVCenter);

    reveal_ = new QToolButton(this);
    reveal_->setAutoRaise(true);
    reveal_->setIcon(Symbols::icon(u"magnifyingglass", SystemColor::secondaryLabel(), 14));
    reveal_->setToolTip(L(u"Показать в Finder"));
    reveal_->setCursor(Qt::PointingHandCursor);
    connect(reveal_, &QToolButton::clicked, this, &LeftoverRow::revealRequested);
    row->addWidget(reveal_, 0, Qt::AlignVCenter);
}

// Blocks the switch's signals during the change. Otherwise an update coming from the model would
// be emitted as chosenChanged and written back to the model as if the user had clicked.
void LeftoverRow::setChosen(bool selected) {
    const QSignalBlocker quiet(toggle_);
    toggle_->setChecked(selected);
}

const QString& LeftoverRow::title() const {
    return title_->fullText();
}

const QString& LeftoverRow::shownPath() const {
    return path_->fullText();
}

QString LeftoverRow::sizeText() const {
    return size_->text();
}
