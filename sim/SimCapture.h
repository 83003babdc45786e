#pragma once

#include "platform/DisplayCapture.h"
#include "platform/Pasteboard.h"

#include <cstdint>
#include <optional>

class Scheduler;

namespace sim {

class Scene;

// What the simulated screens show when captured: one colour, or a black-and-white checkerboard of
// `checker`-pixel squares starting with black at each screen's top-left pixel.
struct CaptureContent {
    std::uint32_t color = 0xFF808080; // 0xAARRGGBB, opaque
    int checker = 0;
};

// Screen capture on the simulated desktop: every screen of the scene is shareable, and its image
// is the capture content at the requested pixel size, made as background work.
class SimDisplayCapture final : public DisplayCapture {
public:
    SimDisplayCapture(const Scene& scene, Scheduler& scheduler) : scene_(scene), scheduler_(scheduler) {}

    bool canCaptureImages() const override { return imageCapture_; }
    void shareableDisplays(std::function<void(CaptureResult<std::vector<std::uint32_t>>)> done) override;
    void captureImage(std::uint32_t displayID, int width, int height,
                      std::function<void(CaptureResult<PixelImage>)> done) override;

    void setContent(const CaptureContent& content) { content_ = content; }
    const CaptureContent& content() const { return content_; }
    // A system older than macOS 14 takes no still images.
    void setImageCaptureAvailable(bool available) { imageCapture_ = available; }
    // The displays the shareable content lists; nothing lists every screen of the scene.
    void setShareableDisplays(std::optional<std::vector<std::uint32_t>> ids) { shareable_ = std::move(ids); }
    // The shareable content fails with this description; empty: it does not fail.
    void setShareableFailure(const QString& description) { shareableFailure_ = description; }

    struct Request {
        std::uint32_t displayID = 0;
        int width = 0;
        int height = 0;
    };
    // Every image requested so far, in order.
    const std::vector<Request>& requests() const { return requests_; }
    int captureCount() const { return static_cast<int>(requests_.size()); }

    // The content as an image of that size.
    static PixelImage render(const CaptureContent& content, int width, int height);

private:
    const Scene& scene_;
    Scheduler& scheduler_;
    CaptureContent content_;
    bool imageCapture_ = true;
    std::optional<std::vector<std::uint32_t>> shareable_;
    QString shareableFailure_;
    std::vector<Request> requests_;
};

// The general pasteboard of the simulated desktop: it keeps the last image written.
class SimPasteboard final : public Pasteboard {
public:
    void clearContents() override {
        image_ = {};
        pointSize_.reset();
        ++changeCount_;
    }
    bool writeImage(const PixelImage& image, Size pointSize) override {
        if (image.isNull())
            return false;
        image_ = image;
        pointSize_ = pointSize;
        ++changeCount_;
        return true;
    }

    // The image on the pasteboard (null when there is none) and its size in points.
    const PixelImage& image() const { return image_; }
    std::optional<Size> pointSize() const { return pointSize_; }
    int changeCount() const { return changeCount_; }

private:
    PixelImage image_;
    std::optional<Size> pointSize_;
    int changeCount_ = 0;
};

} // namespace sim
