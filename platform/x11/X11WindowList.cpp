/*
 * Turns the client windows read by `X11Windows` into the platform-neutral window list, front-most
 * first. Each call reads the windows afresh, filters them by the option bits and converts their
 * frames from root pixels to accessibility points.
 */
#include "platform/x11/X11WindowList.h"

#include <utility>

namespace {
// The Dock's window level, for docks and panels.
constexpr std::int64_t dockLayer = 20;
} // namespace

X11WindowList::X11WindowList(X11Windows* windows, RootMappingSource mapping)
    : windows_(windows)
    , mapping_(mapping ? std::move(mapping) : [] { return RootMapping{}; }) {}

std::optional<std::vector<WindowInfo>> X11WindowList::copyWindowInfo(std::uint32_t options, std::uint32_t) {
    std::vector<WindowInfo> result;
    if (windows_ == nullptr || windows_->connection().hasError())
        return result;
    // Taken once per call, so all windows in one list are converted with the same origin and
    // scale.
    const RootMapping mapping = mapping_();
    for (const X11Client& client : windows_->frontToBack()) {
        if ((options & WindowListOption::onScreenOnly) != 0 && !client.isOnScreen())
            continue;
        if ((options & WindowListOption::excludeDesktopElements) != 0 &&
            client.kind == X11WindowKind::desktop)
            continue;
        WindowInfo info;
        info.number = client.id;
        // Zero stands for a window that declares no pid.
        info.ownerPID = client.declaredPid.value_or(0);
        info.layer = client.kind == X11WindowKind::dock ? dockLayer : 0;
        info.alpha = client.opacity;
        info.bounds = mapping.toAccessibility(client.frame());
        result.push_back(info);
    }
    return result;
}
