#pragma once

#include "platform/DesktopEntries.h"

// The desktop entries through GIO's GDesktopAppInfo, which knows the XDG data folders, the
// user's entries hiding the system's, Hidden, Type and TryExec. GIO reads the folders from
// the environment once per process and then follows their changes, so a test gives its fixture
// folders in XDG_DATA_HOME and XDG_DATA_DIRS before the first listing.
class GioDesktopEntries final : public DesktopEntries {
public:
    std::vector<DesktopEntry> applications(const QString& language) const override;
    XdgBaseFolders userFolders() const override;
    std::optional<QString> defaultApplicationId(const QString& mimeType) const override;
};
