/*
 * Opens and closes the editor for one capture. The constructor links model and window, show()
 * brings them forward, and dismiss() hides the window and schedules deletion. OverlayEditor
 * dismisses the open editor before it creates the next.
 */
#include "modules/screenshots/editor/ScreenshotOverlay.h"

#include "modules/screenshots/editor/OverlayView.h"
#include "modules/screenshots/editor/OverlayWindow.h"
#include "platform/ScreenSpaceQt.h"

#include <QRandomGenerator>

#include <algorithm>

ScreenshotOverlay::ScreenshotOverlay(const OverlayEnvironment& environment, const QImage& image,
                                     const Screen& screen, const std::vector<Rect>& windows, bool fullScreen)
    : environment_(environment) {
    // An image 2880 pixels wide on a screen of 1440 points gives 2. The lower bound prevents a
    // division by zero.
    const double scale = image.width() / std::max(1.0, screen.frame.width);
    model_ = std::make_unique<OverlayModel>(
        image, scale, screen.frame.size(), windows,
        OverlayModel::Output{environment_.pasteboard, environment_.scheduler, environment_.folder},
        QRandomGenerator::global()->generate64());
    // Set before the window exists, so the view's first sync already shows it.
    if (fullScreen)
        model_->setSelection(model_->bounds());
    window_ = std::make_unique<OverlayWindow>(*model_);
    window_->setGeometry(ScreenSpaceQt::toGlobal(screen.frame));
    model_->setClose([overlay = QPointer<ScreenshotOverlay>(this)] {
        if (overlay)
            overlay->dismiss();
    });
}

// window_ is declared after model_ and so is destroyed first, while the model its view refers to
// still exists.
ScreenshotOverlay::~ScreenshotOverlay() = default;

void ScreenshotOverlay::show() {
    if (environment_.activateApplication)
        environment_.activateApplication();
    window_->show();
    window_->raise();
    window_->activateWindow();
    window_->view()->setFocus(Qt::ActiveWindowFocusReason);
    window_->view()->setCursor(Qt::CrossCursor);
}

void ScreenshotOverlay::dismiss() {
    if (dismissed_)
        return;
    // Set first, so a nested call returns at once and current() stops reporting this editor.
    dismissed_ = true;
    window_->view()->setCursor(Qt::ArrowCursor);
    window_->hide();
    // A missing callback counts as having no titled windows.
    if (!environment_.hasTitledWindows || !environment_.hasTitledWindows()) {
        if (environment_.hideApplication)
            environment_.hideApplication();
    }
    // The dismissal may come from inside the window's own key or button handling.
    deleteLater();
}

void OverlayEditor::present(const QImage& image, const Screen& screen, const std::vector<Rect>& windows,
                            bool fullScreen) {
    if (ScreenshotOverlay* open = current())
        open->dismiss();
    // It has no parent; dismiss() is what schedules its deletion.
    current_ = new ScreenshotOverlay(environment_, image, screen, windows, fullScreen);
    current_->show();
}

ScreenshotOverlay* OverlayEditor::current() const {
    return current_ && !current_->isDismissed() ? current_.data() : nullptr;
}
