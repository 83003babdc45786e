/*
 * Measures two costs of the simulated desktop: carrying a mouse drag through a chain of event
 * taps, and finding the element under a point among many windows. Each benchmark builds its own
 * scene on a virtual clock before the timed loop, so setup stays out of the figures. The clock is
 * declared before the desktop that refers to it and so outlives it.
 */
#include "bench/support/BenchHost.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"

#include <benchmark/benchmark.h>

namespace {

// One mouse-drag event through five active taps that all pass it on, then to the window server.
void BM_DragThroughFiveTaps(benchmark::State& state) {
    VirtualScheduler clock;
    sim::Desktop desktop(clock);
    desktop.addScreen({Rect(0, 0, 1440, 900), Rect(0, 60, 1440, 815), 1, 0});
    desktop.addApp({.pid = 501, .name = QStringLiteral("Editor")});
    desktop.addWindow({.id = QStringLiteral("w"), .pid = 501, .frame = Rect(200, 200, 600, 400)});
    bench::Environment host;
    Platform platform = desktop.platform(host.services());
    const std::uint64_t mask = eventMaskBit(EventType::leftMouseDown) | eventMaskBit(EventType::leftMouseUp) |
                               eventMaskBit(EventType::leftMouseDragged);
    // Each tap returns a copy of the event, so an iteration includes five such copies.
    for (int i = 0; i < 5; ++i) {
        platform.eventTaps.tapCreate(TapLocation::session, TapPlacement::headInsert, TapOptions::defaultTap,
                                     mask,
                                     [](EventType, Event& event) { return std::optional<Event>(event); });
    }
    // The press lands 10 below the window's top edge at y 200. No release follows, so every
    // measured drag belongs to this one press.
    desktop.press({400, 210});
    Event drag(EventType::leftMouseDragged, {400, 210});
    double x = 400;
    for (auto _ : state) {
        // x runs 401 to 600, then returns to 400, so successive events always differ in position.
        x = x < 600 ? x + 1 : 400;
        drag.setLocation({x, 260});
        desktop.input(drag);
    }
    benchmark::DoNotOptimize(desktop.windowFrame(QStringLiteral("w")));
}
BENCHMARK(BM_DragThroughFiveTaps);

// The element under a point that only the back-most of 50 overlapping-free windows covers.
void BM_HitTestFiftyWindows(benchmark::State& state) {
    VirtualScheduler clock;
    sim::Desktop desktop(clock);
    desktop.addScreen({Rect(0, 0, 2560, 1440), Rect(0, 60, 2560, 1355), 1, 0});
    desktop.addApp({.pid = 501, .name = QStringLiteral("Editor")});
    for (int i = 0; i < 50; ++i) {
        // Ten columns and five rows with gaps of 10: w0 spans x 20 to 260 and y 40 to 300, and w49
        // ends at 2510, 1380, inside the screen. The point 100, 150 below hits w0 alone.
        desktop.addWindow({.id = QStringLiteral("w%1").arg(i),
                           .pid = 501,
                           .frame = Rect(20.0 + (i % 10) * 250, 40.0 + (i / 10) * 270, 240, 260)});
    }
    bench::Environment host;
    Platform platform = desktop.platform(host.services());
    const AXElement systemWide = platform.accessibility.createSystemWide();
    for (auto _ : state) {
        auto hit = platform.accessibility.copyElementAtPosition(systemWide, 100, 150);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_HitTestFiftyWindows);

} // namespace

BENCHMARK_MAIN();
