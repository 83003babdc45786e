/*
 * Times the stages a screenshot goes through: pixelating, drawing markups, encoding to PNG, and
 * the path from a capture request to the finished image. The drawing and encoding cases work on
 * one generated 5K picture, built once and only read afterwards, with markups from a fixed seed,
 * so runs can be compared. The capture path is timed twice: on a simulated desktop driven by a
 * virtual clock, and through Qt's real screen grab on an event loop. Cases that can fail report an
 * error instead of a misleading time.
 */
#include "bench/support/BenchHost.h"
#include "modules/screenshots/MarkupRenderer.h"
#include "modules/screenshots/PngEncoder.h"
#include "modules/screenshots/ScreenshotEditor.h"
#include "modules/screenshots/ScreenshotModule.h"
#include "platform/Alerts.h"
#include "platform/PixelImageQt.h"
#include "platform/QtScheduler.h"
#include "platform/VirtualScheduler.h"
#include "platform/linux/QtCapture.h"
#include "scenario/ScenarioHost.h"
#include "sim/Desktop.h"
#include "sim/SimCapture.h"

#include <QBuffer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>

#include <benchmark/benchmark.h>

namespace {

// A deterministic stand-in for a 5K Retina screenshot: a gradient desktop, windows full of text,
// and a photo-like area of noise.
const QImage& screenshot5K() {
    // Built on the first call and shared from then on. The benchmarks make that call before their
    // loops, so the drawing is never timed.
    static const QImage image = [] {
        QImage shot(5120, 2880, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&shot);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient desktop(0, 0, 5120, 2880);
        desktop.setColorAt(0, QColor(40, 70, 140));
        desktop.setColorAt(1, QColor(160, 60, 120));
        painter.fillRect(shot.rect(), desktop);
        // One generator feeds both the windows and the noise, so an extra draw anywhere changes
        // everything random that comes after it.
        QRandomGenerator random(7);
        QFont font;
        font.setPixelSize(26);
        painter.setFont(font);
        for (int i = 0; i < 9; ++i) {
            // The right edge stays within the image: at most 3299 + 1799 = 5098 of 5120. The lower
            // edge can reach 1699 + 1199 = 2898, past 2880, and the painter clips the rest.
            const QRect window(random.bounded(3300), random.bounded(1700), 1200 + random.bounded(600),
                               800 + random.bounded(400));
            painter.fillRect(window, QColor(250, 250, 250));
            painter.fillRect(QRect(window.x(), window.y(), window.width(), 56), QColor(225, 225, 228));
            painter.setPen(Qt::black);
            // y is the text's baseline. A window 800 high gets 18 lines, at offsets 90, 128 and so
            // on up to 736, below the 56-pixel title bar.
            for (int y = window.y() + 90; y < window.bottom() - 30; y += 38)
                painter.drawText(window.x() + 30, y,
                                 QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789 — "
                                                "Съешь же ещё этих мягких французских булок %1")
                                     .arg(y));
        }
        QImage photo(900, 600, QImage::Format_RGB32);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 900; ++x) {
                // One noise value from 0 to 23 goes to all three channels, so it varies the
                // brightness. The sums stay between 66 (blue at the right edge) and 235 (red
                // there), so the clamps do not act with these sizes.
                const int n = random.bounded(24);
                photo.setPixel(x, y,
                               qRgb(std::clamp(100 + x / 8 + n, 0, 255), std::clamp(80 + y / 5 + n, 0, 255),
                                    std::clamp(140 - x / 12 + n, 0, 255)));
            }
        // Drawn last, so no window covers the noise.
        painter.drawImage(QPoint(3000, 1800), photo);
        return shot;
    }();
    return image;
}

// 300 markups spread over the image, every tool alike, at the 2× scale of a 5K screen.
std::vector<Markup> threeHundredMarkups() {
    std::vector<Markup> items;
    QRandomGenerator random(11);
    // Gives x from 60 up to 5060 and y from 60 up to 2820, so a markup starts at least 60 pixels
    // inside the image.
    const auto point = [&] { return Point{random.bounded(5000.0) + 60, random.bounded(2760.0) + 60}; };
    QColor marker(255, 204, 0);
    marker.setAlphaF(0.35f);
    for (int i = 0; i < 300; ++i) {
        const Point a = point();
        // The second point lies up to 200 pixels to either side and 150 above or below, so shapes
        // are dragged in every direction and may cross the image's edge.
        const Point b{a.x + random.bounded(400.0) - 200, a.y + random.bounded(300.0) - 150};
        // The index cycles through the tools. There is no default: a tool without a case here
        // would add nothing, and the list would fall short of 300.
        switch (MarkupTool::allCases[static_cast<std::size_t>(i) % MarkupTool::allCases.size()]) {
        case MarkupTool::pen: {
            std::vector<Point> stroke;
            // A wave 234 pixels wide and 40 high to each side of its start, from 40 points 6
            // pixels apart.
            for (int k = 0; k < 40; ++k)
                stroke.push_back({a.x + k * 6, a.y + 40 * std::sin(k / 4.0)});
            items.emplace_back(MarkupTool::pen, stroke, QColor(255, 59, 48), 4);
            break;
        }
        case MarkupTool::line:
            items.emplace_back(MarkupTool::line, std::vector<Point>{a, b}, QColor(0, 122, 255), 4);
            break;
        case MarkupTool::arrow:
            items.emplace_back(MarkupTool::arrow, std::vector<Point>{a, b}, QColor(255, 59, 48), 4);
            break;
        case MarkupTool::rect:
            items.emplace_back(MarkupTool::rect, std::vector<Point>{a, b}, QColor(40, 205, 65), 4);
            break;
        case MarkupTool::highlight:
            items.emplace_back(MarkupTool::highlight, std::vector<Point>{a, b}, marker, 4);
            break;
        case MarkupTool::text:
            items.emplace_back(MarkupTool::text, std::vector<Point>{a}, QColor(175, 82, 222), 4,
                               QStringLiteral("Look here"));
            break;
        case MarkupTool::blur:
            items.emplace_back(MarkupTool::blur, std::vector<Point>{a, b}, QColor(255, 59, 48), 4);
            break;
        }
    }
    return items;
}

void BM_Mosaic5K(benchmark::State& state) {
    const QImage& shot = screenshot5K();
    std::uint64_t seed = 1;
    // A new seed for each pass, so no two passes repeat the same call.
    for (auto _ : state)
        benchmark::DoNotOptimize(MarkupRenderer::makePixelated(shot, 24, seed++));
}
BENCHMARK(BM_Mosaic5K)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Render300Markups5K(benchmark::State& state) {
    const QImage& shot = screenshot5K();
    // Made once outside the loop; BM_Mosaic5K times this step by itself.
    const QImage mosaic = MarkupRenderer::makePixelated(shot, 24, 1);
    const std::vector<Markup> items = threeHundredMarkups();
    // A deep copy, so the shared screenshot stays untouched. It is not reset between passes: each
    // one paints over the markups of the last.
    QImage canvas = shot.copy();
    for (auto _ : state) {
        QPainter painter(&canvas);
        MarkupRenderer::drawItems(painter, mosaic, QRectF(shot.rect()), items, 2);
    }
}
BENCHMARK(BM_Render300Markups5K)->Unit(benchmark::kMillisecond)->MinTime(2);

// The final bitmap: the base image, then the markups.
void BM_RenderSelectionWith300Markups5K(benchmark::State& state) {
    const QImage& shot = screenshot5K();
    const QImage mosaic = MarkupRenderer::makePixelated(shot, 24, 1);
    const std::vector<Markup> items = threeHundredMarkups();
    // The pixels start uninitialized, which is fine because each pass lays down the base image
    // first.
    QImage canvas(shot.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&canvas);
        MarkupRenderer::draw(painter, shot, mosaic, items, 2);
    }
}
BENCHMARK(BM_RenderSelectionWith300Markups5K)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_PngQtDefault5K(benchmark::State& state) {
    const QImage& shot = screenshot5K();
    qsizetype bytes = 0;
    for (auto _ : state) {
        // A fresh array for each pass, so the growth of the output buffer is timed too.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        shot.save(&buffer, "PNG");
        bytes = png.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngQtDefault5K)->Unit(benchmark::kMillisecond)->MinTime(5);

void BM_PngEncoder5K(benchmark::State& state) {
    const QImage& shot = screenshot5K();
    const PngEncoder::Options options{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = PngEncoder::encode(shot, 144, 144, options).size();
    // The same counter as in BM_PngQtDefault5K, so the two encoders can be compared by size as
    // well as by time.
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncoder5K)
    ->ArgNames({"level", "threads"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5);

// Takes the place of the editor window: it counts the images handed over and touches their pixels
// through constBits(), which does not detach a copy.
class CountingEditor final : public ScreenshotEditor {
public:
    void present(const QImage& image, const Screen&, const std::vector<Rect>&, bool) override {
        benchmark::DoNotOptimize(image.constBits());
        ++shown;
    }
    int shown = 0;
};

// Answers at once, so an alert cannot block the run waiting for a user.
class NoAlerts final : public Alerts {
public:
    int runModal(const AlertRequest&) override { return 1; }
};

// The module's whole path on the simulated desktop: request, window list, capture as background
// work, hand-back, log line, hand-over.
void BM_CaptureToHandOverSimulated1080p(benchmark::State& state) {
    VirtualScheduler clock;
    sim::Desktop desktop(clock);
    desktop.addScreen({Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1080), 1, 0});
    desktop.addApp({.pid = 501, .name = QStringLiteral("Editor")});
    // The windows cascade by 40 and 30 points; the last one ends at 1340 × 1030, still on the
    // screen.
    for (int i = 0; i < 12; ++i)
        desktop.addWindow({.id = QString::number(i), .pid = 501, .frame = Rect(40 * i, 30 * i, 900, 700)});
    NoAlerts alerts;
    CountingEditor editor;
    bench::Environment host;
    // Declared after the objects it is given, so it is destroyed before them.
    ScreenshotModule module(desktop.platform(host.services()), alerts);
    module.setEditor(&editor);
    for (auto _ : state) {
        module.capture(ScreenshotModule::Mode::screen, 0);
        // Runs the work that is due now without moving the virtual time, so no real waiting enters
        // the figure.
        clock.advance(0);
    }
    // Had a capture not finished within its own pass, the loop would have timed only part of the
    // path.
    if (editor.shown != static_cast<int>(state.iterations()))
        state.SkipWithError("not every capture was handed over");
}
BENCHMARK(BM_CaptureToHandOverSimulated1080p)->Unit(benchmark::kMillisecond);

// The Linux capture that `grab` runs: the shareable displays, then one grab of the primary screen
// through QScreen on the event loop, handed back as an image.
void BM_CaptureToHandOverQScreen(benchmark::State& state) {
    QtScheduler scheduler;
    QtDisplayCapture capture(scheduler);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        state.SkipWithError("no screen");
        return;
    }
    // The geometry is in device-independent pixels: 1280 × 720 at a ratio of 2 asks for 2560 ×
    // 1440.
    const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
    for (auto _ : state) {
        QEventLoop loop;
        QImage image;
        // The callbacks hold references to this pass's locals, which is sound because exec()
        // returns only after the inner one quits the loop. They must arrive through the event
        // loop: a quit() made before exec() has no effect, and exec() would then wait forever.
        capture.shareableDisplays([&](CaptureResult<std::vector<std::uint32_t>>) {
            capture.captureImage(1, pixels.width(), pixels.height(), [&](CaptureResult<PixelImage> result) {
                if (result.value)
                    image = PixelImageQt::toQImage(*result.value);
                // Quits on failure too; the image then stays null, and the check below reports it.
                loop.quit();
            });
        });
        loop.exec();
        if (image.isNull()) {
            state.SkipWithError("the grab failed");
            return;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    // Names the platform and size, since an offscreen grab and one of a real display are not
    // comparable.
    state.SetLabel(QStringLiteral("%1 %2×%3")
                       .arg(QGuiApplication::platformName())
                       .arg(pixels.width())
                       .arg(pixels.height())
                       .toStdString());
}
BENCHMARK(BM_CaptureToHandOverQScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed. A
    // value already set wins, so a real display can be measured.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A throw-away home, settings store and log, so a run never touches the user's own.
    scenario::ScenarioHost host;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
