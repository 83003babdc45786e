#pragma once

#include "platform/DesktopEntries.h"

#include <QString>

#include <optional>
#include <vector>

// The desktop entry of a window's WM_CLASS (`instance`, `className`): first the entry whose
// StartupWMClass is the class or the instance, then one whose id ("org.gnome.Nautilus.desktop"
// without ".desktop") or the id's last reverse-domain part equals the class or the instance,
// ignoring case. Entries hidden from menus still name a running program.
std::optional<DesktopEntry> entryForWindowClass(const std::vector<DesktopEntry>& entries,
                                                const QString& instance, const QString& className);

// A desktop-file id without its ".desktop" ending: what the workspace calls the bundle identifier.
QString applicationId(const DesktopEntry& entry);
