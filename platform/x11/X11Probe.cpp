/*
 * Asks the X server and the window manager what they support, then turns the answers into a list
 * of desktop features with the reason each missing one is unavailable. `run` does the talking to
 * the server and fills plain fields; `availability` only reads those fields, so it costs no round
 * trip and can be called again. A default-constructed probe reports no window manager and XInput
 * 0.0, but its `missingHints` is empty, so `availability` needs the result of `run`.
 */
#include "platform/x11/X11Probe.h"

#include "platform/x11/X11XInput.h"

#include <xcb/res.h>

#include <algorithm>

const QStringList& X11Probe::requiredHints() {
    static const QStringList hints{QStringLiteral("_NET_CLIENT_LIST_STACKING"),
                                   QStringLiteral("_NET_ACTIVE_WINDOW"),
                                   QStringLiteral("_NET_MOVERESIZE_WINDOW"),
                                   QStringLiteral("_NET_FRAME_EXTENTS"), QStringLiteral("_NET_WM_STATE")};
    return hints;
}

X11Probe X11Probe::run(X11Connection& x) {
    X11Probe probe;
    // Every name asked below, in one round trip.
    std::vector<QByteArray> hints;
    hints.reserve(static_cast<std::size_t>(requiredHints().size()));
    std::vector<const char*> names{"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_WM_NAME",
                                   "UTF8_STRING"};
    // `names` holds raw pointers into the byte arrays in `hints`, so `hints` must stay alive until
    // `intern` has returned.
    for (const QString& hint : requiredHints())
        names.push_back(hints.emplace_back(hint.toLatin1()).constData());
    x.intern(names);
    const xcb_atom_t check = x.atom("_NET_SUPPORTING_WM_CHECK");
    const auto onRoot = x.cardinals(x.root(), check, XCB_ATOM_WINDOW);
    // A stale property outlives a crashed manager: the check window must name itself too.
    if (!onRoot.empty() && onRoot.front() != 0) {
        // For example, if the root names window 0x400, window 0x400 must carry the same property
        // with the value 0x400. An id left by a crashed manager has no such window, or one that
        // does not name itself.
        const auto onChild = x.cardinals(onRoot.front(), check, XCB_ATOM_WINDOW);
        probe.windowManager = !onChild.empty() && onChild.front() == onRoot.front();
        if (probe.windowManager)
            probe.windowManagerName = x.text(onRoot.front(), x.atom("_NET_WM_NAME")).value_or(QString());
    }
    // Without a live manager the list stays empty, so each required hint is counted as missing,
    // even if an old _NET_SUPPORTED is still on the root.
    const auto supported = probe.windowManager
                               ? x.cardinals(x.root(), x.atom("_NET_SUPPORTED"), XCB_ATOM_ATOM)
                               : std::vector<std::uint32_t>{};
    for (const QString& hint : requiredHints()) {
        const xcb_atom_t atom = x.atom(hint.toLatin1().constData());
        if (std::find(supported.begin(), supported.end(), atom) == supported.end())
            probe.missingHints << hint;
    }
    if (const auto version = negotiateXInput(x.raw())) {
        probe.xinputMajor = version->major;
        probe.xinputMinor = version->minor;
    }
    probe.xres = x.extension(&xcb_res_id).has_value();
    return probe;
}

DesktopAvailability X11Probe::availability() const {
    DesktopAvailability result;
    result.desktop = QStringLiteral("x11");
    result.windowManager = windowManagerName;
    result.unavailable(DesktopFeature::dock, UnavailableReason::noDock);
    result.unavailable(DesktopFeature::greenButton, UnavailableReason::windowManagerButtons);
    result.unavailable(DesktopFeature::scrollSmoothing, UnavailableReason::inputDevicePermission);
    // The wheel's direction is a property of the mouse in its input driver (XInput device properties).
    result.wheelReversedByDevice = true;
    if (xinputMajor < 2)
        result.unavailable(DesktopFeature::scrollReversal, UnavailableReason::noXInput);
    // Missing hints are reported ahead of a missing XInput 2.2, with the hint names attached. When
    // only XInput falls short, window shortcuts stay available, since they need no raw events.
    if (!missingHints.isEmpty()) {
        result.unavailable(DesktopFeature::windowSnapping, UnavailableReason::windowManagerSupport,
                           missingHints);
        result.unavailable(DesktopFeature::windowShortcuts, UnavailableReason::windowManagerSupport,
                           missingHints);
        result.unavailable(DesktopFeature::autoQuit, UnavailableReason::windowManagerSupport, missingHints);
    } else if (!hasXInput22()) {
        // Presses on other programs' windows are seen through XInput 2.2 raw events only.
        result.unavailable(DesktopFeature::windowSnapping, UnavailableReason::noXInput);
        result.unavailable(DesktopFeature::autoQuit, UnavailableReason::noXInput);
    }
    return result;
}
