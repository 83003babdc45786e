#include "ui/Buttons.h"

#include "ui/Fonts.h"

#include <QPushButton>

namespace {

QPushButton* styled(const QString& title, const QString& sheet, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFont(Fonts::body());
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(sheet);
    return button;
}

const QString standardSheet =
    QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid rgba(0,0,0,0.16);"
                   " border-radius: 6px; padding: 4px 12px; }"
                   "QPushButton:pressed { background: rgb(232,232,234); }"
                   "QPushButton:disabled { color: rgba(0,0,0,0.3); }");

} // namespace

QPushButton* Buttons::standard(const QString& title, QWidget* parent) {
    return styled(title, standardSheet.arg(QStringLiteral("rgba(0,0,0,0.85)")), parent);
}

QPushButton* Buttons::prominent(const QString& title, QWidget* parent) {
    return styled(title,
                  QStringLiteral("QPushButton { background: rgb(0,122,255); color: white; border: none;"
                                 " border-radius: 6px; padding: 5px 12px; }"
                                 "QPushButton:pressed { background: rgb(0,100,220); }"
                                 "QPushButton:disabled { background: rgba(0,122,255,0.4); }"),
                  parent);
}

QPushButton* Buttons::destructive(const QString& title, QWidget* parent) {
    return styled(title, standardSheet.arg(QStringLiteral("rgb(255,59,48)")), parent);
}
