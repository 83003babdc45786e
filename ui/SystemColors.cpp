/*
 * Supplies the interface's colours, choosing between a light and a dark value each time one is
 * asked for. The choice rests on the application palette's window colour, and no result is cached
 * here. Colours, palettes and gradients already handed out therefore stay as they were; code that
 * keeps them can register a callback and fetch them again when the palette changes. The remaining
 * helpers derive new colours by scaling alpha or blending.
 */
#include "ui/SystemColors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

namespace {

// Callers pass the light value first and the dark one second.
QColor pick(QColor light, QColor dark) {
    return SystemColor::isDark() ? dark : light;
}

// Disabled text keeps this share of its colour's opacity.
constexpr double disabledOpacity = 0.4;

// The application object hears of a new desktop palette; widgets with a palette of their own
// (the windows' appearance palettes) do not.
class AppearanceWatcher : public QObject {
public:
    // The context becomes the parent, so destroying it deletes the watcher, which also removes the
    // event filter. The callback may thus use the context without outliving it. It must not be
    // empty, as calling an empty function throws.
    AppearanceWatcher(QObject* context, std::function<void()> changed)
        : QObject(context)
        , changed_(std::move(changed)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application object is shown events for other receivers too; the first
        // test keeps only the one addressed to the application itself.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
            changed_();
        // The base class returns false, so the event still reaches its receiver.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> changed_;
};

} // namespace

// Lightness runs from 0 to 255, and the middle divides the two: a window of (242, 242, 244) gives
// 243 and counts as light, (30, 30, 32) gives 31 and counts as dark.
bool SystemColor::isDark() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Window).lightness() < 128;
}

// The watcher is not stored because the context owns it. Without an application object nothing is
// registered, and the callback will not run later either.
void SystemColor::onAppearanceChange(QObject* context, std::function<void()> changed) {
    if (QCoreApplication::instance() != nullptr)
        new AppearanceWatcher(context, std::move(changed));
}

QColor SystemColor::red() {
    return pick(QColor(255, 59, 48), QColor(255, 69, 58));
}
QColor SystemColor::orange() {
    return pick(QColor(255, 149, 0), QColor(255, 159, 10));
}
QColor SystemColor::yellow() {
    return pick(QColor(255, 204, 0), QColor(255, 214, 10));
}
QColor SystemColor::green() {
    return pick(QColor(40, 205, 65), QColor(50, 215, 75));
}
QColor SystemColor::teal() {
    return pick(QColor(89, 173, 196), QColor(106, 196, 220));
}
QColor SystemColor::blue() {
    return pick(QColor(0, 122, 255), QColor(10, 132, 255));
}
QColor SystemColor::indigo() {
    return pick(QColor(88, 86, 214), QColor(94, 92, 230));
}
QColor SystemColor::purple() {
    return pick(QColor(175, 82, 222), QColor(191, 90, 242));
}
QColor SystemColor::pink() {
    return pick(QColor(255, 45, 85), QColor(255, 55, 95));
}
QColor SystemColor::gray() {
    return pick(QColor(142, 142, 147), QColor(152, 152, 157));
}

QColor SystemColor::label() {
    return shade(0.85);
}
QColor SystemColor::secondaryLabel() {
    // The fourth number is alpha out of 255: about 0.50 in light and 0.55 in dark. A single shade
    // could not express that difference.
    return pick(QColor(0, 0, 0, 128), QColor(255, 255, 255, 140));
}
QColor SystemColor::tertiaryLabel() {
    return pick(QColor(0, 0, 0, 66), QColor(255, 255, 255, 64));
}
// Scales the alpha the colour already has: the primary label at 0.85 becomes 0.85 × 0.4 = 0.34.
QColor SystemColor::disabled(const QColor& textColor) {
    return withOpacity(textColor, disabledOpacity);
}
QColor SystemColor::separator() {
    return shade(0.1);
}
// Sets the alpha outright, where withOpacity multiplies the existing one. The opacity must lie
// between 0 and 1.
QColor SystemColor::shade(double opacity) {
    QColor color = isDark() ? QColor(Qt::white) : QColor(Qt::black);
    color.setAlphaF(float(opacity));
    return color;
}
QColor SystemColor::sidebarBackground() {
    return pick(QColor(232, 232, 234), QColor(44, 44, 46));
}
QColor SystemColor::windowBackground() {
    return pick(QColor(242, 242, 244), QColor(30, 30, 32));
}
QColor SystemColor::sectionBackground() {
    return pick(QColor(255, 255, 255), QColor(44, 44, 46));
}
QColor SystemColor::controlBackground() {
    return pick(QColor(255, 255, 255), QColor(88, 88, 92));
}

QPalette SystemColor::palette() {
    // This constructor derives all roles from the button and window colours; the loop then
    // replaces those that need exact values.
    QPalette result(controlBackground(), windowBackground());
    const QColor text = label();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only the three roles set from this value fade when disabled; the others are the same in
        // every group.
        const QColor shown = group == QPalette::Disabled ? disabled(text) : text;
        result.setColor(group, QPalette::WindowText, shown);
        result.setColor(group, QPalette::Text, shown);
        result.setColor(group, QPalette::ButtonText, shown);
        result.setColor(group, QPalette::Base, sectionBackground());
        result.setColor(group, QPalette::AlternateBase, sidebarBackground());
        result.setColor(group, QPalette::Highlight, blue());
        result.setColor(group, QPalette::HighlightedText, Qt::white);
        result.setColor(group, QPalette::PlaceholderText, tertiaryLabel());
        result.setColor(group, QPalette::Link, blue());
        result.setColor(group, QPalette::ToolTipBase, sectionBackground());
        result.setColor(group, QPalette::ToolTipText, text);
    }
    return result;
}

QColor SystemColor::withOpacity(QColor color, double opacity) {
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// Alpha is written as a fraction with three decimals and a point in any locale, so the light
// primary label reads "rgba(0, 0, 0, 0.850)".
QString SystemColor::css(const QColor& color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(double(color.alphaF()), 0, 'f', 3);
}

// Each channel moves linearly: 0 gives the first colour, 1 the channels of the second, whose alpha
// is ignored. An amount outside that range can push channels out of bounds.
QColor SystemColor::mix(const QColor& color, const QColor& with, double amount) {
    return QColor::fromRgbF(float(color.redF() + (with.redF() - color.redF()) * amount),
                            float(color.greenF() + (with.greenF() - color.greenF()) * amount),
                            float(color.blueF() + (with.blueF() - color.blueF()) * amount), color.alphaF());
}

// For (0, 122, 255) the top is about (41, 143, 255) and the bottom (0, 117, 245). The points are
// in the coordinates of whatever is painted, so they must match the shape being filled.
QLinearGradient SystemColor::gradient(const QColor& color, QPointF top, QPointF bottom) {
    QLinearGradient result(top, bottom);
    result.setColorAt(0, mix(color, Qt::white, 0.16));
    result.setColorAt(1, mix(color, Qt::black, 0.04));
    return result;
}
