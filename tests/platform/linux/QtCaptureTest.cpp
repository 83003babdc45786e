/*
 * Exercises the clipboard, screen capture, capture permission and image conversion on a running Qt
 * application. Captures answer through a callback queued on a VirtualScheduler, so a test advances
 * the clock by zero to receive the answer before it reads it.
 */
#include "platform/linux/QtCapture.h"
#include "platform/PixelImageQt.h"
#include "platform/VirtualScheduler.h"
#include "platform/linux/QtScreens.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(QtPasteboard, putsTheImageOnTheClipboardAtItsPointSize) {
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    // Fully opaque, so premultiplying leaves the colour unchanged and the pixel can be compared
    // exactly.
    image.fill(0xFF336699);
    QtPasteboard pasteboard;
    pasteboard.clearContents();
    ASSERT_TRUE(pasteboard.writeImage(PixelImageQt::fromQImage(image), {100, 50}));
    const QImage pasted = QGuiApplication::clipboard()->image();
    EXPECT_EQ(pasted.size(), QSize(200, 100));
    EXPECT_EQ(pasted.pixel(5, 5), 0xFF336699u);
    // 200 pixels across 100 points is two pixels a point, and at 72 points an inch that is 144
    // dots an inch. Qt stores whole dots per metre, 5669 here, which gives back 143.99, hence the
    // tolerance.
    EXPECT_NEAR(pasted.dotsPerMeterX() * 0.0254, 144, 0.05);
    pasteboard.clearContents();
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

TEST(QtPasteboard, refusesANullImage) {
    QtPasteboard pasteboard;
    EXPECT_FALSE(pasteboard.writeImage(PixelImage(), {1, 1}));
}

TEST(QtDisplayCapture, listsTheScreensAndGrabsOneAtTheAskedSize) {
    VirtualScheduler clock;
    QtDisplayCapture capture(clock);
    // Optional, so that a callback that did not run differs from an empty list.
    std::optional<std::vector<std::uint32_t>> ids;
    capture.shareableDisplays([&](auto result) { ids = result.value; });
    clock.advance(0);
    ASSERT_TRUE(ids);
    ASSERT_FALSE(ids->empty());
    EXPECT_EQ(ids->front(), 1u);

    CaptureResult<PixelImage> grabbed;
    capture.captureImage(1, 64, 48, [&](auto result) { grabbed = result; });
    EXPECT_FALSE(grabbed.value) << "answered later, on the main queue";
    clock.advance(0);
    ASSERT_TRUE(grabbed.value) << grabbed.error.toStdString();
    EXPECT_EQ(grabbed.value->width(), 64);
    EXPECT_EQ(grabbed.value->height(), 48);
}

TEST(QtDisplayCapture, anUnknownDisplayFails) {
    VirtualScheduler clock;
    QtDisplayCapture capture(clock);
    CaptureResult<PixelImage> grabbed;
    capture.captureImage(99, 64, 48, [&](auto result) { grabbed = result; });
    clock.advance(0);
    EXPECT_FALSE(grabbed.value);
    // A failure carries a text as well as the missing image.
    EXPECT_FALSE(grabbed.error.isEmpty());
}

TEST(OpenScreenCaptureAccess, isWhatTheSessionAllowsAndAskingChangesNothing) {
    OpenScreenCaptureAccess x11;
    EXPECT_TRUE(x11.preflightScreenCaptureAccess());
    EXPECT_TRUE(x11.requestScreenCaptureAccess());
    OpenScreenCaptureAccess wayland(false);
    EXPECT_FALSE(wayland.preflightScreenCaptureAccess());
    EXPECT_FALSE(wayland.requestScreenCaptureAccess()) << "there is no prompt that could grant it";
    // The refused request must not have changed the later answer.
    EXPECT_FALSE(wayland.preflightScreenCaptureAccess());
}

TEST(PixelImageQt, sharesPixelsBothWays) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(0xFF102030);
    const PixelImage pixels = PixelImageQt::fromQImage(image);
    // Equal addresses prove that no pixels were copied. constBits is needed, because bits would
    // detach the shared image and return a new address.
    EXPECT_EQ(pixels.bits(), image.constBits()) << "opaque RGB32 is shared as it is";
    const QImage back = PixelImageQt::toQImage(pixels);
    EXPECT_EQ(back.constBits(), pixels.bits());
    EXPECT_EQ(back.pixel(2, 1), 0xFF102030u);
    // RGB888 has three bytes a pixel and cannot be shared as 32-bit pixels. The conversion has to
    // keep the colour and fill in full opacity.
    const PixelImage converted = PixelImageQt::fromQImage(image.convertToFormat(QImage::Format_RGB888));
    EXPECT_EQ(converted.pixel(2, 1), 0xFF102030u);
}

} // namespace
