#pragma once

#include "platform/DesktopEntries.h"

#include <map>
#include <optional>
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
    // The desktop's default application per MIME type, by desktop-file id; none unless a test sets one.
    std::map<QString, QString> defaultApplications;
    std::optional<QString> defaultApplicationId(const QString& mimeType) const override {
        const auto found = defaultApplications.find(mimeType);
        return found == defaultApplications.end() ? std::nullopt : std::optional(found->second);
    }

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
