#pragma once

#include "platform/StatusBar.h"
#include "platform/linux/TraySlots.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Status items in the desktop's tray. A tray slot is a small square, so a title is shown in one of
// two ways:
//  - as a text label beside a square icon, where the tray is a StatusNotifier host that shows
//    labels (the item is then our own StatusNotifierItem carrying XAyatanaLabel);
//  - as one square icon per figure of the title (large digits, a colour mark), on XEmbed trays and
//    on StatusNotifier hosts without labels.
// The tooltip carries the whole title everywhere. An item shows only what changed: an unchanged
// figure is neither repainted nor sent to the tray again.
class LinuxStatusBar final : public StatusBar {
public:
    struct Artist {
        // A figure on a square of `pixels` side.
        std::function<QImage(const StatusFigure& figure, int pixels)> figure;
        // A system symbol on a square of `pixels` side.
        std::function<QImage(const QString& symbol, int pixels)> symbol;
    };

    struct Tray {
        enum class Kind { statusNotifier, xembed };
        Kind kind = Kind::xembed;
        // A StatusNotifier host that shows the items' text labels.
        bool labels = false;
        // The bus of the StatusNotifier host; empty for the session bus.
        QString busAddress;
        // The square icon beside a label, and the image of an item without title or symbol.
        QString symbol;
        // Identifies the items to the host ("app.velmora.monitor") and names them in its lists.
        QString id;
        QString title;
    };

    // Makes one tray slot; replaced by tests.
    using SlotFactory = std::function<std::unique_ptr<TraySlot>(int index)>;

    LinuxStatusBar(Artist artist, Tray tray);
    LinuxStatusBar(Artist artist, Tray tray, SlotFactory makeSlot);
    std::unique_ptr<StatusItem> statusItem(double length) override;

private:
    friend class LinuxStatusItem;
    Artist artist_;
    Tray tray_;
    SlotFactory makeSlot_;
};

class LinuxStatusItem final : public StatusItem {
public:
    explicit LinuxStatusItem(const LinuxStatusBar& bar);
    ~LinuxStatusItem() override;

    void setAction(std::function<void()> action) override;
    void setAttributedTitle(const QString& text, const StatusTitleFont& font) override;
    void setImage(const QString& symbol, const QString& accessibilityDescription) override;
    void setFigures(const std::vector<StatusFigure>& figures) override;
    std::optional<Rect> buttonFrame() const override;

    // The slots in tray order.
    const std::vector<std::unique_ptr<TraySlot>>& traySlots() const { return slots_; }
    // How many images were painted for the tray so far (each change of a slot paints once).
    int imageChanges() const { return imageChanges_; }

private:
    // What one slot shows: a figure, or a symbol when `figure` is absent.
    struct Shown {
        std::optional<StatusFigure> figure;
        QString symbol;
        bool operator==(const Shown&) const = default;
    };

    void refresh();
    std::vector<Shown> wanted() const;
    void show(std::size_t index, const Shown& what);

    const LinuxStatusBar& bar_;
    std::function<void()> action_;
    QString title_;
    QString symbol_;
    QString description_;
    std::vector<StatusFigure> figures_;
    std::vector<std::unique_ptr<TraySlot>> slots_;
    std::vector<Shown> shown_;
    QString toolTip_;
    QString label_;
    std::size_t clicked_ = 0;
    int imageChanges_ = 0;
};
