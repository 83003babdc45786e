#pragma once

#include "platform/StatusBar.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QSystemTrayIcon;

// Status items as tray icons (QSystemTrayIcon). A tray shows images only, so a title is drawn
// into the icon by `drawTitle` and also set as the tooltip; a symbol is drawn by `drawSymbol`.
class LinuxStatusBar final : public StatusBar {
public:
    struct Artist {
        // The title in its font at the given device pixel ratio.
        std::function<QImage(const QString& text, const StatusTitleFont& font, double devicePixelRatio)>
            title;
        // A system symbol, `pixelSize` pixels square.
        std::function<QImage(const QString& symbol, int pixelSize)> symbol;
    };

    explicit LinuxStatusBar(Artist artist);
    std::unique_ptr<StatusItem> statusItem(double length) override;

private:
    Artist artist_;
};

class LinuxStatusItem final : public StatusItem {
public:
    explicit LinuxStatusItem(const LinuxStatusBar::Artist& artist);
    ~LinuxStatusItem() override;

    void setAction(std::function<void()> action) override;
    void setAttributedTitle(const QString& text, const StatusTitleFont& font) override;
    void setImage(const QString& symbol, const QString& accessibilityDescription) override;
    std::optional<Rect> buttonFrame() const override;

private:
    void refresh();

    const LinuxStatusBar::Artist& artist_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::function<void()> action_;
    QString title_;
    StatusTitleFont font_;
    QString symbol_;
    QString description_;
    // Where the pointer was at the last click: trays that do not tell where the icon is (the
    // StatusNotifier ones) still had it under the pointer then.
    std::optional<QPoint> clickedAt_;
};
