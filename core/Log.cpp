#include "core/Log.h"

#include "core/ProcessState.h"
#include "platform/HostServices.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <utility>

namespace {

// The message is data after a fixed prefix, so "%" in it reaches the system log unchanged.
QString mirrorText(const QString& message) {
    return QStringLiteral(VELMORA_PRODUCT_NAME ": ") + message;
}

// "HH:mm:ss.SSS" in local time, 24-hour clock.
void appendTimestamp(QByteArray& out, const QTime& time) {
    const auto digits = [&out](int value, int width) {
        char text[3];
        for (int i = width - 1; i >= 0; --i) {
            text[i] = char('0' + value % 10);
            value /= 10;
        }
        out.append(text, width);
    };
    digits(time.hour(), 2);
    out.append(':');
    digits(time.minute(), 2);
    out.append(':');
    digits(time.second(), 2);
    out.append('.');
    digits(time.msec(), 3);
}

bool openForAppend(QFile& file) {
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

std::mutex observerLock;
std::function<void(const QString&)> observer;

} // namespace

LogFile::LogFile(QString path, SystemLog* mirror) : path_(std::move(path)), mirror_(mirror) {}

void LogFile::write(const QString& message) {
    if (mirror_)
        mirror_->write(mirrorText(message));
    append(message);
}

void LogFile::append(const QString& message) {
    if (path_.isEmpty())
        return;
    const QByteArray text = message.toUtf8();
    std::lock_guard guard(lock_);
    // The time is taken under the lock so that the file's timestamps never go backwards.
    QByteArray line;
    line.reserve(text.size() + 16);
    appendTimestamp(line, QTime::currentTime());
    line.append("  ", 2);
    line.append(text);
    line.append('\n');
    QFile file(path_);
    if (!openForAppend(file)) {
        // The first line of a run, or the folder was removed while running: create it and retry.
        QDir().mkpath(QFileInfo(path_).absolutePath());
        if (!openForAppend(file))
            return;
    }
    file.write(line);
    file.close();
}

QString Log::path() {
    return ProcessScopeState::current()->log->path();
}

QString Log::fileIn(const QString& folder, const QString& appName) {
    return folder + u'/' + appName + QStringLiteral(".log");
}

void Log::write(const QString& message) {
    const auto scope = ProcessScopeState::current();
    if (scope->systemLog)
        scope->systemLog->write(mirrorText(message));
    scope->log->append(message);
    std::lock_guard guard(observerLock);
    if (observer)
        observer(message);
}

void Log::setObserver(std::function<void(const QString&)> newObserver) {
    std::lock_guard guard(observerLock);
    observer = std::move(newObserver);
}
