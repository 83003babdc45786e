#pragma once

#include "platform/EventTaps.h"
#include "sim/Journal.h"
#include "sim/Scene.h"

#include <optional>

namespace sim {

// Where an event entered the stream.
enum class EventOrigin { hardware, postedHID, postedSession };

// What the window server and the applications do with an event that passed every tap: title-bar
// drags move, edge drags resize, title-bar buttons and Dock items act on a click, keys and
// scrolls reach an application, and the system's tiling commands act on the focused window.
class WindowServer {
public:
    WindowServer(Scene& scene, Journal& journal) : scene_(scene), journal_(journal) {}

    void deliver(const Event& event, EventOrigin origin);

private:
    void mouseDown(const Event& event);
    void mouseDragged(const Event& event);
    void mouseUp(const Event& event);
    void key(const Event& event, EventOrigin origin);
    void scroll(const Event& event);
    // Control+Fn+F (3) fills the visible frame, Control+Fn+R (15) returns to the frame before.
    bool tilingCommand(const Event& event, EventOrigin origin);
    void clickButton(SimWindow& window, Part button, std::uint64_t flags);
    void clickDockItem(const SimDockItem& item);
    Rect visibleFrameFor(const SimWindow& window) const;

    // The left button's press, while it is down.
    struct Press {
        Hit hit;
        Point start;
        Rect startFrame;
    };

    Scene& scene_;
    Journal& journal_;
    std::optional<Press> press_;
};

} // namespace sim
