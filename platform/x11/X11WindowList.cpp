#include "platform/x11/X11WindowList.h"

#include <algorithm>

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
    auto stacking = windows_->stacking();
    // The list runs bottom to top; the window list is front-most first.
    std::reverse(stacking.begin(), stacking.end());
    const RootMapping mapping = mapping_();
    for (const X11Client& client : windows_->describe(stacking)) {
        if ((options & WindowListOption::onScreenOnly) != 0 && !client.isOnScreen())
            continue;
        if ((options & WindowListOption::excludeDesktopElements) != 0 &&
            client.kind == X11WindowKind::desktop)
            continue;
        WindowInfo info;
        info.number = client.id;
        info.ownerPID = client.declaredPid.value_or(0);
        info.layer = client.kind == X11WindowKind::dock ? dockLayer : 0;
        info.alpha = client.opacity;
        info.bounds = mapping.toAccessibility(client.frame());
        result.push_back(info);
    }
    return result;
}
