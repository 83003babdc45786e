/*
 * Runs the screenshot lines of a scenario against a small world built here and compares the
 * answers word for word. Each line goes through perform, which yields nothing when the line holds
 * and otherwise a sentence naming what was expected and what was found. Clipboard, saved file and
 * screen content are prepared through the same desktop, settings and clock that the world refers
 * to, so a test can first see a line fail and then pass.
 */
#include "scenario/wiring/ScreenshotsWiring.h"
#include "modules/screenshots/Screenshot.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "scenario/wiring/ScenarioFiles.h"
#include "tests/modules/screenshots/ScreenshotFixture.h"

namespace {

using namespace scenario;

// The scenario lines of the screenshot module, carried out against a world of the test's own.
class ScreenshotsWiringTest : public ::testing::Test {
protected:
    ScreenshotsWiringTest() : wired(screenshotsEntry().make(world.platform, world)) {}

    std::optional<QString> perform(ModulePayload payload) {
        return wired->perform(ModuleLine{QStringLiteral("screenshots"), std::move(payload)}, world);
    }

    static Screenshot shot(QRgb fill) {
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(fill);
        return {image, {100, 50}};
    }

    TestHost host;
    ScreenshotSettings settings{*host.defaults, host.home()};
    VirtualScheduler clock{QDateTime(QDate(2025, 1, 31), QTime(14, 5, 9))};
    sim::Desktop desktop{clock};
    ScriptedAlerts alerts;
    QStringList log;
    ScenarioFiles files{host.home()};
    // Built from the members above, so they have to be declared before it.
    World world{clock,       desktop, desktop.platform(host.services()), alerts, log, host.home(),
                host.home(), files};
    // Created in the constructor from `world`, and declared last so that it is destroyed before
    // everything it works with.
    std::unique_ptr<WiredModule> wired;
};

TEST_F(ScreenshotsWiringTest, theClipboardLinesCheckSizePointsAndPixels) {
    EXPECT_EQ(perform(ExpectClipboard{{200, 100}, std::nullopt}),
              QStringLiteral("expected an image of 200 100 on the clipboard, found none"));
    shot(0xFF336699).copyToClipboard(desktop.pasteboard());
    EXPECT_EQ(perform(ExpectClipboard{{200, 100}, Size{100, 50}}), std::nullopt);
    // The pixel size is right here and only the point size differs, which shows that the two are
    // checked separately.
    EXPECT_EQ(perform(ExpectClipboard{{200, 100}, Size{200, 100}}),
              QStringLiteral("expected the clipboard image at 200 100 points, found 100 50"));
    EXPECT_EQ(perform(ExpectClipboard{{100, 50}, std::nullopt}),
              QStringLiteral("expected an image of 100 50 on the clipboard, found 200 100"));
    // 199, 99 is the last pixel of a 200 × 100 image; x = 200 further down is the first one
    // outside and is reported as missing.
    EXPECT_EQ(perform(ExpectClipboardPixel{{199, 99}, {QStringLiteral("#336699")}}), std::nullopt);
    // A named color stands for a fixed palette value, here #FF3B30, not for pure red.
    EXPECT_EQ(perform(ExpectClipboardPixel{{0, 0}, {QStringLiteral("red")}}),
              QStringLiteral("expected clipboard pixel 0 0 to be #FF3B30, found #336699"));
    EXPECT_EQ(perform(ExpectClipboardPixel{{200, 0}, {QStringLiteral("#336699")}}),
              QStringLiteral("expected a clipboard pixel at 200 0, found none"));
}

TEST_F(ScreenshotsWiringTest, theSavedLineChecksTheNewestFile) {
    const QString name = QStringLiteral("Скриншот 2025-01-31 в 14.05.09.png");
    // Should the line wrongly pass, value_or turns the missing message into an empty string and
    // the check fails cleanly.
    EXPECT_TRUE(
        perform(ExpectSaved{name, {200, 100}, 144.0}).value_or(QString()).contains(u"found no PNG file"));
    shot(0xFF336699).save(clock, settings.folder());
    clock.advance(0);
    EXPECT_EQ(perform(ExpectSaved{name, {200, 100}, 144.0}), std::nullopt);
    // 144 dpi is stored as 5669 dots per meter, and 5669 · 0.0254 = 143.99. That is near enough
    // for the 144 asked above, but not for 72.
    EXPECT_EQ(perform(ExpectSaved{name, {200, 100}, 72.0}),
              QStringLiteral("expected \"%1\" at 72 dpi, found 143.99").arg(name));
    EXPECT_EQ(perform(ExpectSaved{name, {100, 50}, std::nullopt}),
              QStringLiteral("expected \"%1\" of 100 50 pixels, found 200 100").arg(name));
    EXPECT_EQ(perform(ExpectSaved{QStringLiteral("other.png"), {200, 100}, std::nullopt}),
              QStringLiteral("expected \"other.png\" as the newest file, found \"%1\"").arg(name));
}

TEST_F(ScreenshotsWiringTest, theCaptureImageSetsWhatTheScreensShow) {
    EXPECT_EQ(perform(CaptureImageLine{WrittenColor{QStringLiteral("purple")}, 0}), std::nullopt);
    EXPECT_EQ(desktop.displayCapture().content().color, 0xFFAF52DEu);
    // Without a color the line sets a checkerboard instead, here with the size 4.
    EXPECT_EQ(perform(CaptureImageLine{std::nullopt, 4}), std::nullopt);
    EXPECT_EQ(desktop.displayCapture().content().checker, 4);
}

TEST_F(ScreenshotsWiringTest, editorLinesNeedAnOpenEditor) {
    EXPECT_EQ(perform(OverlayToolLine{QStringLiteral("arrow")}),
              QStringLiteral("expected an open screenshot editor, found none"));
}

} // namespace
