/*
 * Makes the application start at login by writing, reading and deleting a single desktop entry
 * file. The path is fixed at construction and the file is the only record of the state, so status
 * reads it again each time and notices changes made by other programs. registerItem builds the
 * text through entryText and execValue, and status judges whatever text it finds with isDisabled.
 */
#include "platform/linux/XdgAutostart.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString autostartFolder() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

bool isFalse(QStringView value) {
    return value.trimmed().compare(u"false", Qt::CaseInsensitive) == 0;
}

bool isTrue(QStringView value) {
    return value.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
}

} // namespace

XdgAutostart::XdgAutostart(QString bundleID, QString name, QString executablePath)
    : entryPath_(autostartFolder() + QLatin1Char('/') + bundleID + QStringLiteral(".desktop"))
    , name_(std::move(name))
    , executablePath_(std::move(executablePath)) {}

LoginItem::Status XdgAutostart::status() const {
    QFile file(entryPath_);
    if (QFileInfo(entryPath_).isDir() || !file.open(QIODevice::ReadOnly))
        return Status::notRegistered;
    return isDisabled(QString::fromUtf8(file.readAll())) ? Status::notRegistered : Status::enabled;
}

std::optional<QString> XdgAutostart::registerItem() {
    const QString folder = QFileInfo(entryPath_).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Could not create the folder %1.").arg(folder);
    // The whole text is replaced, so an entry that had been disabled becomes enabled again.
    if (const auto problem = AtomicFile::write(entryPath_, entryText(name_, executablePath_).toUtf8(),
                                               AtomicFile::Links::follow))
        return QStringLiteral("Could not write %1: %2").arg(entryPath_, *problem);
    return std::nullopt;
}

std::optional<QString> XdgAutostart::unregisterItem() {
    const QFileInfo info(entryPath_);
    // exists follows links and is false for a dangling one, so isSymLink is asked too. Nothing at
    // the path counts as success.
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    if (info.isDir() && !info.isSymLink())
        return QStringLiteral("Could not remove %1: it is a folder.").arg(entryPath_);
    QFile file(entryPath_);
    if (!file.remove())
        return QStringLiteral("Could not remove %1: %2").arg(entryPath_, file.errorString());
    return std::nullopt;
}

QString XdgAutostart::entryText(const QString& name, const QString& executablePath) {
    // The two-argument arg fills both markers in one pass, so a name that contains %2 is left as
    // it is.
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nTerminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(name, execValue(executablePath));
}

QString XdgAutostart::execValue(const QString& executablePath) {
    QString argument = executablePath;
    // A percent sign starts a field code in Exec, so a literal one is doubled.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (QChar c : argument)
        quote = quote || reserved.contains(c);
    if (quote) {
        QString escaped;
        for (QChar c : argument) {
            // These four characters need a backslash even inside double quotes.
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                escaped += QLatin1Char('\\');
            escaped += c;
        }
        argument = QLatin1Char('"') + escaped + QLatin1Char('"');
    }
    // The value is itself an escaped string, so every backslash and control character is escaped once more.
    QString value;
    // The path /opt/a$b is "/opt/a\$b" after quoting and "/opt/a\\$b" after this loop.
    for (QChar c : argument) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

bool XdgAutostart::isDisabled(const QString& entryText) {
    bool inMainGroup = false;
    for (QStringView line : QStringView(entryText).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            // Keys count only inside the main group; the same key under another heading, such as
            // an action's, is skipped.
            inMainGroup = line == u"[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || equals < 0)
            continue;
        const QStringView key = line.left(equals).trimmed();
        const QStringView value = line.mid(equals + 1);
        // Key names must match exactly, while values are trimmed and compared ignoring case, so
        // "Hidden = TRUE" disables the entry too.
        if ((key == u"Hidden" && isTrue(value)) || (key == u"X-GNOME-Autostart-enabled" && isFalse(value)))
            return true;
    }
    return false;
}
