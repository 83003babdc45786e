#pragma once

#include "modules/screenshots/ScreenshotEditor.h"
#include "modules/screenshots/editor/OverlayModel.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class OverlayWindow;

// What the editor needs from the application around it.
struct OverlayEnvironment {
    Pasteboard& pasteboard;
    Scheduler& scheduler;
    // Where ⌘S saves.
    TextSetting folder;
    // Whether the application has a visible titled window of its own (the settings window).
    std::function<bool()> hasTitledWindows;
    // Brings the application forward, ignoring other applications.
    std::function<void()> activateApplication;
    std::function<void()> hideApplication;
};

// One open editor: the window covering the captured screen and its model. A dismissed editor
// deletes itself once its events are done.
class ScreenshotOverlay : public QObject {
    Q_OBJECT
public:
    ScreenshotOverlay(const OverlayEnvironment& environment, const QImage& image, const Screen& screen,
                      const std::vector<Rect>& windows, bool fullScreen);
    ~ScreenshotOverlay() override;

    void show();
    void dismiss();

    OverlayModel& model() const { return *model_; }
    OverlayWindow& window() const { return *window_; }
    bool isDismissed() const { return dismissed_; }

private:
    OverlayEnvironment environment_;
    std::unique_ptr<OverlayModel> model_;
    std::unique_ptr<OverlayWindow> window_;
    bool dismissed_ = false;
};

// Where the screenshot module hands its captures: each one opens a new editor, and at most one is
// open: presenting another dismisses the one on screen.
class OverlayEditor final : public ScreenshotEditor {
public:
    explicit OverlayEditor(OverlayEnvironment environment) : environment_(std::move(environment)) {}
    void present(const QImage& image, const Screen& screen, const std::vector<Rect>& windows,
                 bool fullScreen) override;
    // The editor on screen now, if any.
    ScreenshotOverlay* current() const;

private:
    OverlayEnvironment environment_;
    QPointer<ScreenshotOverlay> current_;
};
