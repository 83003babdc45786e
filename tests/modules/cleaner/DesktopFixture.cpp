/*
 * Builds a home and a system on disk for tests that use the real desktop services. The constructor
 * first makes the programs, then the entries that name them, then a bundle, dpkg's file lists and
 * the leftovers a removal should find. Tests compare exact names, paths and contents, so a change
 * here changes their expected lists. exportEnvironment then directs the process to these folders,
 * and shared hands the same instance to every caller.
 */
#include "tests/modules/cleaner/DesktopFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

// Replaces a file that already exists, so tests can also call it to put content back. A failure
// ends the whole program, because results over a half-built fixture would mean nothing. A folder
// that could not be made shows up as a failed open.
void DesktopFixture::write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        std::abort();
}

void DesktopFixture::entry(const QString& path, const QString& body) const {
    write(path, ("[Desktop Entry]\n" + body).toUtf8());
}

// GIO drops an entry whose Exec program cannot be found, so each entry meant to load needs a real
// file with the execute bit set.
void DesktopFixture::executable(const QString& name) const {
    write(program(name), "#!/bin/sh\nexit 0\n");
    ::chmod(QFile::encodeName(program(name)).constData(), 0755);
}

// The image format follows from the path's ending, so the path has to end in a suffix Qt can
// write, such as ".png".
void DesktopFixture::icon(const QString& path) const {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(path))
        std::abort();
}

DesktopFixture::DesktopFixture() {
    // "gone" is missing from these names on purpose: its entry below must point to a program that
    // does not exist.
    for (const char* name : {"notes", "editor", "viewer", "tool", "helper", "flatpak", "velmora"})
        executable(QString::fromLatin1(name));
    const QString apps = system() + "/applications";
    const QString userApps = data() + "/applications";

    // The names differ on purpose: id org.example.Notes, name Notes, program notes and window
    // class NotesWindow. Each one has a leftover of its own further down, which shows by which
    // name it was found.
    entry(userApps + "/org.example.Notes.desktop",
          "Type=Application\nName=Notes\nName[pl]=Notatki\nName[ru]=Заметки\nExec=" + program("notes") +
              " %F\nIcon=org.example.Notes\nStartupWMClass=NotesWindow\n");
    icon(data() + "/icons/hicolor/48x48/apps/org.example.Notes.png");

    entry(apps + "/editor.desktop",
          "Type=Application\nName=Editor\nName[ru]=Редактор\nName[pl]=Edytor\nExec=" + program("editor") +
              "\nIcon=editor\n");
    icon(system() + "/icons/hicolor/48x48/apps/editor.png");
    // An icon theme is read through its index, which has to list 48x48/apps for the icons in that
    // folder to be found by name.
    write(system() + "/icons/hicolor/index.theme",
          "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");

    // The user's changed copy of a package's entry hides it; the package still owns the application.
    entry(apps + "/viewer.desktop", "Type=Application\nName=Viewer\nExec=" + program("viewer") + "\n");
    // Both files are called viewer.desktop, and XDG_DATA_HOME goes before the system folders, so
    // this one wins and the list shows "My Viewer".
    entry(userApps + "/viewer.desktop", "Type=Application\nName=My Viewer\nExec=" + program("viewer") + "\n");

    entry(
        root() + "/var/lib/flatpak/exports/share/applications/org.example.Paint.desktop",
        "Type=Application\nName=Paint\nName[pl]=Malowanie\nExec=" + program("flatpak") +
            " run --branch=stable org.example.Paint\nX-Flatpak=org.example.Paint\nIcon=org.example.Paint\n");
    // Without a translated name, Chat reads the same in every language the tests try.
    entry(data() + "/flatpak/exports/share/applications/com.example.Chat.desktop",
          "Type=Application\nName=Chat\nExec=" + program("flatpak") +
              " run com.example.Chat\nX-Flatpak=com.example.Chat\nStartupWMClass=chat\n");
    entry(root() + "/usr/local/share/applications/tool.desktop",
          "Type=Application\nName=Tool\nExec=" + program("tool") + "\nIcon=no-such-icon\n");

    // From here on come entries that must stay out of the list, each for a different reason.
    entry(apps + "/helper.desktop",
          "Type=Application\nName=Helper\nNoDisplay=true\nExec=" + program("helper") + "\n");
    entry(apps + "/hidden.desktop",
          "Type=Application\nName=Hidden\nHidden=true\nExec=" + program("helper") + "\n");
    entry(apps + "/shadowed.desktop", "Type=Application\nName=Shadowed\nExec=" + program("helper") + "\n");
    // Hidden=true in the user's folder works as a deletion: it also takes away the system's entry
    // of the same file name, which would be listed by itself.
    entry(userApps + "/shadowed.desktop", "Type=Application\nName=Shadowed\nHidden=true\n");
    entry(apps + "/website.desktop", "Type=Link\nName=Website\nURL=https://example.org\n");
    entry(apps + "/app.velmora.desktop", "Type=Application\nName=Velmora\nExec=" + program("velmora") + "\n");
    entry(apps + "/gone.desktop", "Type=Application\nName=Gone\nExec=" + program("gone") + "\n");

    // A bundle is known by its Info.plist, and this one has just an identifier, so the name
    // "Clock" has to come from the folder.
    write(home() + "/Applications/Clock.app/Contents/Info.plist",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
          "version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
          "<string>com.example.clock</string></dict></plist>\n");

    // dpkg's lists name the files as the packages put them; one package of a foreign architecture.
    const QByteArray editorEntry = QFile::encodeName(apps + "/editor.desktop");
    // A list has one path per line and names folders as well as files. The entry's path includes
    // the temporary root, because it is compared with the path GIO reports.
    write(QFile::decodeName(dpkgInfo()) + "/editor.list", "/.\n" + QFile::encodeName(root()) + "/usr\n" +
                                                              QFile::encodeName(apps) + "\n" + editorEntry +
                                                              "\n");
    // The architecture after the colon belongs to the file name, not to the package: the owner
    // must come out as "viewer".
    write(QFile::decodeName(dpkgInfo()) + "/viewer:amd64.list",
          QFile::encodeName(apps + "/viewer.desktop") + "\n");
    // Names the same entry in a file that is not a list, with a checksum before the path.
    write(QFile::decodeName(dpkgInfo()) + "/editor.md5sums", "0  " + editorEntry + "\n");

    // Leftovers of Notes (one of them a link to a folder that is not its own) and of Editor.
    write(home() + "/.config/NotesWindow/settings.ini", QByteArray(5000, 'n'));
    write(home() + "/.cache/org.example.Notes/index", QByteArray(9000, 'c'));
    write(home() + "/.local/state/notes/history", "opened\n");
    write(home() + "/Documents/keep.txt", "mine\n");
    ::symlink(QFile::encodeName(home() + "/Documents").constData(),
              QFile::encodeName(data() + "/Notes").constData());
    write(home() + "/.config/editor/editor.conf", "font=mono\n");
    write(home() + "/.cache/editor/thumbs/a", QByteArray(3000, 'a'));
    write(home() + "/.local/state/editor/log", "started\n");
    // Flatpak keeps an application's data in ~/.var/app under its id, so this folder belongs to
    // Paint.
    write(home() + "/.var/app/org.example.Paint/config/paint.ini", "brush=4\n");
}

// Has to run before anything asks GIO. Both Flatpak export folders stand in XDG_DATA_DIRS, since
// GIO finds exported entries through that list alone, and the user's exports come first.
void DesktopFixture::exportEnvironment() const {
    qputenv("HOME", QFile::encodeName(home()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home() + "/.config"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home() + "/.cache"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home() + "/.local/state"));
    qputenv("XDG_DATA_DIRS",
            QFile::encodeName(data() + "/flatpak/exports/share:" + root() +
                              "/var/lib/flatpak/exports/share:" + root() + "/usr/local/share:" + system()));
}

// The fixture is built on the first call and lasts until the program ends, when QTemporaryDir
// removes the folder. Tests that change it have to put things back.
DesktopFixture& DesktopFixture::shared() {
    static DesktopFixture fixture;
    return fixture;
}
