#pragma once

#include <QString>
#include <QStringView>

// What kind of tray the session offers, found once at start.
namespace TraySession {

// Whether a StatusNotifierWatcher on the bus (empty address: the session bus) reports a
// registered host, that is, a tray that shows StatusNotifierItems. This is also what Qt asks
// before it publishes its own tray icons that way.
bool hasStatusNotifierHost(const QString& busAddress = {});

// Whether the StatusNotifier host of the desktop named by XDG_CURRENT_DESKTOP (a colon-separated
// list) shows the items' text labels: the indicator hosts of GNOME (its AppIndicator extension),
// Unity and MATE do; for the others (KDE Plasma, Xfce's plugin, LXQt, Cinnamon, …) labels are
// not shown or not known to be, so figures get icons of their own there.
bool showsLabels(QStringView currentDesktop);

} // namespace TraySession
