#pragma once

#include "platform/EventTaps.h"

#include <cstdint>

// Where a tap sits in the dispatch order of a desktop's taps: by location, active taps before
// listen-only ones, then head-inserted taps (newest first) before tail-appended ones (oldest first).
// Shared by every EventTaps implementation that keeps its own taps.
struct TapOrder {
    TapLocation location = TapLocation::session;
    TapOptions options = TapOptions::defaultTap;
    TapPlacement placement = TapPlacement::headInsert;
    // Creation order, increasing.
    std::uint64_t sequence = 0;
    // Whether a tap so placed sees an event before `other`.
    bool before(const TapOrder& other) const;
};
