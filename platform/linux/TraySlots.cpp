#include "platform/linux/TraySlots.h"

#include "platform/linux/StatusNotifierItem.h"

#include <QCursor>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {

// The side of the square a pointer-only anchor gets around the pointer.
constexpr int clickSquare = 22;

QRect squareAround(QPoint point) {
    return QRect(point - QPoint(clickSquare / 2, clickSquare / 2), QSize(clickSquare, clickSquare));
}

// An icon painted on demand at the size asked for, so a tray slot of any size gets a sharp image
// drawn for it; the last image is kept for the repaints that follow.
class PaintedIconEngine final : public QIconEngine {
public:
    explicit PaintedIconEngine(TraySlot::Painter painter) : painter_(std::move(painter)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = std::min(rect.width(), rect.height());
        QImage image = render(qRound(side * ratio));
        image.setDevicePixelRatio(ratio);
        const QRectF square(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0,
                            side, side);
        painter->drawImage(square, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(render(std::min(size.width(), size.height())));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QIconEngine* clone() const override { return new PaintedIconEngine(*this); }

private:
    const QImage& render(int pixels) {
        if (cached_.isNull() || cached_.width() != pixels)
            cached_ = painter_ ? painter_(pixels) : QImage();
        return cached_;
    }

    TraySlot::Painter painter_;
    QImage cached_;
};

} // namespace

QtTraySlot::QtTraySlot() : icon_(std::make_unique<QSystemTrayIcon>()) {
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // The slot has no menu, so every kind of click does what a click does.
                         if (reason == QSystemTrayIcon::Unknown)
                             return;
                         clickedAt_ = QCursor::pos();
                         if (onClick_)
                             onClick_();
                     });
}

QtTraySlot::~QtTraySlot() {
    icon_->hide();
}

void QtTraySlot::setImage(Painter painter) {
    icon_->setIcon(QIcon(new PaintedIconEngine(std::move(painter))));
    // A tray icon is docked only once it has an image.
    if (!icon_->isVisible())
        icon_->show();
}

void QtTraySlot::setToolTip(const QString& text) {
    icon_->setToolTip(text);
}

std::optional<QRect> QtTraySlot::geometry() const {
    const QRect geometry = icon_->geometry();
    if (!geometry.isEmpty())
        return geometry;
    if (clickedAt_)
        return squareAround(*clickedAt_);
    return std::nullopt;
}

SniTraySlot::SniTraySlot(const QString& busAddress, const QString& id, const QString& title)
    : item_(std::make_unique<StatusNotifierItem>(busAddress, id, title)) {
    item_->onActivate = [this](QPoint) {
        // Hosts that send no position had the item under the pointer when it was clicked.
        clickedAt_ = item_->activatedAt().value_or(QCursor::pos());
        if (onClick_)
            onClick_();
    };
}

SniTraySlot::~SniTraySlot() = default;

void SniTraySlot::setImage(Painter painter) {
    SniPixmaps pixmaps;
    for (int side : sizes)
        pixmaps.append(SniPixmap::fromImage(painter ? painter(side) : QImage()));
    item_->setIcon(pixmaps);
}

void SniTraySlot::setToolTip(const QString& text) {
    item_->setToolTip(item_->title(), text);
}

void SniTraySlot::setLabel(const QString& label, const QString& guide) {
    item_->setLabel(label, guide);
}

std::optional<QRect> SniTraySlot::geometry() const {
    if (clickedAt_)
        return squareAround(*clickedAt_);
    return std::nullopt;
}
