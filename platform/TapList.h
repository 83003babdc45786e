#pragma once

#include "platform/EventTaps.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One tap a desktop keeps: what its owner asked for and whether it still takes events.
struct TapEntry {
    TapHandle handle;
    TapLocation location = TapLocation::session;
    TapPlacement placement = TapPlacement::headInsert;
    TapOptions options = TapOptions::defaultTap;
    std::uint64_t mask = 0;
    TapCallback callback;
    // Creation order, increasing.
    std::uint64_t sequence = 0;
    bool enabled = true;
    // Cleared when the tap is invalidated, so a dispatch already under way skips it.
    bool valid = true;
    // The key combinations its owner registered (`tapSetKeys`).
    std::vector<KeyCombo> keys;
};

// The taps of a desktop in dispatch order: by location, active taps before listen-only ones, then
// head-inserted taps (newest first) before tail-appended ones (oldest first). Shared by every
// EventTaps implementation, so the simulated and the real desktop order and call taps alike.
class TapList {
public:
    using Accepts = std::function<bool(const TapEntry&)>;

    TapHandle add(TapLocation location, TapPlacement placement, TapOptions options, std::uint64_t mask,
                  TapCallback callback);
    TapEntry* find(TapHandle handle) const;
    // False when there is no such tap.
    bool setEnabled(TapHandle handle, bool enable);
    bool isEnabled(TapHandle handle) const;
    // Takes the tap out for good; what it was, or nothing when there was no such tap.
    std::shared_ptr<TapEntry> remove(TapHandle handle);
    void clear();
    std::size_t size() const { return taps_.size(); }
    const std::vector<std::shared_ptr<TapEntry>>& all() const { return taps_; }
    // Whether an enabled tap wants any event type of `bits`.
    bool wants(std::uint64_t bits) const;

    // Hands `event` to each enabled tap that wants its type and that `accepts` lets through, in
    // order. A listen-only tap gets a copy; an active one may change the event or swallow it, and
    // then nothing is returned. With `listenOnly` every tap only listens (the event has reached
    // its window already). Callbacks may add or remove taps meanwhile.
    std::optional<Event> dispatch(Event event, const Accepts& accepts = {}, bool listenOnly = false) const;
    // Disables every enabled tap that `accepts` lets through and tells it `reason`.
    void disable(EventType reason, const Accepts& accepts = {});

private:
    std::vector<std::shared_ptr<TapEntry>> taps_;
    std::uint64_t nextSequence_ = 1;
};
