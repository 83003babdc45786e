#pragma once

#include "modules/screenshots/HotKey.h"
#include "modules/screenshots/ScreenshotMode.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "platform/DisplayCapture.h"
#include "platform/ModuleTap.h"
#include "platform/Platform.h"
#include "platform/Screens.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class Alerts;
class ScreenshotEditor;

// Turns a request for a screenshot (a global shortcut, the status menu, the settings page) into a
// captured screen image handed to the editor: checks the screen-recording permission, picks the
// screen under the pointer, lists the candidate windows on it and captures it at full resolution.
class ScreenshotModule {
public:
    // The capture modes, with their raw values and default shortcuts.
    using Mode = ScreenshotMode;

    // `alerts` shows the permission alert; both it and the platform outlive the module.
    ScreenshotModule(const Platform& platform, Alerts& alerts);
    ~ScreenshotModule();
    ScreenshotModule(const ScreenshotModule&) = delete;
    ScreenshotModule& operator=(const ScreenshotModule&) = delete;

    // Installs the keyboard tap once.
    void start();
    // Asks for a capture of `mode` in `delay` seconds and returns at once; dropped while a capture
    // is under way. Does not consult the module's switch: only the shortcuts do.
    void capture(Mode mode, double delay);
    // Where captured screens go; nothing shows them until an editor is set.
    void setEditor(ScreenshotEditor* editor) { editor_ = editor; }

    // From an accepted request until the image has been handed over or the capture has failed.
    bool busy() const { return busy_; }
    bool isActive() const { return tap_.isActive(); }
    // The capture shortcuts another program holds (empty where nothing must be claimed).
    const TakenKeys& takenKeys() const { return tap_.takenKeys(); }
    // Whether screen recording is allowed now; never prompts.
    bool hasScreenAccess() const;
    void openScreenRecordingSettings() const;

    // Captures one display at the screen's size in pixels; `done` runs on the main queue with the
    // image or the error's localized description.
    void grab(std::uint32_t displayID, const Screen& screen,
              std::function<void(CaptureResult<PixelImage>)> done);

    // The settings the module reads (its switch, shortcuts and folder), for its page and editor.
    const ScreenshotSettings& settings() const { return settings_; }

    // Set by the shortcut recorder while it records a new shortcut: the tap lets every key through.
    bool isRecordingShortcut() const { return recordingShortcut_; }
    void setRecordingShortcut(bool recording) { recordingShortcut_ = recording; }

private:
    std::optional<Event> handle(EventType type, Event& event);
    void grabAndShow(Mode mode);

    Platform platform_;
    ScreenshotSettings settings_;
    Alerts& alerts_;
    ModuleTap tap_;
    ScreenshotEditor* editor_ = nullptr;
    bool busy_ = false;
    bool recordingShortcut_ = false;
    // Blocks scheduled by the module hold this weakly, so none runs after the module is gone.
    std::shared_ptr<ScreenshotModule*> self_;
};
