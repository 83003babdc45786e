/*
 * Reads raw counters from the host, has the Sampling functions turn them into figures and stores
 * the results through assign, which announces each one. Processor and network figures come from
 * the difference between two readings, so lastTicks_ and lastNet_ carry the previous reading from
 * pass to pass. The process list takes a separate path: it is read in the background and stored by
 * a completion callback.
 */
#include "modules/monitor/MonitorModel.h"

#include "modules/monitor/PowerSources.h"
#include "modules/monitor/ProcessListing.h"
#include "modules/monitor/Sampling.h"
#include "platform/Scheduler.h"

#include <QPointer>

MonitorModel::MonitorModel(HostStatistics& host, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , host_(host)
    , scheduler_(scheduler)
    , memTotal_(host.physicalMemory()) {}

// Emits even when the value is unchanged, and once per property. A listener that reads the model
// during a pass can therefore see new figures beside old ones.
template <class T> void MonitorModel::assign(T& property, T value) {
    property = std::move(value);
    emit changed();
}

void MonitorModel::sampleCPU() {
    const std::optional<CpuLoadInfo> ticks = host_.cpuLoadInfo();
    if (!ticks)
        return;
    // One reading gives no load, so the first only becomes the baseline.
    if (!lastTicks_) {
        lastTicks_ = ticks;
        return;
    }
    // Without shares the figures and the history stay as they were, but the baseline still moves
    // on to this reading.
    if (const auto shares = Sampling::cpuShares(*lastTicks_, *ticks)) {
        assign(cpuUser_, shares->user);
        assign(cpuSystem_, shares->system);
        assign(cpu_, shares->total);
        // The history is extended as a copy so that the change goes through assign. cpu_ must
        // already hold the new total, since that is what gets appended.
        QList<double> history = cpuHistory_;
        Sampling::appendToHistory(history, cpu_);
        assign(cpuHistory_, std::move(history));
    }
    lastTicks_ = ticks;
}

void MonitorModel::sampleMemory() {
    const std::optional<VmStatistics64> stats = host_.vmStatistics64();
    if (!stats)
        return;
    const Sampling::MemoryFigures figures = Sampling::memoryFigures(*stats, host_.pageSize());
    assign(memApp_, figures.app);
    assign(memWired_, figures.wired);
    assign(memCompressed_, figures.compressed);
    assign(memUsed_, figures.used);
}

void MonitorModel::sampleNetwork() {
    const std::optional<std::vector<InterfaceEntry>> entries = host_.interfaceAddresses();
    if (!entries)
        return;
    const Sampling::NetTotals totals = Sampling::interfaceTotals(*entries);
    const double now = scheduler_.now();
    if (lastNet_) {
        // The span is measured, not taken from the timer's interval: a baseline at 10 s and a
        // reading at 12.5 s give 2.5 s, even if the pass was late.
        if (const auto rates =
                Sampling::netRates({lastNet_->in, lastNet_->out}, totals, now - lastNet_->at)) {
            assign(netIn_, rates->in);
            assign(netOut_, rates->out);
            QList<double> history = netHistory_;
            Sampling::appendToHistory(history, netIn_ + netOut_);
            assign(netHistory_, std::move(history));
        }
    }
    // Replaced even when no rates came out. A failed read returns earlier and keeps the old
    // baseline, so the next span covers the gap as well.
    lastNet_ = NetBaseline{totals.in, totals.out, now};
}

void MonitorModel::sampleDisk() {
    const Sampling::DiskFigures disk = Sampling::diskFigures(host_.volumeCapacities(QStringLiteral("/")));
    assign(diskTotal_, disk.total);
    assign(diskFree_, disk.free);
}

std::optional<BatteryInfo> MonitorModel::readBattery(HostStatistics& host) {
    return PowerSources::readBattery(host.powerSources());
}

void MonitorModel::sample() {
    sampleCPU();
    sampleMemory();
    sampleNetwork();
    sampleDisk();
    // A missing reading is stored too, so the battery can disappear from the model.
    assign(battery_, readBattery(host_));
}

// The model may be destroyed while the listing runs, so the completion checks a weak pointer. The
// background part uses the host through a plain pointer, and the host must outlive it.
void MonitorModel::refreshProcesses() {
    QPointer<MonitorModel> weak(this);
    HostStatistics* host = &host_;
    struct Listing {
        std::optional<std::vector<ProcInfo>> top;
        std::optional<ProcInfo> own;
    };
    scheduler_.background<Listing>(
        [host]() -> Listing {
            const std::optional<QByteArray> output = host->processListing();
            // Leaves `top` without a value, which the completion takes as failure; a listing
            // parsed to no processes has a value and does replace the list.
            if (!output)
                return {};
            Listing listing{ProcessListing::parse(*output), std::nullopt};
            if (const std::optional<QByteArray> own = host->ownProcessListing()) {
                const std::vector<ProcInfo> mine = ProcessListing::parse(*own);
                if (!mine.empty())
                    listing.own = mine.front();
            }
            return listing;
        },
        [weak](Listing listing) {
            MonitorModel* model = weak.data();
            // A listing that could not be made leaves the current list.
            if (!model || !listing.top)
                return;
            model->assign(model->topProcesses_, std::move(*listing.top));
            if (listing.own)
                model->assign(model->ownProcess_, std::move(listing.own));
        });
}

double MonitorModel::memFraction() const {
    return memTotal_ == 0 ? 0.0 : static_cast<double>(memUsed_) / static_cast<double>(memTotal_);
}

double MonitorModel::diskUsedFraction() const {
    // The casts come before the division, which would otherwise drop the fraction: 250 free of
    // 1000 gives 0.75 used. An unknown total of 0 gives 0.
    return diskTotal_ == 0 ? 0.0 : 1.0 - static_cast<double>(diskFree_) / static_cast<double>(diskTotal_);
}
