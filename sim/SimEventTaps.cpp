/*
 * Carries events through the tap list to the window server, one at a time. Hardware input and
 * posted events meet in one queue step, which tags each with its origin; the origin decides which
 * taps see the event and travels on to the server. Tap handles and their state live in the tap
 * list.
 */
#include "sim/SimEventTaps.h"

namespace sim {

std::optional<TapHandle> SimEventTaps::tapCreate(TapLocation location, TapPlacement placement,
                                                 TapOptions options, std::uint64_t eventsOfInterest,
                                                 TapCallback callback) {
    // Trust is checked here only, when the tap is created.
    if (!scene_.trusted || !callback)
        return std::nullopt;
    return taps_.add(location, placement, options, eventsOfInterest, std::move(callback));
}

void SimEventTaps::tapEnable(TapHandle handle, bool enable) {
    taps_.setEnabled(handle, enable);
}

bool SimEventTaps::tapIsEnabled(TapHandle handle) const {
    return taps_.isEnabled(handle);
}

void SimEventTaps::tapInvalidate(TapHandle handle) {
    taps_.remove(handle);
}

void SimEventTaps::post(TapLocation location, const Event& event) {
    journal_.posted.push_back({location, event});
    enqueue(event, location == TapLocation::hid ? EventOrigin::postedHID : EventOrigin::postedSession);
}

std::uint64_t SimEventTaps::flagsState() const {
    return scene_.heldModifiers;
}

Point SimEventTaps::pointerLocation() const {
    return scene_.pointer;
}

void SimEventTaps::input(const Event& event) {
    enqueue(event, EventOrigin::hardware);
}

void SimEventTaps::enqueue(const Event& event, EventOrigin origin) {
    // A tap callback may post while its event is still being dispatched; queuing keeps the events
    // in order and avoids nested dispatch.
    if (dispatching_) {
        pending_.emplace_back(event, origin);
        return;
    }
    dispatching_ = true;
    dispatch(event, origin);
    while (!pending_.empty()) {
        // Moved into a local first, because pop_front destroys the queue's element.
        auto [next, nextOrigin] = std::move(pending_.front());
        pending_.pop_front();
        dispatch(std::move(next), nextOrigin);
    }
    dispatching_ = false;
}

void SimEventTaps::dispatch(Event event, EventOrigin origin) {
    // Only an event posted at the session level skips the HID-level taps.
    const int entry =
        static_cast<int>(origin == EventOrigin::postedSession ? TapLocation::session : TapLocation::hid);
    const std::optional<Event> passed = taps_.dispatch(
        std::move(event), [entry](const TapEntry& tap) { return static_cast<int>(tap.location) >= entry; });
    if (passed)
        server_.deliver(*passed, origin);
}

void SimEventTaps::disableAll(EventType reason) {
    taps_.disable(reason);
}

} // namespace sim
