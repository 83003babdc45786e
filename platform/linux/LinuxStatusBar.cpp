#include "platform/linux/LinuxStatusBar.h"

#include "platform/linux/QtScreens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>

namespace {

// The height of a tray slot; a pointer-only anchor gets this square around the pointer.
constexpr int traySlot = 22;

double devicePixelRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

LinuxStatusBar::LinuxStatusBar(Artist artist) : artist_(std::move(artist)) {}

std::unique_ptr<StatusItem> LinuxStatusBar::statusItem(double) {
    return std::make_unique<LinuxStatusItem>(artist_);
}

LinuxStatusItem::LinuxStatusItem(const LinuxStatusBar::Artist& artist)
    : artist_(artist)
    , icon_(std::make_unique<QSystemTrayIcon>()) {
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick)
                             return;
                         clickedAt_ = QCursor::pos();
                         if (action_)
                             action_();
                     });
    refresh();
    icon_->show();
}

LinuxStatusItem::~LinuxStatusItem() {
    icon_->hide();
}

void LinuxStatusItem::setAction(std::function<void()> action) {
    action_ = std::move(action);
}

void LinuxStatusItem::setAttributedTitle(const QString& text, const StatusTitleFont& font) {
    if (text == title_ && font == font_)
        return;
    title_ = text;
    font_ = font;
    refresh();
}

void LinuxStatusItem::setImage(const QString& symbol, const QString& accessibilityDescription) {
    if (symbol == symbol_ && accessibilityDescription == description_)
        return;
    symbol_ = symbol;
    description_ = accessibilityDescription;
    refresh();
}

void LinuxStatusItem::refresh() {
    QImage image;
    if (!title_.isEmpty() && artist_.title)
        image = artist_.title(title_, font_, devicePixelRatio());
    else if (!symbol_.isEmpty() && artist_.symbol)
        image = artist_.symbol(symbol_, static_cast<int>(traySlot * devicePixelRatio()));
    // A tray icon without any image is not shown at all, so an empty item keeps a blank square.
    if (image.isNull()) {
        image = QImage(traySlot, traySlot, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    icon_->setIcon(QIcon(QPixmap::fromImage(image)));
    icon_->setToolTip(title_.isEmpty() ? description_ : title_);
}

std::optional<Rect> LinuxStatusItem::buttonFrame() const {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return std::nullopt;
    QRect geometry = icon_->geometry();
    if (geometry.isEmpty() && clickedAt_)
        geometry = QRect(*clickedAt_ - QPoint(traySlot / 2, traySlot / 2), QSize(traySlot, traySlot));
    if (geometry.isEmpty())
        return std::nullopt;
    return QtScreens::toScreenSpace(geometry, primary->geometry());
}
