#pragma once

#include "platform/StatusBar.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sim {

class SimStatusBar;

// A status item that records what it shows and can be clicked by a test.
class SimStatusItem final : public StatusItem {
public:
    SimStatusItem(SimStatusBar& bar, int number) : bar_(bar), number_(number) {}
    ~SimStatusItem() override;

    void setAction(std::function<void()> action) override { action_ = std::move(action); }
    void setAttributedTitle(const QString& text, const StatusTitleFont& font) override;
    void setImage(const QString& symbol, const QString& accessibilityDescription) override;
    void setFigures(const std::vector<StatusFigure>& shown) override { figures = shown; }
    std::optional<Rect> buttonFrame() const override { return frame; }

    // Presses the item's button.
    void click();

    // The creation number (1 for the first item of the bar).
    int number() const { return number_; }
    QString title;
    StatusTitleFont font;
    QString symbol;
    QString symbolDescription;
    int titleChanges = 0;
    std::vector<StatusFigure> figures;
    // Where the button is on screen; nothing for a button without a window.
    std::optional<Rect> frame = Rect{1200, 875, 120, 22};

private:
    SimStatusBar& bar_;
    int number_;
    std::function<void()> action_;
};

// The system status bar: hands out items and knows which are in it.
class SimStatusBar final : public StatusBar {
public:
    std::unique_ptr<StatusItem> statusItem(double length) override;

    // The items in the bar now, oldest first.
    const std::vector<SimStatusItem*>& items() const { return items_; }
    int created() const { return created_; }

private:
    friend class SimStatusItem;
    std::vector<SimStatusItem*> items_;
    int created_ = 0;
};

} // namespace sim
