#pragma once

class StatusItem;

// The monitor's details panel as the module sees it; the window itself lives with the views.
class DetailsPanel {
public:
    virtual ~DetailsPanel() = default;
    virtual bool isShown() const = 0;
    // Places the panel below the clicked status item and shows it.
    virtual void show(const StatusItem& below) = 0;
    virtual void hide() = 0;
    // Resizes and re-places the panel for its current content.
    virtual void relayout() = 0;
};
