#pragma once

#include "platform/DisplayCapture.h"
#include "platform/Pasteboard.h"
#include "platform/ScreenCaptureAccess.h"

class Scheduler;

// Linux asks no permission for screen capture: access is whatever the session allows, decided once
// at start (granted on X11; a Wayland session keeps other programs' pixels from us).
class OpenScreenCaptureAccess final : public ScreenCaptureAccess {
public:
    explicit OpenScreenCaptureAccess(bool granted = true) : granted_(granted) {}
    bool preflightScreenCaptureAccess() override { return granted_; }
    bool requestScreenCaptureAccess() override { return granted_; }

private:
    bool granted_;
};

// The real displays captured through QScreen. Qt grabs only on the main thread, so the grab runs
// in a block on the main queue and the caller goes on at once.
class QtDisplayCapture final : public DisplayCapture {
public:
    explicit QtDisplayCapture(Scheduler& scheduler) : scheduler_(scheduler) {}

    bool canCaptureImages() const override { return true; }
    void shareableDisplays(std::function<void(CaptureResult<std::vector<std::uint32_t>>)> done) override;
    void captureImage(std::uint32_t displayID, int width, int height,
                      std::function<void(CaptureResult<PixelImage>)> done) override;

private:
    Scheduler& scheduler_;
};

// The desktop's clipboard through QClipboard. The image carries its point size as device pixel
// ratio and as resolution, so that applications paste it at that size.
class QtPasteboard final : public Pasteboard {
public:
    void clearContents() override;
    bool writeImage(const PixelImage& image, Size pointSize) override;
};
