/*
 * Checks the simulated screen capture, pasteboard and pixel image that stand in for the
 * platform's. Capture requests answer through a callback that runs only once the virtual clock is
 * driven, so the tests look at the result both before and after that step. The content, pasteboard
 * and image tests at the end need neither clock nor desktop.
 */
#include "sim/SimCapture.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"

#include <gtest/gtest.h>

namespace {

class SimCaptureTest : public ::testing::Test {
protected:
    SimCaptureTest() {
        // The last field is the display id: the 0 here comes out as id 1 in the list below, while
        // 7 is kept.
        desktop.addScreen({Rect{0, 0, 1440, 900}, Rect{0, 60, 1440, 815}, 2.0, 0});
        desktop.addScreen({Rect{1440, 0, 800, 600}, Rect{1440, 0, 800, 600}, 1.0, 7});
    }

    // Declared before the desktop, which is constructed with it.
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
};

TEST_F(SimCaptureTest, everySceneScreenIsShareableLater) {
    std::optional<std::vector<std::uint32_t>> ids;
    desktop.displayCapture().shareableDisplays([&](auto result) { ids = result.value; });
    EXPECT_FALSE(ids);
    clock.runPending();
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 7}));
}

TEST_F(SimCaptureTest, anImageIsTheContentAtTheAskedSizeAsBackgroundWork) {
    desktop.displayCapture().setContent({0xFF336699, 0});
    std::optional<PixelImage> image;
    desktop.displayCapture().captureImage(7, 80, 60, [&](auto result) { image = result.value; });
    EXPECT_FALSE(image);
    clock.advance(0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 80);
    EXPECT_EQ(image->height(), 60);
    // The last pixel of 80 × 60, so the colour has to reach the far corner.
    EXPECT_EQ(image->pixel(79, 59), 0xFF336699u);
    EXPECT_EQ(desktop.displayCapture().captureCount(), 1);
}

TEST_F(SimCaptureTest, anUnknownDisplayFails) {
    CaptureResult<PixelImage> answer;
    bool called = false;
    // A failure also arrives through the callback, with no value and a non-empty error.
    desktop.displayCapture().captureImage(3, 80, 60, [&](auto result) {
        answer = result;
        called = true;
    });
    clock.advance(0);
    EXPECT_TRUE(called);
    EXPECT_FALSE(answer.value);
    EXPECT_FALSE(answer.error.isEmpty());
}

TEST(SimCaptureContent, aCheckerboardStartsBlackAtTheTopLeft) {
    // Squares of 2 pixels: a pixel is white when x / 2 + y / 2 is odd. At (4, 2) that is 2 + 1 =
    // 3, so white.
    const PixelImage image = sim::SimDisplayCapture::render({0, 2}, 5, 3);
    const std::uint32_t b = 0xFF000000, w = 0xFFFFFFFF;
    const std::vector<std::vector<std::uint32_t>> expected{{b, b, w, w, b}, {b, b, w, w, b}, {w, w, b, b, w}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.pixel(x, y), expected[y][x]) << x << "," << y;
}

TEST(SimPasteboard, keepsTheLastImageUntilCleared) {
    sim::SimPasteboard pasteboard;
    // A null image is refused; the next one has 4 × 2 pixels shown at 2 × 1 points.
    EXPECT_FALSE(pasteboard.writeImage(PixelImage(), {1, 1}));
    EXPECT_TRUE(pasteboard.writeImage(sim::SimDisplayCapture::render({0xFF112233, 0}, 4, 2), {2, 1}));
    EXPECT_EQ(pasteboard.image().width(), 4);
    EXPECT_EQ(pasteboard.pointSize(), (Size{2, 1}));
    pasteboard.clearContents();
    EXPECT_TRUE(pasteboard.image().isNull());
    EXPECT_FALSE(pasteboard.pointSize());
}

TEST(PixelImage, refusesAMismatchedBuffer) {
    // 3 × 3 needs 9 pixels, so 8 give a null image. Reading outside, as at x = 3, gives 0.
    EXPECT_TRUE(PixelImage(3, 3, std::vector<std::uint32_t>(8)).isNull());
    EXPECT_EQ(PixelImage(3, 3, std::vector<std::uint32_t>(9, 5)).pixel(2, 2), 5u);
    EXPECT_EQ(PixelImage(3, 3, std::vector<std::uint32_t>(9, 5)).pixel(3, 0), 0u);
}

} // namespace
