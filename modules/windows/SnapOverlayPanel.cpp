/*
 * Shows the snap preview as a top-level widget that paints a rounded, tinted box. Two animations
 * drive it, one on opacity and one on geometry, so fade and movement run independently. fadeIn()
 * and hide() stop both, while moveTo() restarts only the movement and lets a running fade finish.
 */
#include "modules/windows/SnapOverlayPanel.h"

#include "platform/ScreenSpaceQt.h"
#include "ui/SystemColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QWidget>

#include <algorithm>
#include <cmath>

class SnapOverlayPanel::View final : public QWidget {
public:
    // The preview appears during a drag, so it must take neither focus nor mouse input. On X11 it
    // also bypasses the window manager, which would otherwise place and decorate it.
    View()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                               Qt::NoDropShadowWindowHint | Qt::X11BypassWindowManagerHint) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The same accent as the settings window's switches and previews.
        const QColor accent = SystemColor::blue();
        // A stroke is centred on its path, so the box shrinks by half the border, 1 of 2, to keep
        // the outer half from being clipped.
        const double half = borderWidth / 2;
        const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
        QPainterPath shape;
        shape.addRoundedRect(box, cornerRadius, cornerRadius);
        // A dark translucent base stands in for the blurred material behind the tint.
        painter.fillPath(shape, QColor(40, 40, 44, 70));
        QColor fill = accent;
        fill.setAlphaF(float(fillOpacity));
        painter.fillPath(shape, fill);
        QColor border = accent;
        border.setAlphaF(float(borderOpacity));
        painter.strokePath(shape, QPen(border, borderWidth));
    }
};

namespace {
int milliseconds(double seconds) {
    // Rounds, so 0.15 seconds gives 150; negative input becomes 0, since Qt rejects negative
    // durations.
    return std::max(0, static_cast<int>(std::lround(seconds * 1000)));
}
} // namespace

// The view is the animations' parent and deletes them, so the raw pointers own nothing.
SnapOverlayPanel::SnapOverlayPanel()
    : view_(std::make_unique<View>())
    , fade_(new QPropertyAnimation(view_.get(), "windowOpacity", view_.get()))
    , move_(new QPropertyAnimation(view_.get(), "geometry", view_.get())) {}

SnapOverlayPanel::~SnapOverlayPanel() = default;

QWidget* SnapOverlayPanel::window() const {
    return view_.get();
}

bool SnapOverlayPanel::isVisible() const {
    return view_->isVisible();
}

void SnapOverlayPanel::fadeIn(const Rect& frame, double duration) {
    move_->stop();
    fade_->stop();
    view_->setGeometry(ScreenSpaceQt::toGlobal(frame));
    // Set before show(), or the panel could flash at full opacity.
    view_->setWindowOpacity(0);
    view_->show();
    view_->raise();
    fade_->setDuration(milliseconds(duration));
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    fade_->start();
}

void SnapOverlayPanel::moveTo(const Rect& frame, double duration) {
    move_->stop();
    move_->setDuration(milliseconds(duration));
    // Starts from the current geometry, so a new target in mid-move continues without a jump.
    move_->setStartValue(view_->geometry());
    move_->setEndValue(ScreenSpaceQt::toGlobal(frame));
    move_->start();
}

void SnapOverlayPanel::hide() {
    fade_->stop();
    move_->stop();
    view_->hide();
}
