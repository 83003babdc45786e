#pragma once

#include "platform/Geometry.h"
#include "platform/ProcessId.h"

#include <cstdint>
#include <optional>
#include <vector>

// CGWindowListOption bits.
namespace WindowListOption {
inline constexpr std::uint32_t onScreenOnly = 1;
inline constexpr std::uint32_t excludeDesktopElements = 16;
} // namespace WindowListOption

// One dictionary of CGWindowListCopyWindowInfo. Entries the system leaves out are absent.
struct WindowInfo {
    std::uint32_t number = 0;          // kCGWindowNumber
    Pid ownerPID = 0;                  // kCGWindowOwnerPID
    std::optional<std::int64_t> layer; // kCGWindowLayer
    std::optional<double> alpha;       // kCGWindowAlpha
    std::optional<Rect> bounds;        // kCGWindowBounds, accessibility space

    bool operator==(const WindowInfo&) const = default;
};

// The window server's list of windows, front-most first.
class WindowList {
public:
    virtual ~WindowList() = default;
    // CGWindowListCopyWindowInfo; nothing when the call returns no list.
    virtual std::optional<std::vector<WindowInfo>> copyWindowInfo(std::uint32_t options,
                                                                  std::uint32_t relativeToWindow) = 0;
};
