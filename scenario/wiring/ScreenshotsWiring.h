#pragma once

#include "modules/screenshots/ScreenshotEditor.h"
#include "scenario/Modules.h"

#include <vector>

// Screenshots in scenarios: the real module on the simulated screens; what a capture hands to
// the editor is recorded, and the clipboard and the screenshot folder are checked.
namespace scenario {

ModuleEntry screenshotsEntry();

// The editor's side of the hand-over until the editor itself is wired in: everything it was given.
class RecordingEditor final : public ScreenshotEditor {
public:
    struct Presentation {
        QImage image;
        Screen screen;
        std::vector<Rect> windows;
        bool fullScreen = false;
    };

    void present(const QImage& image, const Screen& screen, const std::vector<Rect>& windows,
                 bool fullScreen) override {
        shown.push_back({image, screen, windows, fullScreen});
    }

    std::vector<Presentation> shown;
};

} // namespace scenario
