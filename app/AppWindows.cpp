/*
 * Looks through the application's visible top-level windows for one with a title bar and, a turn
 * after a window closes, turns the answer into a regular or accessory activation policy.
 */
#include "app/AppWindows.h"

#include "platform/Scheduler.h"
#include "platform/Workspace.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {
bool hasTitleBar(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowType type = window->windowType();
    // The frameless hint wins over the type; popups, tools and tooltips fail the type test below.
    if (flags.testFlag(Qt::FramelessWindowHint))
        return false;
    return type == Qt::Window || type == Qt::Dialog;
}
} // namespace

bool AppWindows::hasTitledWindows(const QWidget* except) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window == except || !window->isVisible())
            continue;
        if (hasTitleBar(window))
            return true;
    }
    return false;
}

void AppWindows::updateActivationPolicy(const QWidget* closing) const {
    // The closing window may be gone by the next turn; only its identity matters then.
    QPointer<const QWidget> guard(closing);
    const QWidget* identity = closing;
    // Captures the application reference rather than this, so the queued call does not need this
    // object. A null guard leaves the old address, which is only compared.
    scheduler_.async([&application = application_, guard, identity] {
        const bool titled = hasTitledWindows(guard ? guard.data() : identity);
        application.setActivationPolicy(titled ? ActivationPolicy::regular : ActivationPolicy::accessory);
    });
}
