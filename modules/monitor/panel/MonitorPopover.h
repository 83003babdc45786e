#pragma once

#include <QWidget>

#include <functional>

class MonitorDetails;
class MonitorModel;
class QPushButton;

// The panel's content: the details with the busiest processes, a divider, and a row with the
// button that opens the system monitor and the application's name. 320 points wide.
class MonitorPopover : public QWidget {
    Q_OBJECT
public:
    static constexpr int contentWidth = 320;

    MonitorPopover(MonitorModel& model, std::function<void()> openSystemMonitor, QWidget* parent = nullptr);
    MonitorDetails* details() const { return details_; }
    QPushButton* systemMonitorButton() const { return button_; }
    // Shows the model's current values and every text in the current language.
    void refresh();
    // The height the content needs at its fixed width.
    int fittingHeight() const;

private:
    MonitorDetails* details_;
    QPushButton* button_;
};
