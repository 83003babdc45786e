#include "bench/support/BenchHost.h"
#include "modules/scroll/ScrollModule.h"
#include "modules/scroll/ScrollSettings.h"
#include "platform/HostServices.h"
#include "platform/QtScheduler.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

namespace {

// One application under the pointer on a one-screen desktop.
void addScene(sim::Desktop& desktop) {
    desktop.addScreen({Rect(0, 0, 1440, 900), Rect(0, 60, 1440, 815), 1, 0});
    desktop.addApp({.pid = 501,
                    .bundleIdentifier = QStringLiteral("com.example.editor"),
                    .name = QStringLiteral("Editor")});
    desktop.addWindow({.id = QStringLiteral("w1"), .pid = 501, .frame = Rect(100, 100, 800, 600)});
    desktop.setFront(501);
    desktop.move({400, 400});
}

Event notch() {
    Event event(EventType::scrollWheel, {400, 400});
    event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, 1);
    event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1, 10);
    event.setDoubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1, 1);
    return event;
}

// The tap's handler for one click-wheel event, called directly, settings reads included.
void wheelEvent(benchmark::State& state, bool smooth) {
    bench::Environment host;
    ScrollSettings(host.defaults).smooth.set(smooth);
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    addScene(desktop);
    ScrollModule module{desktop.platform(host.services())};
    // The first events write the diagnostic lines and the first-wheel line; they are not measured.
    Event event = notch();
    for (int i = 0; i < 30; ++i)
        module.handleScroll(event);
    for (auto _ : state)
        benchmark::DoNotOptimize(module.handleScroll(event));
}

// Smoothing on: the reads of the switch, smoothing, speed and reverse, the keyboard modifier
// state, adding to the remainder and the check that the timer already runs; the event is swallowed.
void BM_WheelEventSmoothing(benchmark::State& state) {
    wheelEvent(state, true);
}
BENCHMARK(BM_WheelEventSmoothing);

// Smoothing off: the event is reversed in place and passed.
void BM_WheelEventReverseOnly(benchmark::State& state) {
    wheelEvent(state, false);
}
BENCHMARK(BM_WheelEventReverseOnly);

// One second of a continuous wheel stream in virtual time: 120 notches, each through the whole
// tap path of the simulated desktop, and the 120 smoothing ticks that post and deliver the pixel
// steps. The time per iteration is the processor time one second of scrolling costs, simulated
// event routing included.
void BM_StreamOneSecondVirtual(benchmark::State& state) {
    bench::Environment host;
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    addScene(desktop);
    ScrollModule module{desktop.platform(host.services())};
    module.start();
    for (int i = 0; i < 30; ++i)
        desktop.scroll({.unit = sim::ScrollInput::Unit::line, .dy = 1});
    for (auto _ : state) {
        for (int i = 0; i < 120; ++i) {
            desktop.scroll({.unit = sim::ScrollInput::Unit::line, .dy = 1});
            clock.advance(ScrollModule::tickInterval);
        }
    }
}
BENCHMARK(BM_StreamOneSecondVirtual)->Iterations(300)->Unit(benchmark::kMicrosecond);

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Real time on the Qt event loop, as the application runs: wheel notches at 120 per second for
// two seconds, the smoothing timer on a QTimer. With `withModule` off the same stream reaches the
// application without the module's tap, which is the harness's own cost. Reports the share of one
// core the process used.
void streamRealTime(benchmark::State& state, bool withModule) {
    bench::Environment host;
    QtScheduler scheduler;
    sim::Desktop desktop{scheduler};
    addScene(desktop);
    std::unique_ptr<ScrollModule> module;
    if (withModule) {
        module = std::make_unique<ScrollModule>(desktop.platform(host.services()));
        module->start();
    }
    constexpr int rate = 120;
    constexpr double seconds = 2.0;
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer wall;
        int sent = 0;
        std::function<void()> next;
        // Each notch is due at n / rate seconds; the next one is scheduled from the wall clock.
        next = [&] {
            desktop.scroll({.unit = sim::ScrollInput::Unit::line, .dy = 1});
            ++sent;
            if (sent >= int(rate * seconds)) {
                QTimer::singleShot(100, &loop, &QEventLoop::quit);
                return;
            }
            const qint64 due = qint64(1000.0 * sent / rate);
            QTimer::singleShot(int(std::max<qint64>(0, due - wall.elapsed())), Qt::PreciseTimer, &loop, next);
        };
        const double cpuStart = processSeconds();
        wall.start();
        QTimer::singleShot(0, Qt::PreciseTimer, &loop, next);
        loop.exec();
        const double cpu = processSeconds() - cpuStart;
        const double elapsed = double(wall.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        state.counters["core_percent"] = 100.0 * cpu / elapsed;
        state.counters["notches"] = sent;
    }
}

void BM_StreamRealTimeWithModule(benchmark::State& state) {
    streamRealTime(state, true);
}
BENCHMARK(BM_StreamRealTimeWithModule)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StreamRealTimeWithoutModule(benchmark::State& state) {
    streamRealTime(state, false);
}
BENCHMARK(BM_StreamRealTimeWithoutModule)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor of any timer at the smoothing rate: an empty repeating tick every 1/120 s on the same
// event loop for two seconds, nothing else.
void BM_EmptyTimerAtTickRate(benchmark::State& state) {
    QtScheduler scheduler;
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer wall;
        int ticks = 0;
        const double cpuStart = processSeconds();
        wall.start();
        auto timer = scheduler.scheduleRepeating(ScrollModule::tickInterval, [&ticks] { ++ticks; });
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        timer->invalidate();
        const double cpu = processSeconds() - cpuStart;
        const double elapsed = double(wall.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        state.counters["core_percent"] = 100.0 * cpu / elapsed;
        state.counters["ticks"] = ticks;
    }
}
BENCHMARK(BM_EmptyTimerAtTickRate)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The real-time stream runs Qt timers, which need an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
