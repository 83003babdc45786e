#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <optional>

// The panel behind the snap preview. The application's is a real window (SnapOverlayPanel); the
// scenario runner and the tests use one that records what was asked of it.
class SnapOverlayPresenter {
public:
    virtual ~SnapOverlayPresenter() = default;

    virtual bool isVisible() const = 0;
    // Sets the frame (screen space) at once, fully transparent, brings the panel to the front
    // without activating the application, and fades it in over `duration` seconds.
    virtual void fadeIn(const Rect& frame, double duration) = 0;
    // Animates the frame of the visible panel to `frame` over `duration` seconds.
    virtual void moveTo(const Rect& frame, double duration) = 0;
    // Removes the panel from the screen at once, without a fade.
    virtual void hide() = 0;
};

// The translucent preview of where a dragged window will go. Its panel is created on first use.
class SnapOverlay {
public:
    using PanelFactory = std::function<std::unique_ptr<SnapOverlayPresenter>()>;

    // The preview sits this far inside the target frame on every side.
    static constexpr double inset = 6;
    static constexpr double fadeInDuration = 0.12;
    static constexpr double moveDuration = 0.15;

    explicit SnapOverlay(PanelFactory makePanel);
    ~SnapOverlay();

    // Shows the preview for a target frame in screen space: a visible panel moves there, a hidden
    // one fades in there.
    void show(const Rect& rect);
    void hide();
    // Nothing until the first `show`.
    SnapOverlayPresenter* panel() const { return panel_.get(); }

private:
    PanelFactory makePanel_;
    std::unique_ptr<SnapOverlayPresenter> panel_;
};

// A panel that only records what was asked of it and shows nothing.
class RecordingOverlayPanel final : public SnapOverlayPresenter {
public:
    bool isVisible() const override { return visible_; }
    void fadeIn(const Rect& frame, double duration) override;
    void moveTo(const Rect& frame, double duration) override;
    void hide() override;

    // The last frame asked for, while the panel is on screen.
    std::optional<Rect> frame() const { return visible_ ? std::optional<Rect>(frame_) : std::nullopt; }
    // How often the panel was brought on screen, and how often a visible one was moved.
    int fadeIns() const { return fadeIns_; }
    int moves() const { return moves_; }
    double lastDuration() const { return lastDuration_; }

private:
    bool visible_ = false;
    Rect frame_;
    int fadeIns_ = 0;
    int moves_ = 0;
    double lastDuration_ = 0;
};
