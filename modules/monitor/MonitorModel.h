#pragma once

#include "modules/monitor/MonitorTypes.h"
#include "platform/HostStatistics.h"

#include <QList>
#include <QObject>

#include <cstdint>
#include <optional>
#include <vector>

class Scheduler;

// The data side of the system monitor. It measures nothing on its own: the module runs one
// sampling pass per tick and asks for the busiest processes while the details panel is open.
// Every observable property notifies `changed` when assigned; all of them are written on the
// main thread only.
class MonitorModel : public QObject {
    Q_OBJECT
public:
    struct NetBaseline {
        std::uint64_t in = 0;
        std::uint64_t out = 0;
        double at = 0; // the scheduler's monotonic seconds
    };

    // Reads `memTotal`; takes no sample.
    MonitorModel(HostStatistics& host, Scheduler& scheduler, QObject* parent = nullptr);

    void sampleCPU();
    void sampleMemory();
    void sampleNetwork();
    void sampleDisk();
    static std::optional<BatteryInfo> readBattery(HostStatistics& host);
    // One full pass: processor, memory, network, disk, then the battery.
    void sample();
    // Lists the processes in the background and assigns `topProcesses` on the main thread.
    void refreshProcesses();

    double cpu() const { return cpu_; }
    double cpuUser() const { return cpuUser_; }
    double cpuSystem() const { return cpuSystem_; }
    const QList<double>& cpuHistory() const { return cpuHistory_; }
    std::uint64_t memUsed() const { return memUsed_; }
    std::uint64_t memApp() const { return memApp_; }
    std::uint64_t memWired() const { return memWired_; }
    std::uint64_t memCompressed() const { return memCompressed_; }
    std::uint64_t memTotal() const { return memTotal_; }
    double netIn() const { return netIn_; }
    double netOut() const { return netOut_; }
    const QList<double>& netHistory() const { return netHistory_; }
    std::int64_t diskFree() const { return diskFree_; }
    std::int64_t diskTotal() const { return diskTotal_; }
    const std::optional<BatteryInfo>& battery() const { return battery_; }
    const std::vector<ProcInfo>& topProcesses() const { return topProcesses_; }
    // This application's own share and memory, measured with the busiest processes.
    const std::optional<ProcInfo>& ownProcess() const { return ownProcess_; }
    const std::optional<CpuLoadInfo>& lastTicks() const { return lastTicks_; }
    const std::optional<NetBaseline>& lastNet() const { return lastNet_; }

    double memFraction() const;
    double diskUsedFraction() const;

signals:
    // An observable property was assigned.
    void changed();

private:
    template <class T> void assign(T& property, T value);

    HostStatistics& host_;
    Scheduler& scheduler_;

    double cpu_ = 0;
    double cpuUser_ = 0;
    double cpuSystem_ = 0;
    QList<double> cpuHistory_;
    std::uint64_t memUsed_ = 0;
    std::uint64_t memApp_ = 0;
    std::uint64_t memWired_ = 0;
    std::uint64_t memCompressed_ = 0;
    std::uint64_t memTotal_ = 0;
    double netIn_ = 0;
    double netOut_ = 0;
    QList<double> netHistory_;
    std::int64_t diskFree_ = 0;
    std::int64_t diskTotal_ = 0;
    std::optional<BatteryInfo> battery_;
    std::vector<ProcInfo> topProcesses_;
    std::optional<ProcInfo> ownProcess_;
    std::optional<CpuLoadInfo> lastTicks_;
    std::optional<NetBaseline> lastNet_;
};
