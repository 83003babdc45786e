#pragma once

#include "platform/DesktopEntries.h"

#include <vector>

// The installed applications a test declares, in every language the same: by default only the
// test client's entry, matched to its windows through StartupWMClass.
class TestDesktopEntries final : public DesktopEntries {
public:
    std::vector<DesktopEntry> entries{testClient()};
    // How often the applications were listed (the workspace reads them once per language).
    mutable int listings = 0;

    std::vector<DesktopEntry> applications(const QString&) const override {
        ++listings;
        return entries;
    }
    XdgBaseFolders userFolders() const override { return {}; }

    static DesktopEntry testClient() {
        DesktopEntry entry;
        entry.id = QStringLiteral("velmora-client.desktop");
        entry.path = QStringLiteral("/usr/share/applications/velmora-client.desktop");
        entry.name = QStringLiteral("Velmora Test Client");
        entry.icon = QStringLiteral("velmora-test");
        entry.executable = QStringLiteral("velmora-x11-client");
        entry.startupWMClass = QStringLiteral("VelmoraClient");
        return entry;
    }
};
