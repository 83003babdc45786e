/*
 * Joins the real screenshot module to the scenario's editor and checks what comes out of it.
 * perform() picks the handler by the type of the line: set-up and capture lines act on the
 * settings, the simulated display or the module, while editor lines are passed to EditorDriver. A
 * capture reaches the editor through the pointer set at construction. Expectations then read the
 * driver's records, the simulated pasteboard or the PNG files on disk, and give a failure text or
 * nothing.
 */
#include "scenario/wiring/ScreenshotsWiring.h"

#include "modules/screenshots/MarkupPalette.h"
#include "modules/screenshots/ScreenshotModule.h"
#include "scenario/Expectations.h"
#include "scenario/wiring/EditorDriver.h"
#include "scenario/wiring/ModuleWiring.h"
#include "scenario/wiring/ScenarioFiles.h"
#include "sim/Desktop.h"
#include "sim/SimCapture.h"

#include <QDir>
#include <QImage>

#include <cmath>

namespace scenario {

namespace {

// An opaque colour from "#RRGGBB" or a preset name.
std::optional<QRgb> colorOf(const WrittenColor& setup) {
    // rgb() drops the alpha, so "#80FF0000", which QColor reads as half-transparent red, comes
    // back as opaque red.
    if (auto preset = MarkupPalette::named(setup.text))
        return preset->rgb();
    const QColor color = QColor::fromString(setup.text);
    return color.isValid() ? std::optional<QRgb>(color.rgb()) : std::nullopt;
}

// The mask removes the alpha byte and the padding keeps leading zeros: 0xFF00A0FF is written as
// "#00A0FF".
QString colorText(QRgb rgb) {
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QString sizeText(double width, double height) {
    return numberText(width) + u' ' + numberText(height);
}

// The bound is inclusive: the added 1e-9 makes up for floating-point rounding when the difference
// is exactly `within`.
bool near(double a, double b, double within = tolerance) {
    return std::abs(a - b) <= within + 1e-9;
}

QString rectsText(const std::vector<Rect>& rects) {
    if (rects.empty())
        return QStringLiteral("none");
    QStringList words;
    for (const Rect& r : rects)
        words.append(
            QStringList{numberText(r.x), numberText(r.y), numberText(r.width), numberText(r.height)}.join(
                u' '));
    return words.join(QStringLiteral(", "));
}

class ScreenshotsWiring final : public WiredModule {
public:
    // The module has to exist before the editor, whose output takes the folder setting from it.
    // The module is then given the address of editor_, so this object must stay where it was
    // built.
    ScreenshotsWiring(const Platform& platform, World& world)
        : module_(platform, world.alerts)
        , editor_(OverlayModel::Output{platform.pasteboard, platform.scheduler, module_.settings().folder}) {
        module_.setEditor(&editor_);
    }

    void start() override { module_.start(); }

    std::optional<QString> perform(const ModuleLine& line, World& world) override {
        return std::visit(
            [&](const auto& payload) -> std::optional<QString> {
                // Asks at compile time whether a handler exists for this type of line. Without the
                // test, a line type with no handler would stop the build; with it, that line fails
                // when a scenario uses it.
                if constexpr (requires { this->carryOut(payload, world); })
                    return carryOut(payload, world);
                else
                    return QStringLiteral("expected the screenshot editor to carry out this line, found it "
                                          "is not built yet");
            },
            line.payload);
    }

private:
    // The editor's lines go to the editor.
    template <class Line>
    std::optional<QString> carryOut(const Line& line, World&) requires requires(EditorDriver& editor) {
        // The constraint admits exactly the lines EditorDriver has a carryOut() for, so a new
        // overload there is picked up without a change here. The other line types fall to the
        // handlers below.
        editor.carryOut(line);
    }
    { return editor_.carryOut(line); }

    std::optional<QString> carryOut(const ShotFolderLine& line, World& world) {
        // The module works with real paths, so the tree path is put below the run's root:
        // "~/Shots" becomes the root followed by "/Users/me/Shots".
        module_.settings().folder.set(world.root + ScenarioFiles::treePath(line.path));
        return std::nullopt;
    }

    std::optional<QString> carryOut(const CaptureImageLine& line, World& world) {
        sim::CaptureContent content;
        // A checker size above zero wins over a colour. With neither, the display gets the default
        // content, which also replaces what an earlier line set.
        if (line.checker > 0) {
            content.checker = line.checker;
        } else if (line.color) {
            const auto rgb = colorOf(*line.color);
            if (!rgb)
                return QStringLiteral("expected a colour, found %1").arg(line.color->text);
            content.color = *rgb;
        }
        world.desktop.displayCapture().setContent(content);
        return std::nullopt;
    }

    std::optional<QString> carryOut(const CaptureLine& line, World&) {
        const auto mode = ScreenshotModule::Mode::fromRawValue(line.mode);
        if (!mode)
            return QStringLiteral("expected area or screen, found %1").arg(line.mode);
        // Only a missing delay is replaced by the default; an explicit 0 stays 0.
        module_.capture(*mode, line.delay.value_or(menuDelay));
        return std::nullopt;
    }

    std::optional<QString> carryOut(const ExpectBusy& e, World&) const {
        if (module_.busy() == e.value)
            return std::nullopt;
        return QStringLiteral("expected busy %1, found %2").arg(flag(e.value), flag(module_.busy()));
    }

    // Judges the latest capture only, and from the driver's records, so it works after the editor
    // has closed as well. Without expected pixels it passes only if nothing has been recorded. The
    // full-screen flag is compared only when the line gives one.
    std::optional<QString> carryOut(const ExpectCaptured& e, World&) const {
        const RecordingEditor::Presentation* last =
            editor_.recorded().shown.empty() ? nullptr : &editor_.recorded().shown.back();
        if (!e.pixels)
            return last ? std::optional(QStringLiteral("expected no captured image, found one of %1")
                                            .arg(sizeText(last->image.width(), last->image.height())))
                        : std::nullopt;
        if (!last)
            return QStringLiteral("expected a captured image of %1, found none")
                .arg(sizeText(e.pixels->width, e.pixels->height));
        if (!near(last->image.width(), e.pixels->width) || !near(last->image.height(), e.pixels->height))
            return QStringLiteral("expected a captured image of %1, found %2")
                .arg(sizeText(e.pixels->width, e.pixels->height),
                     sizeText(last->image.width(), last->image.height()));
        if (e.fullScreen && *e.fullScreen != last->fullScreen)
            return QStringLiteral("expected full-screen %1, found %2")
                .arg(flag(*e.fullScreen), flag(last->fullScreen));
        return std::nullopt;
    }

    std::optional<QString> carryOut(const ExpectCandidates& e, World&) const {
        const std::vector<Rect> found =
            editor_.recorded().shown.empty() ? std::vector<Rect>{} : editor_.recorded().shown.back().windows;
        // Order counts: each window is compared with the one at the same position. The sizes are
        // compared first because std::equal() reads as many expected entries as were found and
        // would run past the end of a shorter list.
        const bool same =
            found.size() == e.windows.size() &&
            std::equal(found.begin(), found.end(), e.windows.begin(), [](const Rect& a, const Rect& b) {
                return near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height);
            });
        if (same)
            return std::nullopt;
        return QStringLiteral("expected candidates %1, found %2").arg(rectsText(e.windows), rectsText(found));
    }

    std::optional<QString> carryOut(const ExpectClipboard& e, World& world) const {
        const sim::SimPasteboard& pasteboard = world.desktop.pasteboard();
        const PixelImage& image = pasteboard.image();
        if (image.isNull())
            return QStringLiteral("expected an image of %1 on the clipboard, found none")
                .arg(sizeText(e.pixels.width, e.pixels.height));
        if (!near(image.width(), e.pixels.width) || !near(image.height(), e.pixels.height))
            return QStringLiteral("expected an image of %1 on the clipboard, found %2")
                .arg(sizeText(e.pixels.width, e.pixels.height), sizeText(image.width(), image.height()));
        // A missing point size is compared as a default Size, and only when the line asks for
        // points.
        const Size points = pasteboard.pointSize().value_or(Size{});
        if (e.points && (!near(points.width, e.points->width) || !near(points.height, e.points->height)))
            return QStringLiteral("expected the clipboard image at %1 points, found %2")
                .arg(sizeText(e.points->width, e.points->height), sizeText(points.width, points.height));
        return std::nullopt;
    }

    std::optional<QString> carryOut(const ExpectClipboardPixel& e, World& world) const {
        const PixelImage& image = world.desktop.pasteboard().image();
        const auto expected = colorOf(e.color);
        if (!expected)
            return QStringLiteral("expected a colour, found %1").arg(e.color.text);
        // The cast cuts off fractions, so 10.7 reads pixel 10. The bounds are tested before the
        // image is read, with width and height themselves already outside.
        const int x = static_cast<int>(e.at.x);
        const int y = static_cast<int>(e.at.y);
        if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return QStringLiteral("expected a clipboard pixel at %1, found none")
                .arg(sizeText(e.at.x, e.at.y));
        // Undoes the alpha premultiplication so the plain colour is compared: half-transparent red
        // stored as 0x80800000 becomes 0x80FF0000. Alpha is then masked off, and the rest must
        // match exactly, with no tolerance.
        const QRgb found = qUnpremultiply(image.pixel(x, y));
        if ((found & 0xFFFFFF) == (*expected & 0xFFFFFF))
            return std::nullopt;
        return QStringLiteral("expected clipboard pixel %1 to be %2, found %3")
            .arg(sizeText(e.at.x, e.at.y), colorText(*expected), colorText(found));
    }

    // Reads the result back from the real folder, so it covers the written file and not just the
    // model's state. Sorting by time puts the newest file first, and that one must carry the
    // expected name even if an older file has it.
    std::optional<QString> carryOut(const ExpectSaved& e, World&) const {
        const QDir folder(module_.settings().folder());
        const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Time);
        if (files.isEmpty())
            return QStringLiteral("expected \"%1\" in %2, found no PNG file").arg(e.fileName, folder.path());
        const QFileInfo& newest = files.front();
        if (newest.fileName() != e.fileName)
            return QStringLiteral("expected \"%1\" as the newest file, found \"%2\"")
                .arg(e.fileName, newest.fileName());
        const QImage image(newest.filePath());
        if (image.isNull())
            return QStringLiteral("expected a PNG image in \"%1\", found none").arg(newest.fileName());
        if (!near(image.width(), e.pixels.width) || !near(image.height(), e.pixels.height))
            return QStringLiteral("expected \"%1\" of %2 pixels, found %3")
                .arg(e.fileName, sizeText(e.pixels.width, e.pixels.height),
                     sizeText(image.width(), image.height()));
        // PNG resolution is held in whole dots per metre, so the value comes back slightly off:
        // 144 dpi is stored as 5669, which gives 143.99. The margin of 0.5 absorbs this, and the
        // failure text rounds to two decimals.
        const double dpi = image.dotsPerMeterX() * 0.0254;
        if (e.dpi && !near(dpi, *e.dpi, 0.5))
            return QStringLiteral("expected \"%1\" at %2 dpi, found %3")
                .arg(e.fileName, numberText(*e.dpi), numberText(std::round(dpi * 100) / 100));
        return std::nullopt;
    }

    static QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

    // The status menu's delay, for a `capture` line without one.
    static constexpr double menuDelay = 0.25;

    // Keep this order: members are built as declared, and editor_ is initialised from module_.
    ScreenshotModule module_;
    EditorDriver editor_;
};

} // namespace

// The wiring can be built from the platform and the world, so startedEntry() takes that branch;
// the world supplies the alerts the module is built with.
ModuleEntry screenshotsEntry() {
    return startedEntry<ScreenshotsWiring>(QStringLiteral("screenshots"));
}

} // namespace scenario
