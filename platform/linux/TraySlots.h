#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSystemTrayIcon;
class StatusNotifierItem;

// One icon in the desktop's tray: an image, a tooltip, a text label where the tray shows one, and
// a click. A slot never repaints or republishes by itself: only a call that changes what it shows.
class TraySlot {
public:
    // Paints the image for a square of `pixels` side.
    using Painter = std::function<QImage(int pixels)>;

    virtual ~TraySlot() = default;
    virtual void setImage(Painter painter) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // Trays without labels ignore it.
    virtual void setLabel(const QString& label, const QString& guide) = 0;
    virtual void setOnClick(std::function<void()> onClick) = 0;
    // The slot on screen in global pixels; a square around the last click where the tray does not
    // tell; nothing before that.
    virtual std::optional<QRect> geometry() const = 0;
};

// A slot of an XEmbed tray through QSystemTrayIcon: the tray sizes the slot and Qt paints the
// icon into it, so the image is painted at exactly the slot's size, when the slot is painted.
class QtTraySlot final : public TraySlot {
public:
    QtTraySlot();
    ~QtTraySlot() override;

    void setImage(Painter painter) override;
    void setToolTip(const QString& text) override;
    void setLabel(const QString&, const QString&) override {}
    void setOnClick(std::function<void()> onClick) override { onClick_ = std::move(onClick); }
    std::optional<QRect> geometry() const override;

    QSystemTrayIcon& icon() const { return *icon_; }

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::function<void()> onClick_;
    std::optional<QPoint> clickedAt_;
};

// A slot published as our own StatusNotifierItem, its image at the sizes hosts commonly use.
class SniTraySlot final : public TraySlot {
public:
    static constexpr int sizes[] = {16, 22, 32, 48};

    SniTraySlot(const QString& busAddress, const QString& id, const QString& title);
    ~SniTraySlot() override;

    void setImage(Painter painter) override;
    void setToolTip(const QString& text) override;
    void setLabel(const QString& label, const QString& guide) override;
    void setOnClick(std::function<void()> onClick) override { onClick_ = std::move(onClick); }
    std::optional<QRect> geometry() const override;

    StatusNotifierItem& item() const { return *item_; }

private:
    std::unique_ptr<StatusNotifierItem> item_;
    std::function<void()> onClick_;
    std::optional<QPoint> clickedAt_;
};
