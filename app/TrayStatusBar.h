#pragma once

#include "platform/linux/LinuxStatusBar.h"

#include <memory>

// The status bar of the session's tray: our own StatusNotifierItems where a StatusNotifier host
// runs (with text labels where that host shows them), XEmbed tray icons otherwise. Figures and
// symbols are drawn in the palette's text colour.
std::unique_ptr<LinuxStatusBar> makeTrayStatusBar();
