#pragma once

#include "modules/screenshots/HotKey.h"

#include <cstdint>

class OverlayModel;

// The editor's key table, on the platform's virtual key codes and event-flag bits (⌘ is
// HotKey::command).
namespace OverlayKeys {

inline constexpr std::int64_t returnKey = 36;
inline constexpr std::int64_t keypadEnter = 76;
inline constexpr std::int64_t escape = 53;
inline constexpr std::int64_t s = 1;
inline constexpr std::int64_t c = 8;
inline constexpr std::int64_t z = 6;

// Acts on the model for a key of the table and says whether the key was consumed; anything else
// (and ⌘S, ⌘C, ⌘Z while text is being typed) is left to the default handling.
bool perform(OverlayModel& model, std::int64_t keyCode, std::uint64_t flags);

} // namespace OverlayKeys
