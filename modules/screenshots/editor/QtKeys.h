#pragma once

#include <Qt>

#include <cstdint>
#include <optional>

// Toolkit keys as the platform's virtual key codes and event-flag bits, so that keys typed into the
// application's own windows compare with shortcuts and the editor's key table. Modifiers come from
// the shared KeyTable (Qt's Mac convention: Control stands for ⌘, Meta for ⌃, Alt for ⌥).
namespace QtKeys {

// The virtual key code of a toolkit key: letters, digits, punctuation, the special keys and F1 to
// F12; nothing for modifiers and keys without one.
std::optional<std::int64_t> keyCode(int key);
// The four modifier bits (Shift 0x20000, ⌃ 0x40000, ⌥ 0x80000, ⌘ 0x100000).
std::uint64_t flags(Qt::KeyboardModifiers modifiers);
// Shift, Control, Meta, Alt and the other keys that only modify.
bool isModifierKey(int key);

} // namespace QtKeys
