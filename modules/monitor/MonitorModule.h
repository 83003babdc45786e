#pragma once

#include "modules/monitor/DetailsPanel.h"
#include "modules/monitor/MonitorModel.h"
#include "modules/monitor/MonitorSettings.h"
#include "platform/StatusBar.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class RepeatingTimer;
class Scheduler;
struct Platform;

// The monitor's readout in the status bar: its own status item with the processor and memory
// percentages, the network rates and the battery, the sampling timer, and the details panel it
// opens when the item is clicked. The settings decide what runs and what shows; `apply()` brings
// the module in line with them.
class MonitorModule : public QObject {
    Q_OBJECT
public:
    using PanelFactory = std::function<std::unique_ptr<DetailsPanel>(MonitorModel&)>;

    // `makePanel` builds the details panel, hidden, on the first tick.
    MonitorModule(const Platform& platform, PanelFactory makePanel, QObject* parent = nullptr);
    ~MonitorModule() override;

    void apply();

    MonitorModel& model() { return model_; }
    const StatusItem* item() const { return item_.get(); }
    bool isTimerRunning() const;
    // The period of the running timer; 0 before the first start.
    double interval() const { return interval_; }
    long ticks() const { return ticks_; }
    DetailsPanel* panel() const { return panel_.get(); }

    // The parts of the title for the current settings and model, in order.
    QStringList titleParts() const;
    // The same parts as figures for square status slots (the network part gives two).
    std::vector<StatusFigure> titleFigures(const QStringList& parts) const;

private:
    void tick();
    void updateTitle();
    void togglePopover(const StatusItem& button);
    DetailsPanel& obtainPanel();

    MonitorSettings settings_;
    StatusBar& statusBar_;
    Scheduler& scheduler_;
    PanelFactory makePanel_;

    MonitorModel model_;
    std::unique_ptr<StatusItem> item_;
    std::shared_ptr<RepeatingTimer> timer_;
    double interval_ = 0;
    long ticks_ = 0;
    std::unique_ptr<DetailsPanel> panel_;
};
