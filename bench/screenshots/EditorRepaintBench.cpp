#include "bench/support/BenchHost.h"
#include "modules/screenshots/MarkupPalette.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "modules/screenshots/editor/OverlayModel.h"
#include "modules/screenshots/editor/OverlayView.h"
#include "platform/VirtualScheduler.h"
#include "scenario/ScenarioHost.h"
#include "sim/SimCapture.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr Size screen{2560, 1440};
constexpr double scale = 2;

QImage capture5K() {
    QImage shot(5120, 2880, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&shot);
    QLinearGradient desktop(0, 0, 5120, 2880);
    desktop.setColorAt(0, QColor(40, 70, 140));
    desktop.setColorAt(1, QColor(160, 60, 120));
    painter.fillRect(shot.rect(), desktop);
    for (int i = 0; i < 12; ++i)
        painter.fillRect(QRect(200 + i * 380, 300 + (i % 4) * 500, 1100, 700), QColor(245, 245, 247));
    return shot;
}

// Markups of every tool but blur in a 2000 × 1100 point selection, drawn the way a user
// would: pen strokes of 60 points, the other tools from a press to a release.
void drawMarkups(OverlayModel& model, int count) {
    QRandomGenerator random(3);
    const Rect area{200, 150, 2000, 1100};
    model.setSelection(area);
    const auto& presets = MarkupPalette::presets();
    for (int i = 0; i < count; ++i) {
        const MarkupTool tool = MarkupTool::allCases[size_t(i) % 6];
        model.setTool(tool);
        model.setColor(presets[size_t(i) % presets.size()].color);
        const Point start{area.x + random.bounded(1800.0), area.y + random.bounded(900.0)};
        const Point end{start.x + 40 + random.bounded(160.0), start.y + 30 + random.bounded(120.0)};
        if (tool == MarkupTool::text) {
            model.dragChanged(start, start);
            model.dragEnded(start, start);
            model.setTextDraft(QStringLiteral("Note %1").arg(i));
            model.commitText();
            continue;
        }
        model.dragChanged(start, start);
        const int steps = tool == MarkupTool::pen ? 60 : 4;
        for (int s = 1; s <= steps; ++s)
            model.dragChanged(start, {start.x + (end.x - start.x) * s / steps,
                                      start.y + (end.y - start.y) * s / steps + (s % 7) * 3});
        model.dragEnded(start, end);
    }
    model.setTool(std::nullopt);
}

// The editor over a 5120 × 2880 capture with N markups, and the 2× surface it repaints into.
struct Editor {
    explicit Editor(int markups)
        : model(capture5K(), scale, screen, {}, {pasteboard, clock, settings.folder}, 1) {
        drawMarkups(model, markups);
        view = std::make_unique<OverlayView>(model);
        view->resize(int(screen.width), int(screen.height));
        surface.setDevicePixelRatio(scale);
        // The first frame builds the caches a window keeps between frames.
        view->render(&surface);
    }

    bench::Environment host;
    ScreenshotSettings settings{host.defaults, host.home.path()};
    VirtualScheduler clock;
    sim::SimPasteboard pasteboard;
    OverlayModel model;
    std::unique_ptr<OverlayView> view;
    QImage surface{5120, 2880, QImage::Format_ARGB32_Premultiplied};
};

// One full repaint of the editor with N markups, nothing changed since the last frame (hovering,
// a bar's button, the text field).
void BM_EditorRepaint(benchmark::State& state) {
    Editor editor(int(state.range(0)));
    if (int(editor.model.markups().size()) != state.range(0)) {
        state.SkipWithError("not every markup was kept");
        return;
    }
    for (auto _ : state) {
        editor.view->render(&editor.surface);
        benchmark::DoNotOptimize(editor.surface.constBits());
    }
}
BENCHMARK(BM_EditorRepaint)
    ->ArgName("markups")
    ->Arg(0)
    ->Arg(100)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One full repaint after the selection moved by a point, as while it is dragged.
void BM_EditorRepaintMovedSelection(benchmark::State& state) {
    Editor editor(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        editor.model.setSelection(Rect{200.0 + (step++ % 2), 150, 2000, 1100});
        editor.view->render(&editor.surface);
        benchmark::DoNotOptimize(editor.surface.constBits());
    }
}
BENCHMARK(BM_EditorRepaintMovedSelection)
    ->ArgName("markups")
    ->Arg(100)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A throw-away home, settings store and log, so a run never touches the user's own.
    scenario::ScenarioHost host;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
