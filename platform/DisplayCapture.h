#pragma once

#include "platform/PixelImage.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What an asynchronous capture call hands back: the value, or the error's localized description.
template <class T> struct CaptureResult {
    std::optional<T> value;
    QString error;
};

// ScreenCaptureKit: the displays that can be captured and one still image of a display. Both
// requests return at once; their answers come later on the main queue.
class DisplayCapture {
public:
    virtual ~DisplayCapture() = default;

    // Whether the system takes single still images at all (SCScreenshotManager, macOS 14 or later).
    virtual bool canCaptureImages() const = 0;
    // SCShareableContent with desktop windows included and on-screen windows only: the display ids
    // of the shareable displays.
    virtual void shareableDisplays(std::function<void(CaptureResult<std::vector<std::uint32_t>>)> done) = 0;
    // SCScreenshotManager with a filter of the whole display (no window excluded), the cursor hidden
    // and the best resolution: one image of `width` × `height` pixels.
    virtual void captureImage(std::uint32_t displayID, int width, int height,
                              std::function<void(CaptureResult<PixelImage>)> done) = 0;
};
