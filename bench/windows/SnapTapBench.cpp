#include "bench/support/BenchHost.h"
#include "modules/windows/WindowSnapModule.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"

#include <benchmark/benchmark.h>

namespace {

// A module on a one-screen desktop with one window, its settings in memory.
struct BenchScene {
    bench::Environment host;
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    Platform platform = desktop.platform(host.services());
    WindowSnapModule module{platform, [] { return std::make_unique<RecordingOverlayPanel>(); }};
    WindowSettings settings{host.defaults};

    BenchScene() {
        desktop.addScreen({Rect(0, 0, 1440, 900), Rect(0, 60, 1440, 815), 1, 0});
        desktop.addApp({.pid = 501, .name = QStringLiteral("Editor")});
        desktop.addWindow({.id = QStringLiteral("w1"), .pid = 501, .frame = Rect(200, 200, 600, 400)});
        desktop.setFront(501);
        // The tap is not installed: the benchmarks call its callback directly, and nothing is logged.
    }
};

// A drag with no window under way (a drag on the desktop, or after a press the module ignored).
void BM_DragThatIsNotAWindowDrag(benchmark::State& state) {
    BenchScene scene;
    Event drag(EventType::leftMouseDragged, {700, 450});
    double x = 700;
    for (auto _ : state) {
        x = x < 900 ? x + 1 : 700;
        drag.setLocation({x, 450});
        benchmark::DoNotOptimize(scene.module.handle(EventType::leftMouseDragged, drag));
    }
}
BENCHMARK(BM_DragThatIsNotAWindowDrag);

// A text selection in a window's content: the candidate is examined on every second event (a
// frame read) until it is dropped after 40; the press that arms it comes every 40 events.
void BM_DragOfACandidateThatDoesNotMove(benchmark::State& state) {
    BenchScene scene;
    Event press(EventType::leftMouseDown, {400, 400});
    Event drag(EventType::leftMouseDragged, {400, 400});
    int n = 0;
    for (auto _ : state) {
        if (n++ % 40 == 0) {
            state.PauseTiming();
            scene.module.handle(EventType::leftMouseDown, press);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(scene.module.handle(EventType::leftMouseDragged, drag));
    }
}
BENCHMARK(BM_DragOfACandidateThatDoesNotMove);

// A key press that is not a shortcut: the settings read, the mask and, with Control+Option, the
// table lookup. Arguments: whether the shortcuts are on, and the press's modifier flags.
void BM_KeyDownThatIsNotAShortcut(benchmark::State& state) {
    BenchScene scene;
    scene.settings.shortcuts.set(state.range(0) != 0);
    Event key = Event::createKeyboardEvent(0, true); // A, which places nothing
    key.setFlags(static_cast<std::uint64_t>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.module.handle(EventType::keyDown, key));
}
BENCHMARK(BM_KeyDownThatIsNotAShortcut)
    ->ArgNames({"on", "flags"})
    ->Args({1, static_cast<std::int64_t>(EventFlags::shift)})
    ->Args({0, 0})
    ->Args({1, static_cast<std::int64_t>(EventFlags::control | EventFlags::alternate)});

} // namespace

BENCHMARK_MAIN();
