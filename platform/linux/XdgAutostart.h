#pragma once

#include "platform/LoginItem.h"

#include <QString>

// The login item as an XDG autostart entry: $XDG_CONFIG_HOME/autostart/<bundle id>.desktop
// (default ~/.config). Desktops skip entries marked Hidden=true, so only a present entry that
// is not hidden counts as enabled.
class XdgAutostart final : public LoginItem {
public:
    XdgAutostart(QString bundleID, QString name, QString executablePath);

    Status status() const override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

    const QString& entryPath() const { return entryPath_; }
    // The entry's text: a desktop entry that runs `executablePath`.
    static QString entryText(const QString& name, const QString& executablePath);
    // The Exec value for a path, quoted and escaped as desktop entries require.
    static QString execValue(const QString& executablePath);
    // Whether an entry's text keeps the application from starting (Hidden=true or the GNOME
    // X-GNOME-Autostart-enabled=false).
    static bool isDisabled(const QString& entryText);

private:
    QString entryPath_;
    QString name_;
    QString executablePath_;
};
