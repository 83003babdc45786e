#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The font of a status item's attributed title.
struct StatusTitleFont {
    double pointSize = 11;
    // The platform's weight scale: 400 regular, 500 medium, 600 semibold.
    int weight = 500;
    bool monospacedDigits = true;

    bool operator==(const StatusTitleFont&) const = default;
};

// One figure of a readout title ("CPU 12%" of the monitor's), for status bars whose slots are
// small squares: each figure then gets a square of its own with large digits, a small unit and a
// mark in the figure's colour, so it stays legible where a whole line of text would not.
struct StatusFigure {
    enum class Mark { bar, down, up };

    QString digits; // "12", "0.5"
    QString unit;   // "%", "K", "M", or empty
    QString tint;   // the mark's colour by name: "blue", "purple", "green", "orange", "red"
    Mark mark = Mark::bar;
    QString caption; // the figure as the title writes it: "CPU 12%", "↓12K"

    bool operator==(const StatusFigure&) const = default;
};

// An item in the system status bar (NSStatusItem with its button). Dropping the item removes it
// from the status bar.
class StatusItem {
public:
    virtual ~StatusItem() = default;

    // The button's target and action: called on the main thread when the item is clicked.
    virtual void setAction(std::function<void()> action) = 0;
    // setAttributedTitle: with one font for the whole text; an empty text clears the title.
    virtual void setAttributedTitle(const QString& text, const StatusTitleFont& font) = 0;
    // setImage: with a system symbol and its accessibility description; an empty symbol clears it.
    virtual void setImage(const QString& symbol, const QString& accessibilityDescription) = 0;
    // The title about to be set, as its figures in title order (none for a symbol). A status bar
    // that shows text needs only the title and ignores them.
    virtual void setFigures(const std::vector<StatusFigure>& figures) { (void)figures; }
    // The button's bounds in screen space (bottom-left origin, y up); nothing while the button has
    // no window.
    virtual std::optional<Rect> buttonFrame() const = 0;
};

// NSStatusBar systemStatusBar.
class StatusBar {
public:
    // NSVariableStatusItemLength.
    static constexpr double variableLength = -1;

    virtual ~StatusBar() = default;
    // statusItemWithLength:.
    virtual std::unique_ptr<StatusItem> statusItem(double length) = 0;
};
