#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Shortcuts as a Linux keyboard names them, so that what a label says is what the user presses.
// Modifiers come from the key table (⌃ Super, ⌥ Alt, ⇧ Shift, ⌘ Ctrl) and are written in Qt's
// native order and style ("Super+Alt+←", "Ctrl+Shift+S"); keys with a glyph only a Mac keyboard
// prints get their PC names. Stored shortcuts and log lines keep the platform's glyphs.
namespace KeyNames {

// The names of the modifiers among `flags`, in Qt's order (Super, Ctrl, Alt, Shift).
QStringList modifiers(std::uint64_t flags);
// A key's label as the keyboard prints it: "↩" is "Enter", "⎋" "Esc", "⌫" "Backspace", "⌦" "Delete",
// "⇥" "Tab"; every other label as it is.
QString key(const QString& label);
// The modifiers and the key joined by "+": flags Control + Shift with "1" give "Super+Shift+1".
QString shortcut(std::uint64_t flags, const QString& keyLabel);
// A text with glyphs in it, spelled out: "⌘C" becomes "Ctrl+C", "⌃⌥" "Super+Alt", a modifier glyph
// on its own its name ("⌘ / ⌃" gives "Ctrl / Super"), a key glyph on its own its key name.
QString inText(const QString& text);

} // namespace KeyNames
