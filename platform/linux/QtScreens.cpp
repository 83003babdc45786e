/*
 * Reads the displays and the pointer from Qt in bottom-left screen space, rings the bell and looks
 * for a compositor. The display calls share one order, primary first, built anew on each call. A
 * display id is a position in that order, so it may mean another display once the set of displays
 * or the primary changes. Without a GUI application the display calls return empty results.
 */
#include "platform/linux/QtScreens.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// `screens()` and `qtScreen()` must both take their order from here, or an id would lead to the
// wrong display.
std::vector<QScreen*> orderedScreens() {
    std::vector<QScreen*> result;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return result;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr)
        result.push_back(primary);
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            result.push_back(screen);
    }
    return result;
}

} // namespace

Rect QtScreens::toScreenSpace(const QRect& geometry, const QRect& primary) {
    // Accessibility space is Qt's, moved so that the primary display's top-left is the origin;
    // screen space flips it about the primary display's height.
    const double x = geometry.x() - primary.x();
    const double axY = geometry.y() - primary.y();
    // With a 1920x1080 primary at (0, 0), a 1280x1024 display at (1920, 0) gets y = 1080 - (0 +
    // 1024) = 56: its bottom edge lies 56 above the primary's.
    return {x, primary.height() - (axY + geometry.height()), static_cast<double>(geometry.width()),
            static_cast<double>(geometry.height())};
}

std::vector<Screen> QtScreens::screens() const {
    const auto qtScreens = orderedScreens();
    std::vector<Screen> result;
    if (qtScreens.empty())
        return result;
    // Both rectangles of a display are measured against the primary's full geometry, so a panel
    // there does not shift the origin.
    const QRect primary = qtScreens.front()->geometry();
    std::uint32_t displayID = 1;
    for (QScreen* screen : qtScreens) {
        result.push_back({toScreenSpace(screen->geometry(), primary),
                          toScreenSpace(screen->availableGeometry(), primary), screen->devicePixelRatio(),
                          displayID++});
    }
    return result;
}

QScreen* QtScreens::qtScreen(std::uint32_t displayID) {
    // Display ids are 1-based positions in the order of `screens()`.
    const auto qtScreens = orderedScreens();
    // Zero needs its own check, since `displayID - 1` would wrap round to a huge index.
    if (displayID == 0 || displayID > qtScreens.size())
        return nullptr;
    return qtScreens[displayID - 1];
}

std::optional<Screen> QtScreens::mainScreen() const {
    const auto all = screens();
    if (all.empty())
        return std::nullopt;
    const Point pointer = mouseLocation();
    for (const Screen& screen : all) {
        if (screen.frame.contains(pointer))
            return screen;
    }
    return all.front();
}

Point QtScreens::mouseLocation() const {
    const auto qtScreens = orderedScreens();
    if (qtScreens.empty())
        return {};
    const QRect primary = qtScreens.front()->geometry();
    const QPoint pos = QCursor::pos();
    // A point has no height to take off: under a 1080-high primary at the origin, Qt's y of 100
    // becomes 980.
    return {static_cast<double>(pos.x() - primary.x()),
            static_cast<double>(primary.height() - (pos.y() - primary.y()))};
}

void QtSounds::beep() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("offscreen") || platform == QStringLiteral("minimal"))
        return;
    QApplication::beep();
}

bool QtScreens::hasCompositor() const {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Null on a platform other than X11, so a native Wayland session answers false.
    auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr || xcb_connection_has_error(connection) != 0)
        return false;
    // The screen number is the part after the dot of ":0.1"; Xinerama and RandR setups use 0.
    const QString display = qEnvironmentVariable("DISPLAY");
    const qsizetype dot = display.lastIndexOf(u'.');
    // ":0.1" gives 1. ":0" has no dot, and in "host.name:0" the dot stands before the colon, so
    // both give 0.
    const int screen = dot > display.lastIndexOf(u':') ? display.mid(dot + 1).toInt() : 0;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // xcb allocates its replies with malloc and leaves them to the caller, hence `free` as the
    // deleter; a null reply means the request failed.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData()),
            nullptr),
        &std::free);
    if (!atom)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}
