#include "sim/SimEventTaps.h"

#include "platform/TapOrder.h"

#include <algorithm>

namespace sim {

std::optional<TapHandle> SimEventTaps::tapCreate(TapLocation location, TapPlacement placement,
                                                 TapOptions options, std::uint64_t eventsOfInterest,
                                                 TapCallback callback) {
    if (!scene_.trusted || !callback)
        return std::nullopt;
    auto tap = std::make_shared<Tap>();
    tap->handle = TapHandle{nextSequence_};
    tap->location = location;
    tap->placement = placement;
    tap->options = options;
    tap->mask = eventsOfInterest;
    tap->callback = std::move(callback);
    tap->sequence = nextSequence_++;
    const TapOrder order{location, options, placement, tap->sequence};
    const auto at = std::find_if(taps_.begin(), taps_.end(), [&](const std::shared_ptr<Tap>& other) {
        return order.before({other->location, other->options, other->placement, other->sequence});
    });
    taps_.insert(at, tap);
    return tap->handle;
}

SimEventTaps::Tap* SimEventTaps::find(TapHandle handle) const {
    for (const auto& tap : taps_) {
        if (tap->handle == handle)
            return tap.get();
    }
    return nullptr;
}

void SimEventTaps::tapEnable(TapHandle handle, bool enable) {
    if (Tap* tap = find(handle))
        tap->enabled = enable;
}

bool SimEventTaps::tapIsEnabled(TapHandle handle) const {
    const Tap* tap = find(handle);
    return tap != nullptr && tap->enabled;
}

void SimEventTaps::tapInvalidate(TapHandle handle) {
    const auto at = std::find_if(taps_.begin(), taps_.end(),
                                 [&](const std::shared_ptr<Tap>& tap) { return tap->handle == handle; });
    if (at == taps_.end())
        return;
    (*at)->valid = false;
    taps_.erase(at);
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
    if (dispatching_) {
        pending_.emplace_back(event, origin);
        return;
    }
    dispatching_ = true;
    dispatch(event, origin);
    while (!pending_.empty()) {
        auto [next, nextOrigin] = std::move(pending_.front());
        pending_.pop_front();
        dispatch(std::move(next), nextOrigin);
    }
    dispatching_ = false;
}

void SimEventTaps::dispatch(Event event, EventOrigin origin) {
    const EventType type = event.type();
    const std::uint64_t bit = eventMaskBit(type);
    // Only an event posted at the session level skips the HID-level taps.
    const int entry =
        static_cast<int>(origin == EventOrigin::postedSession ? TapLocation::session : TapLocation::hid);
    // A callback may create or invalidate taps; walk a snapshot and skip the invalidated ones.
    const auto snapshot = taps_;
    for (const auto& tap : snapshot) {
        if (!tap->valid || !tap->enabled || (tap->mask & bit) == 0 || static_cast<int>(tap->location) < entry)
            continue;
        if (tap->options == TapOptions::listenOnly) {
            Event copy = event;
            tap->callback(type, copy);
            continue;
        }
        std::optional<Event> passed = tap->callback(type, event);
        if (!passed)
            return;
        event = std::move(*passed);
    }
    server_.deliver(event, origin);
}

void SimEventTaps::disableAll(EventType reason) {
    const auto snapshot = taps_;
    for (const auto& tap : snapshot) {
        if (!tap->valid || !tap->enabled)
            continue;
        tap->enabled = false;
        Event notice(reason);
        tap->callback(reason, notice);
    }
}

} // namespace sim
