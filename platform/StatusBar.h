#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The font of a status item's attributed title.
struct StatusTitleFont {
    double pointSize = 11;
    // The platform's weight scale: 400 regular, 500 medium, 600 semibold.
    int weight = 500;
    bool monospacedDigits = true;

    bool operator==(const StatusTitleFont&) const = default;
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
