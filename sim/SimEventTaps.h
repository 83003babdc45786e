#pragma once

#include "platform/EventTaps.h"
#include "platform/TapList.h"
#include "sim/Journal.h"
#include "sim/Scene.h"
#include "sim/WindowServer.h"

#include <deque>
#include <memory>
#include <vector>

namespace sim {

// The event stream: taps in the platform's order (HID-level taps before session ones; active
// before listen-only; head-inserted, newest first, before tail-appended, oldest first). An event
// passes the enabled taps whose mask includes its type; a listen-only tap sees it but cannot
// change or swallow it; a swallowed event goes no further; what gets through reaches the window
// server. Events posted during a dispatch follow once it has finished.
class SimEventTaps final : public EventTaps {
public:
    SimEventTaps(Scene& scene, Journal& journal, WindowServer& server)
        : scene_(scene)
        , journal_(journal)
        , server_(server) {}

    std::optional<TapHandle> tapCreate(TapLocation location, TapPlacement placement, TapOptions options,
                                       std::uint64_t eventsOfInterest, TapCallback callback) override;
    void tapEnable(TapHandle tap, bool enable) override;
    bool tapIsEnabled(TapHandle tap) const override;
    void tapInvalidate(TapHandle tap) override;
    void post(TapLocation location, const Event& event) override;
    std::uint64_t flagsState() const override;
    Point pointerLocation() const override;

    // Hardware input: enters at the HID level.
    void input(const Event& event);
    // The system disables every enabled tap for `reason` and tells each one.
    void disableAll(EventType reason);
    int tapCount() const { return static_cast<int>(taps_.size()); }

private:
    void enqueue(const Event& event, EventOrigin origin);
    void dispatch(Event event, EventOrigin origin);

    Scene& scene_;
    Journal& journal_;
    WindowServer& server_;
    TapList taps_;
    bool dispatching_ = false;
    std::deque<std::pair<Event, EventOrigin>> pending_;
};

} // namespace sim
