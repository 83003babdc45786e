#include "ui/SystemColors.h"

QColor SystemColor::red() {
    return QColor(255, 59, 48);
}
QColor SystemColor::orange() {
    return QColor(255, 149, 0);
}
QColor SystemColor::yellow() {
    return QColor(255, 204, 0);
}
QColor SystemColor::green() {
    return QColor(40, 205, 65);
}
QColor SystemColor::teal() {
    return QColor(89, 173, 196);
}
QColor SystemColor::blue() {
    return QColor(0, 122, 255);
}
QColor SystemColor::indigo() {
    return QColor(88, 86, 214);
}
QColor SystemColor::purple() {
    return QColor(175, 82, 222);
}
QColor SystemColor::pink() {
    return QColor(255, 45, 85);
}
QColor SystemColor::gray() {
    return QColor(142, 142, 147);
}

QColor SystemColor::label() {
    return QColor(0, 0, 0, 217);
}
QColor SystemColor::secondaryLabel() {
    return QColor(0, 0, 0, 128);
}
QColor SystemColor::tertiaryLabel() {
    return QColor(0, 0, 0, 66);
}
QColor SystemColor::separator() {
    return QColor(0, 0, 0, 26);
}
QColor SystemColor::sidebarBackground() {
    return QColor(232, 232, 234);
}
QColor SystemColor::windowBackground() {
    return QColor(242, 242, 244);
}
QColor SystemColor::sectionBackground() {
    return QColor(255, 255, 255);
}

QColor SystemColor::withOpacity(QColor color, double opacity) {
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

namespace {
QColor mixed(const QColor& color, const QColor& with, double amount) {
    return QColor::fromRgbF(float(color.redF() + (with.redF() - color.redF()) * amount),
                            float(color.greenF() + (with.greenF() - color.greenF()) * amount),
                            float(color.blueF() + (with.blueF() - color.blueF()) * amount), color.alphaF());
}
} // namespace

QLinearGradient SystemColor::gradient(const QColor& color, QPointF top, QPointF bottom) {
    QLinearGradient result(top, bottom);
    result.setColorAt(0, mixed(color, Qt::white, 0.16));
    result.setColorAt(1, mixed(color, Qt::black, 0.04));
    return result;
}
