#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A home and a system in a temporary folder, with desktop entries of every kind the uninstaller
// meets: the user's own, a package's (and a user's copy of one), Flatpak's of a system and of a
// user installation, one installed by hand with a missing icon, and entries that are not listed
// (NoDisplay, Hidden, hidden by the user, another type, this application, a missing program).
// A bundle in ~/Applications stands beside them.
//
// GIO reads XDG_DATA_HOME and XDG_DATA_DIRS once per process, so the program makes one fixture
// before anything asks GIO, and every test reads the same one.
class DesktopFixture {
public:
    DesktopFixture();

    // Points HOME and the XDG variables at the fixture.
    void exportEnvironment() const;

    QString root() const { return dir_.path(); }
    QString home() const { return root() + QStringLiteral("/home"); }
    QString data() const { return home() + QStringLiteral("/.local/share"); }
    QString system() const { return root() + QStringLiteral("/usr/share"); }
    QString program(const QString& name) const { return root() + QStringLiteral("/bin/") + name; }
    QByteArray dpkgInfo() const { return QFile::encodeName(root() + QStringLiteral("/var/lib/dpkg/info")); }

    static DesktopFixture& shared();

    // A file with `content`, its folders made.
    static void write(const QString& path, const QByteArray& content);

private:
    void entry(const QString& path, const QString& body) const;
    void executable(const QString& name) const;
    void icon(const QString& path) const;

    QTemporaryDir dir_;
};
