/*
 * Shows whether accessibility access is granted and whether the modules can work on this desktop.
 * The constructor builds empty labels, and showStatus() fills them, first directly and then on
 * each trustedChanged signal. The background is painted separately from tint(), which combines the
 * stored granted_ flag with the status object's current availability.
 */
#include "ui/PermissionBanner.h"

#include "app/status/AppStatus.h"
#include "core/Localization.h"
#include "ui/Buttons.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/OverallStatus.h"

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
    // The lambda reaches the status through the member reference, so the status object must
    // outlive the banner.
    connect(button_, &QPushButton::clicked, this, [this] { status_.openAccessibilitySettings(); });
    row->addWidget(button_, 0, Qt::AlignVCenter);

    // Called by hand because the signal reports only later changes. It has to come after the
    // labels and the button are created, since it writes to them.
    showStatus(status.trusted());
    connect(&status, &AppStatus::trustedChanged, this, &PermissionBanner::showStatus);
}

QColor PermissionBanner::tint() const {
    return OverallStatus::color(OverallStatus::of(granted_, status_.availability()));
}

void PermissionBanner::showStatus(bool trusted) {
    // Stored before anything else because tint(), used for the symbol below, reads granted_ and
    // would otherwise give the previous state's colour.
    granted_ = trusted;
    // With access granted, "everything works" still needs every module to work on this desktop.
    const bool everything = status_.availability().everythingAvailable();
    Labels::setSymbol(symbol_,
                      trusted && everything ? QStringLiteral("checkmark.seal.fill")
                                            : QStringLiteral("exclamationmark.triangle.fill"),
                      20, tint());
    title_->setText(OverallStatus::title(OverallStatus::of(trusted, status_.availability())));
    QString text = trusted
                       ? L(u"У Velmora есть «Универсальный доступ».")
                       : L(u"Включите Velmora в «Конфиденциальность и безопасность → Универсальный доступ».");
    // Access granted but some module unavailable is the mixed case: warning triangle, an extra
    // sentence pointing to the module pages, and no button, as there is no access left to grant.
    if (trusted && !everything)
        text +=
            QLatin1Char(' ') + L(u"Что не работает на этом рабочем столе и почему — на страницах модулей.");
    text_->setText(text);
    button_->setVisible(!trusted);
    // The background depends on tint(), so it needs a repaint of its own.
    update();
}

void PermissionBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColor::withOpacity(tint(), 0.1));
    painter.drawRoundedRect(rect(), 12, 12);
}
