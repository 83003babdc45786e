/*
 * Builds the card from an icon, a name and a status line, and keeps that line in step with
 * AppStatus. A change of trust runs showStatus(), which works out one level and derives both the
 * word and the dot's colour from it. The dot stores no colour and asks the card each time it
 * paints.
 */
#include "ui/AppCardRow.h"

#include "app/status/AppStatus.h"
#include "core/AppInfo.h"
#include "ui/AppIcon.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class Dot : public QWidget {
public:
    explicit Dot(const AppCardRow* card, QWidget* parent) : QWidget(parent), card_(card) {
        setFixedSize(6, 6);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(card_->dotColor());
        painter.drawEllipse(rect());
    }

private:
    // Not owned. The card is also the dot's parent, so it is there whenever the dot paints.
    const AppCardRow* card_;
};

} // namespace

AppCardRow::AppCardRow(AppStatus& status, QWidget* parent) : QWidget(parent), source_(status) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);

    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcon::pixmap(38, devicePixelRatioF()));
    icon->setFixedSize(38, 38);
    row->addWidget(icon);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addStretch(1);
    texts->addWidget(
        Labels::make(AppInfo::name(), Fonts::system(13, QFont::DemiBold), SystemColor::label(), this));
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    dot_ = new Dot(this, this);
    line->addWidget(dot_, 0, Qt::AlignVCenter);
    status_ = Labels::make(QString(), Fonts::system(11), SystemColor::secondaryLabel(), this);
    line->addWidget(status_);
    line->addStretch(1);
    texts->addLayout(line);
    texts->addStretch(1);
    row->addLayout(texts, 1);

    // Has to follow the creation of dot_ and status_, since showStatus() writes to both.
    showStatus(status.trusted());
    connect(&status, &AppStatus::trustedChanged, this, &AppCardRow::showStatus);
}

QColor AppCardRow::dotColor() const {
    return OverallStatus::color(level_);
}

QString AppCardRow::statusText() const {
    return status_->text();
}

void AppCardRow::showStatus(bool trusted) {
    // The signal carries trust alone, so availability is read afresh on each call.
    level_ = OverallStatus::of(trusted, source_.availability());
    status_->setText(OverallStatus::title(level_));
    // Nothing else tells the dot that level_ has changed.
    dot_->update();
}
