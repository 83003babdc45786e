#pragma once

#include <QWidget>

#include <functional>

class MonitorDetails;
class MonitorModel;
class QLabel;
class QPushButton;

// The panel's content: the details with the busiest processes, a divider, and a row with the
// button that opens the system monitor and the application's name with its own processor share
// and memory, measured as the process list measures them. 320 points wide.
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
    QLabel* ownCost() const { return ownCost_; }
    // "Velmora · 1% · 38 MB"; the name alone until the first listing.
    static QString ownCostText(const MonitorModel& model);

private:
    void showOwnCost();

    MonitorModel& model_;
    MonitorDetails* details_;
    QLabel* ownCost_;
    QPushButton* button_;
};
