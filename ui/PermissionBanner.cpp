#include "ui/PermissionBanner.h"

#include "app/status/AppStatus.h"
#include "core/Localization.h"
#include "ui/Buttons.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

PermissionBanner::PermissionBanner(AppStatus& status, QWidget* parent) : QWidget(parent), status_(status) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);

    symbol_ = new QLabel(this);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = Labels::make(QString(), Fonts::headline(), SystemColor::label(), this);
    text_ = Labels::wrapping(QString(), Fonts::callout(), SystemColor::secondaryLabel(), 0, this);
    texts->addWidget(title_);
    texts->addWidget(text_);
    row->addLayout(texts, 1);

    button_ = Buttons::prominent(L(u"Открыть настройки"), this);
    connect(button_, &QPushButton::clicked, this, [this] { status_.openAccessibilitySettings(); });
    row->addWidget(button_, 0, Qt::AlignVCenter);

    showStatus(status.trusted());
    connect(&status, &AppStatus::trustedChanged, this, &PermissionBanner::showStatus);
}

QColor PermissionBanner::tint() const {
    return granted_ ? SystemColor::green() : SystemColor::orange();
}

void PermissionBanner::showStatus(bool trusted) {
    granted_ = trusted;
    Labels::setSymbol(symbol_,
                      trusted ? QStringLiteral("checkmark.seal.fill")
                              : QStringLiteral("exclamationmark.triangle.fill"),
                      20, tint());
    title_->setText(trusted ? L(u"Всё работает") : L(u"Нужен доступ"));
    text_->setText(
        trusted ? L(u"У Velmora есть «Универсальный доступ».")
                : L(u"Включите Velmora в «Конфиденциальность и безопасность → Универсальный доступ»."));
    button_->setVisible(!trusted);
    update();
}

void PermissionBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColor::withOpacity(tint(), 0.1));
    painter.drawRoundedRect(rect(), 12, 12);
}
