/*
 * Times reads of the running machine's own statistics, so the figures depend on its hardware and
 * load. One case runs a whole pass through the model; the others ask the host for one thing at a
 * time. Those single queries share a helper that takes the query as a lambda, except the process
 * listing, which needs its own options and an earlier listing.
 */
#include "modules/monitor/MonitorModel.h"
#include "platform/QtScheduler.h"
#include "platform/linux/LinuxHostStatistics.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// One full pass as the module's tick runs it: processor, memory, network, disk and battery.
void samplingPass(benchmark::State& state) {
    LinuxHostStatistics host;
    QtScheduler scheduler;
    MonitorModel model(host, scheduler);
    // An untimed pass, so one-off work of the first sample is not counted.
    model.sample();
    for (auto _ : state) {
        model.sample();
        benchmark::DoNotOptimize(model.cpu());
    }
}
BENCHMARK(samplingPass);

template <class Query> void query(benchmark::State& state, Query run) {
    LinuxHostStatistics host;
    for (auto _ : state) {
        // The result is held by value, so building and destroying it are both part of the time.
        auto result = run(host);
        benchmark::DoNotOptimize(result);
    }
}

void cpuTicks(benchmark::State& state) {
    query(state, [](LinuxHostStatistics& host) { return host.cpuLoadInfo(); });
}
BENCHMARK(cpuTicks);

void memory(benchmark::State& state) {
    query(state, [](LinuxHostStatistics& host) { return host.vmStatistics64(); });
}
BENCHMARK(memory);

void interfaces(benchmark::State& state) {
    query(state, [](LinuxHostStatistics& host) { return host.interfaceAddresses(); });
}
BENCHMARK(interfaces);

void disk(benchmark::State& state) {
    query(state, [](LinuxHostStatistics& host) { return host.volumeCapacities(QStringLiteral("/")); });
}
BENCHMARK(disk);

void powerSources(benchmark::State& state) {
    query(state, [](LinuxHostStatistics& host) { return host.powerSources(); });
}
BENCHMARK(powerSources);

// A listing after the first: every /proc/PID/stat read and the shares since the previous one.
void processListing(benchmark::State& state) {
    LinuxHostStatistics::Options options;
    options.firstListingPause = 0;
    LinuxHostStatistics host(options);
    // Made before the loop so that even the first timed listing has a predecessor.
    host.processListing();
    for (auto _ : state) {
        auto listing = host.processListing();
        benchmark::DoNotOptimize(listing);
    }
}
BENCHMARK(processListing);

} // namespace

int main(int argc, char** argv) {
    // The event loop is never entered: samplingPass calls sample() itself instead of waiting for a
    // tick.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
