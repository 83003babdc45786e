/*
 * Draws the centred column seen while nothing is selected, and keeps its result badge in step with
 * the model's optional message. The constructor builds all widgets once; later changes only set
 * the badge's text and visibility.
 */
#include "modules/cleaner/page/CleanerPlaceholder.h"

#include "core/Localization.h"
#include "modules/cleaner/CleanerModel.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/PageIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The green result line on its rounded, lightly tinted background.
class MessageBadge : public QWidget {
public:
    explicit MessageBadge(QWidget* parent) : QWidget(parent) {}

protected:
    // Painted by hand, without a pen, so the rounded rectangle has a fill and no outline. The
    // child icon and text are drawn on top of it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColor::withOpacity(SystemColor::green(), 0.1));
        painter.drawRoundedRect(rect(), 8, 8);
    }
};

} // namespace

CleanerPlaceholder::CleanerPlaceholder(CleanerModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(40, 40, 40, 40);
    // This stretch and the equal one after the column share the spare height, which centres the
    // column vertically.
    outer->addStretch(1);

    auto* column = new QWidget(this);
    // Caps the line length of the wrapping texts on a wide window.
    column->setMaximumWidth(460);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);
    stack->addWidget(new PageIcon(Page::cleaner, 64, column), 0, Qt::AlignHCenter);
    QFont title = Fonts::title2();
    title.setBold(true);
    stack->addWidget(Labels::make(L(u"Удаление приложений"), title, SystemColor::label(), column), 0,
                     Qt::AlignHCenter);
    QLabel* hint = Labels::wrapping(
        L(u"Выберите приложение слева. Velmora найдёт его настройки, кэши и другие остатки в ~/Library."),
        Fonts::body(), SystemColor::secondaryLabel(), 0, column);
    hint->setAlignment(Qt::AlignHCenter);
    stack->addWidget(hint);

    badge_ = new MessageBadge(column);
    auto* badgeRow = new QHBoxLayout(badge_);
    badgeRow->setContentsMargins(10, 10, 10, 10);
    badgeRow->setSpacing(6);
    badgeRow->addWidget(
        Labels::symbol(QStringLiteral("checkmark.circle.fill"), 16, SystemColor::green(), badge_), 0,
        Qt::AlignTop);
    message_ = Labels::wrapping(QString(), Fonts::body(), SystemColor::green(), 0, badge_);
    badgeRow->addWidget(message_, 1);
    stack->addWidget(badge_, 0, Qt::AlignHCenter);

    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    connect(&model_, &CleanerModel::messageChanged, this, &CleanerPlaceholder::showMessage);
    // The signal reports later changes only, so the message the model already holds is read here.
    showMessage();
}

// Asks for the badge's own hidden flag rather than isVisible(), which would also be false whenever
// the page or another ancestor is not on screen.
QString CleanerPlaceholder::shownMessage() const {
    return badge_->isHidden() ? QString() : message_->text();
}

// The presence of the optional decides whether the badge shows, not the length of its text.
// Without a message the label is emptied too, so no old result stays behind the hidden badge.
void CleanerPlaceholder::showMessage() {
    const auto& message = model_.message();
    message_->setText(message.value_or(QString()));
    badge_->setVisible(message.has_value());
}
