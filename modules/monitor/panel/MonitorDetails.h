#pragma once

#include <QWidget>

#include <array>

class BarView;
class Legend;
class MetricBlock;
class MonitorModel;
class TextLine;
class QLabel;
class Sparkline;

// The monitor's figures: processor, memory, network, disk, the battery when there is one and,
// when asked for, the busiest processes. Redraws whenever the model changes.
class MonitorDetails : public QWidget {
    Q_OBJECT
public:
    MonitorDetails(MonitorModel& model, bool showProcesses, QWidget* parent = nullptr);

    // Shows the model's current values in the current language (also called by itself after the
    // model changed).
    void refresh();

    MetricBlock* cpuBlock() const { return cpu_; }
    MetricBlock* memoryBlock() const { return memory_; }
    MetricBlock* networkBlock() const { return network_; }
    MetricBlock* diskBlock() const { return disk_; }
    MetricBlock* batteryBlock() const { return battery_; }
    QWidget* processList() const { return processes_; }
    QLabel* processHeading() const { return processHeading_; }

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // The content changed in a way that can change its height (the battery or the process list
    // appeared, went or changed).
    void contentChanged();

private:
    void buildProcessList();

    MonitorModel& model_;
    bool showProcesses_;
    bool refreshPending_ = false;
    bool stale_ = false;

    MetricBlock* cpu_;
    Sparkline* cpuHistory_;
    Legend* cpuUser_;
    Legend* cpuSystem_;
    MetricBlock* memory_;
    BarView* memoryBar_;
    Legend* memApp_;
    Legend* memWired_;
    Legend* memCompressed_;
    MetricBlock* network_;
    Sparkline* netHistory_;
    TextLine* netIn_;
    TextLine* netOut_;
    MetricBlock* disk_;
    BarView* diskBar_;
    MetricBlock* battery_;
    BarView* batteryBar_;
    QLabel* batteryStatus_;
    QWidget* processes_ = nullptr;
    QLabel* processHeading_ = nullptr;

    struct ProcessRow {
        QWidget* row;
        TextLine* name;
        TextLine* cpu;
        TextLine* memory;
    };
    std::array<ProcessRow, 5> processRows_{};
};
