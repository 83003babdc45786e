/*
 * Records what status items show and keeps the bar's list of live items in step with their
 * lifetime.
 */
#include "sim/SimStatusBar.h"

#include <algorithm>

namespace sim {

SimStatusItem::~SimStatusItem() {
    // The caller owns the item and the bar holds a plain pointer, so the bar must outlive its
    // items.
    std::erase(bar_.items_, this);
}

void SimStatusItem::setAttributedTitle(const QString& text, const StatusTitleFont& titleFont) {
    title = text;
    font = titleFont;
    ++titleChanges;
}

void SimStatusItem::setImage(const QString& name, const QString& accessibilityDescription) {
    symbol = name;
    symbolDescription = accessibilityDescription;
}

void SimStatusItem::click() {
    if (action_)
        action_();
}

std::unique_ptr<StatusItem> SimStatusBar::statusItem(double) {
    auto item = std::make_unique<SimStatusItem>(*this, ++created_);
    items_.push_back(item.get());
    return item;
}

} // namespace sim
