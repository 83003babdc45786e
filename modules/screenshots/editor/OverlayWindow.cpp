/*
 * Puts the editor's view into a frameless window that stays on top, and turns key presses into
 * commands on the model. A key reaches the window only after the focused child has ignored it.
 */
#include "modules/screenshots/editor/OverlayWindow.h"

#include "modules/screenshots/editor/OverlayKeys.h"
#include "modules/screenshots/editor/OverlayModel.h"
#include "modules/screenshots/editor/OverlayView.h"
#include "modules/screenshots/editor/QtKeys.h"

#include <QKeyEvent>
#include <QVBoxLayout>

// The view keeps a plain reference to the model, so the model must outlive this window.
OverlayWindow::OverlayWindow(OverlayModel& model)
    : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint)
    , model_(&model)
    , view_(new OverlayView(model, this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void OverlayWindow::keyPressEvent(QKeyEvent* event) {
    // Keys the focused text field left alone (Escape, ⌘S) arrive here too.
    const std::optional<std::int64_t> code = QtKeys::keyCode(event->key());
    // The model pointer becomes null if the model is destroyed, and keys without a code are not
    // tried.
    if (model_ && code && OverlayKeys::perform(*model_, *code, QtKeys::flags(event->modifiers()))) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
