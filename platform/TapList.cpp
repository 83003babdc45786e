/*
 * Keeps event taps sorted as they are added and walks them in that order to deliver an event.
 * Dispatch works as a chain: what one active tap returns is what the next one sees, until the list
 * ends or a tap swallows the event. Entries are shared pointers, so a walk over a copied list
 * survives changes made by callbacks, and the valid flag tells that walk which entries have been
 * removed since.
 */
#include "platform/TapList.h"

#include <algorithm>
#include <tuple>

namespace {

// Tuples compare left to right and false sorts before true, so active and head-inserted taps come
// first. Inverting the unsigned sequence reverses its order: of 1 and 2, ~2 is the smaller, so the
// newer head tap leads, while tail taps keep 1 before 2.
auto orderKey(const TapEntry& tap) {
    const bool head = tap.placement == TapPlacement::headInsert;
    return std::make_tuple(static_cast<int>(tap.location), tap.options == TapOptions::listenOnly, !head,
                           head ? ~tap.sequence : tap.sequence);
}

} // namespace

TapHandle TapList::add(TapLocation location, TapPlacement placement, TapOptions options, std::uint64_t mask,
                       TapCallback callback) {
    auto tap = std::make_shared<TapEntry>();
    tap->handle = TapHandle{nextSequence_};
    tap->location = location;
    tap->placement = placement;
    tap->options = options;
    tap->mask = mask;
    tap->callback = std::move(callback);
    tap->sequence = nextSequence_++;
    const auto key = orderKey(*tap);
    const auto at = std::find_if(taps_.begin(), taps_.end(), [&](const std::shared_ptr<TapEntry>& other) {
        return key < orderKey(*other);
    });
    taps_.insert(at, tap);
    return tap->handle;
}

TapEntry* TapList::find(TapHandle handle) const {
    for (const auto& tap : taps_) {
        if (tap->handle == handle)
            return tap.get();
    }
    return nullptr;
}

bool TapList::setEnabled(TapHandle handle, bool enable) {
    TapEntry* tap = find(handle);
    if (tap == nullptr)
        return false;
    tap->enabled = enable;
    return true;
}

bool TapList::isEnabled(TapHandle handle) const {
    const TapEntry* tap = find(handle);
    return tap != nullptr && tap->enabled;
}

std::shared_ptr<TapEntry> TapList::remove(TapHandle handle) {
    const auto at = std::find_if(taps_.begin(), taps_.end(),
                                 [&](const std::shared_ptr<TapEntry>& tap) { return tap->handle == handle; });
    if (at == taps_.end())
        return nullptr;
    // This reference keeps the entry alive past the erase, so the caller can still read it.
    std::shared_ptr<TapEntry> removed = *at;
    removed->valid = false;
    taps_.erase(at);
    return removed;
}

void TapList::clear() {
    for (const auto& tap : taps_)
        tap->valid = false;
    taps_.clear();
}

bool TapList::wants(std::uint64_t bits) const {
    return std::any_of(taps_.begin(), taps_.end(), [bits](const auto& tap) {
        return tap->valid && tap->enabled && (tap->mask & bits) != 0;
    });
}

std::optional<Event> TapList::dispatch(Event event, const Accepts& accepts, bool listenOnly) const {
    const EventType type = event.type();
    const std::uint64_t bit = eventMaskBit(type);
    // A callback may create or invalidate taps: walk a copy and skip the invalidated ones.
    const auto snapshot = taps_;
    for (const auto& tap : snapshot) {
        if (!tap->valid || !tap->enabled || (tap->mask & bit) == 0 || (accepts && !accepts(*tap)))
            continue;
        if (listenOnly || tap->options == TapOptions::listenOnly) {
            // The callback's result is dropped too, so nothing it does to the event reaches later
            // taps.
            Event copy = event;
            tap->callback(type, copy);
            continue;
        }
        std::optional<Event> passed = tap->callback(type, event);
        if (!passed)
            return std::nullopt;
        event = std::move(*passed);
    }
    return event;
}

void TapList::disable(EventType reason, const Accepts& accepts) {
    const auto snapshot = taps_;
    for (const auto& tap : snapshot) {
        if (!tap->valid || !tap->enabled || (accepts && !accepts(*tap)))
            continue;
        // Cleared before the call, so a callback that enables its tap again during the notice has
        // the last word.
        tap->enabled = false;
        Event notice(reason);
        tap->callback(reason, notice);
    }
}
