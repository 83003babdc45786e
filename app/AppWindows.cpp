#include "app/AppWindows.h"

#include "platform/Scheduler.h"
#include "platform/Workspace.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace AppWindows {
namespace {
Scheduler* scheduler = nullptr;
CurrentApplication* application = nullptr;

bool hasTitleBar(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowType type = window->windowType();
    if (flags.testFlag(Qt::FramelessWindowHint))
        return false;
    return type == Qt::Window || type == Qt::Dialog;
}
} // namespace

void install(Scheduler* s, CurrentApplication* a) {
    scheduler = s;
    application = a;
}

bool hasTitledWindows(const QWidget* except) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window == except || !window->isVisible())
            continue;
        if (hasTitleBar(window))
            return true;
    }
    return false;
}

void updateActivationPolicy(const QWidget* closing) {
    if (!scheduler || !application)
        return;
    // The closing window may be gone by the next turn; only its identity matters then.
    QPointer<const QWidget> guard(closing);
    const QWidget* identity = closing;
    scheduler->async([guard, identity] {
        const bool titled = hasTitledWindows(guard ? guard.data() : identity);
        application->setActivationPolicy(titled ? ActivationPolicy::regular : ActivationPolicy::accessory);
    });
}
} // namespace AppWindows
