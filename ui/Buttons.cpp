/*
 * Makes push buttons whose look comes entirely from style sheets. The standard and destructive
 * roles and the tint share one bordered template and differ in the colours they pass; the
 * prominent role has a template of its own. Colours are worked out when a sheet is built, so a
 * change of look means setting a new sheet.
 */
#include "ui/Buttons.h"

#include "ui/Fonts.h"
#include "ui/SystemColors.h"

#include <QPushButton>

namespace {

using SystemColor::css;

QPushButton* styled(const QString& title, const QString& sheet, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFont(Fonts::body());
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(sheet);
    return button;
}

// A bordered button: `face` behind a title in `text`.
QString borderedSheet(const QColor& face, const QColor& text, const QColor& border) {
    // Pressing moves the face away from its resting shade: a brightness of 80 becomes 100 on dark,
    // and 216 becomes 200 on light.
    const QColor pressed = SystemColor::isDark() ? face.lighter(125) : face.darker(108);
    // The arguments are filled in together, so their order must match the markers %1 to %5.
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                          " border-radius: 6px; padding: 4px 12px; }"
                          "QPushButton:pressed { background: %4; }"
                          "QPushButton:disabled { color: %5; }")
        .arg(css(face), css(text), css(border), css(pressed), css(SystemColor::disabled(text)));
}

QString standardSheet(const QColor& text) {
    return borderedSheet(SystemColor::controlBackground(), text, SystemColor::shade(0.16));
}

} // namespace

QPushButton* Buttons::standard(const QString& title, QWidget* parent) {
    return styled(title, standardSheet(SystemColor::label()), parent);
}

// The vertical padding of 5 equals the bordered template's 4 plus its 1 pixel border, which keeps
// both kinds equally tall.
QPushButton* Buttons::prominent(const QString& title, QWidget* parent) {
    const QColor accent = SystemColor::blue();
    return styled(title,
                  QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                 " border-radius: 6px; padding: 5px 12px; }"
                                 "QPushButton:pressed { background: %2; }"
                                 "QPushButton:disabled { background: %3; }")
                      .arg(css(accent), css(accent.darker(115)), css(SystemColor::withOpacity(accent, 0.4))),
                  parent);
}

QPushButton* Buttons::destructive(const QString& title, QWidget* parent) {
    return styled(title, standardSheet(SystemColor::red()), parent);
}

// Replaces the whole sheet. Clearing the tint gives the standard look, so a prominent or
// destructive button would not get its former colours back.
void Buttons::setTint(QPushButton* button, const QColor& tint) {
    if (!tint.isValid()) {
        button->setStyleSheet(standardSheet(SystemColor::label()));
        return;
    }
    // A face of the tint mixed into the ground (opaque in both appearances), a title in the tint,
    // lightened on dark faces so that it stays legible.
    const bool dark = SystemColor::isDark();
    const QColor face = dark ? SystemColor::mix(SystemColor::sectionBackground(), tint, 0.3)
                             : SystemColor::mix(SystemColor::controlBackground(), tint, 0.15);
    const QColor text = dark ? SystemColor::mix(tint, Qt::white, 0.35) : tint;
    button->setStyleSheet(borderedSheet(face, text, SystemColor::withOpacity(tint, 0.45)));
}
