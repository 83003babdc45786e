/*
 * Derives the text styles from the application's default font through system(), which changes size
 * and weight and keeps the family.
 */
#include "ui/Fonts.h"

#include <QGuiApplication>

QFont Fonts::system(int size, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    // A pixel size replaces whatever point size the default font had.
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

QFont Fonts::title() {
    return system(22);
}
QFont Fonts::title2() {
    return system(17);
}
QFont Fonts::title3() {
    return system(15);
}
QFont Fonts::headline() {
    return system(13, QFont::DemiBold);
}
QFont Fonts::body() {
    return system(13);
}
QFont Fonts::callout() {
    return system(12);
}
QFont Fonts::subheadline() {
    return system(11);
}
QFont Fonts::caption() {
    return system(10);
}
