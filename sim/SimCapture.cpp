/*
 * Answers display queries and makes still images for the simulated desktop. Both queries report
 * through the scheduler and never call done before returning, so a caller meets the same order of
 * events on success and on failure. An image request is recorded first, then checked against the
 * scene, then rendered as background work from the content held at that moment.
 */
#include "sim/SimCapture.h"

#include "platform/Scheduler.h"
#include "sim/Scene.h"

#include <algorithm>
#include <memory>

namespace sim {

void SimDisplayCapture::shareableDisplays(
    std::function<void(CaptureResult<std::vector<std::uint32_t>>)> done) {
    if (!shareableFailure_.isEmpty()) {
        scheduler_.async([done = std::move(done), error = shareableFailure_] {
            done({std::nullopt, error});
        });
        return;
    }
    std::vector<std::uint32_t> ids;
    for (const Screen& screen : scene_.screens())
        ids.push_back(screen.displayID);
    // A list set by the test replaces the scene's screens entirely, even when that list is empty.
    scheduler_.async([done = std::move(done), ids = shareable_.value_or(ids)] { done({ids, {}}); });
}

void SimDisplayCapture::captureImage(std::uint32_t displayID, int width, int height,
                                     std::function<void(CaptureResult<PixelImage>)> done) {
    // Recorded before the checks, so refused requests count in requests() and captureCount() too.
    requests_.push_back({displayID, width, height});
    const auto& screens = scene_.screens();
    const bool known = std::any_of(screens.begin(), screens.end(), [displayID](const Screen& screen) {
        return screen.displayID == displayID;
    });
    if (!known || width <= 0 || height <= 0) {
        scheduler_.async([done = std::move(done)] {
            done({std::nullopt, QStringLiteral("Display not found")});
        });
        return;
    }
    // Shared by the background step that fills the image and the completion that reads it; content
    // is copied, so a later setContent leaves this capture unchanged.
    auto result = std::make_shared<PixelImage>();
    scheduler_.background(
        [result, content = content_, width, height] { *result = render(content, width, height); },
        [result, done = std::move(done)] {
            done({*result, {}});
        });
}

PixelImage SimDisplayCapture::render(const CaptureContent& content, int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint32_t> pixels(size, content.checker > 0 ? 0xFFFFFFFF : content.color);
    if (content.checker > 0) {
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row =
                pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            for (int x = 0; x < width; ++x) {
                // With checker 8, pixel (7, 0) gives 0 + 0 and is black, (8, 0) gives 1 and stays
                // white, (8, 8) gives 2 and is black.
                if ((x / content.checker + y / content.checker) % 2 == 0)
                    row[x] = 0xFF000000;
            }
        }
    }
    return PixelImage(width, height, std::move(pixels));
}

} // namespace sim
