/*
 * Answers the application's questions about itself and its surroundings from build-time constants,
 * environment variables and the executable's own location. The environment is read again on each
 * call and nothing is cached, so the classes share no state and need no order of calls.
 */
#include "platform/linux/LinuxHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

std::optional<QString> CompiledBundleInfo::infoString(const QString& key) const {
    if (key == u"CFBundleName")
        return QStringLiteral(VELMORA_BUNDLE_NAME);
    if (key == u"CFBundleShortVersionString")
        return QStringLiteral(VELMORA_VERSION);
    return std::nullopt;
}

std::optional<QString> CompiledBundleInfo::bundleIdentifier() const {
    return QStringLiteral(VELMORA_BUNDLE_ID);
}

QString CompiledBundleInfo::bundlePath() const {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Qt's applicationDirPath needs the application object, so before it exists the kernel's link
    // to the running executable is read. Dropping the last section turns /opt/app/bin/tool into
    // /opt/app/bin.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(QLatin1Char('/'), 0, -2);
}

QStringList EnvironmentLanguages::fromEnvironment(const QString& language, const QString& lcAll,
                                                  const QString& lcMessages, const QString& lang) {
    QStringList candidates = language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    candidates << lcAll << lcMessages << lang;
    QStringList codes;
    for (QString code : candidates) {
        // Cutting the encoding before the comparison also makes "C.UTF-8" count as "C";
        // "ca_ES@valencia" is reduced to "ca_ES".
        code = code.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0).trimmed();
        if (code.isEmpty() || code == u"C" || code == u"POSIX")
            continue;
        code.replace(QLatin1Char('_'), QLatin1Char('-'));
        // The first mention keeps its place: LANGUAGE "pl:en" with LANG "pl_PL.UTF-8" gives pl,
        // en, pl-PL.
        if (!codes.contains(code))
            codes.append(code);
    }
    return codes;
}

QStringList EnvironmentLanguages::preferredLanguages() const {
    return fromEnvironment(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                           qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
}

void StandardErrorLog::write(const QString& message) {
    const QByteArray line = message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

QString XdgUserFolders::homeFolder() const {
    return QDir::homePath();
}

QString XdgUserFolders::logFolder() const {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path is treated like an unset variable, as the XDG rules ask.
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return state;
    return QDir::homePath() + QStringLiteral("/.local/state");
}
