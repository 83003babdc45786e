/*
 * Drives a preview panel made on demand, choosing between a fade and a move by whether the panel
 * is already on screen.
 */
#include "modules/windows/SnapOverlay.h"

SnapOverlay::SnapOverlay(PanelFactory makePanel) : makePanel_(std::move(makePanel)) {}

SnapOverlay::~SnapOverlay() = default;

void SnapOverlay::show(const Rect& rect) {
    if (!panel_ && makePanel_)
        panel_ = makePanel_();
    // Without a factory, or when it returns null, nothing is shown; a null result makes the next
    // call try the factory again.
    if (!panel_)
        return;
    const Rect frame = rect.insetBy(inset, inset);
    if (panel_->isVisible())
        panel_->moveTo(frame, moveDuration);
    else
        panel_->fadeIn(frame, fadeInDuration);
}

void SnapOverlay::hide() {
    if (panel_ && panel_->isVisible())
        panel_->hide();
}

void RecordingOverlayPanel::fadeIn(const Rect& frame, double duration) {
    visible_ = true;
    frame_ = frame;
    lastDuration_ = duration;
    ++fadeIns_;
}

void RecordingOverlayPanel::moveTo(const Rect& frame, double duration) {
    frame_ = frame;
    lastDuration_ = duration;
    ++moves_;
}

void RecordingOverlayPanel::hide() {
    visible_ = false;
}
