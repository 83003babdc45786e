#pragma once

#include <Qt>

#include <cstdint>
#include <optional>
#include <span>

// The one table between the platform's key codes and modifier flags and the keys of a Linux
// keyboard. Shortcuts are stored and matched as the platform's virtual key codes (US layout
// positions) and flag bits; on Linux they are read from evdev key codes (an X keycode less 8) and
// from X modifiers. Modifiers follow Qt's own Mac mapping, so the editor's keys, recorded shortcuts
// and the X11 backend agree:
//   ⌘ Command = Ctrl   (Command+C copies as Ctrl+C does on Linux)
//   ⌃ Control = Super  ("Control+Option" shortcuts are Super+Alt: Ctrl+Alt+arrows switch workspaces)
//   ⌥ Option  = Alt
//   ⇧ Shift   = Shift
namespace KeyTable {

// Which X modifier carries a platform modifier. Shift and Control are fixed X modifiers; Alt and
// Super sit on whichever Mod1..Mod5 the server's modifier mapping gives their keys.
enum class XModifier { shift, control, alt, super };

struct Modifier {
    std::uint64_t flag;        // EventFlags bit
    Qt::KeyboardModifier qt;   // Qt's modifier for the same key
    XModifier x;               // the X modifier that carries it
    const char16_t* linuxName; // the key's name on a Linux keyboard
    char16_t glyph;            // the platform's glyph for it (⌃ ⌥ ⇧ ⌘)
};

// The four shortcut modifiers, in the order their glyphs are shown: ⌃ ⌥ ⇧ ⌘.
std::span<const Modifier> modifiers();

// Platform flags of Qt modifiers (Shift, Meta, Alt, Control); other Qt bits are ignored.
std::uint64_t flagsFromQt(Qt::KeyboardModifiers modifiers);

// The platform's virtual key code of an evdev key code, and back; nothing for keys outside the table.
std::optional<std::int64_t> keyCodeFromEvdev(int evdev);
std::optional<int> evdevFromKeyCode(std::int64_t code);

// X keycodes are evdev codes offset by 8 on every server that uses the evdev keymap.
inline constexpr int xKeycodeOffset = 8;

} // namespace KeyTable
