#pragma once

#include <QString>

#include <functional>
#include <mutex>

class SystemLog;

// One diagnostic log file. Each line is appended with its own open and close, under a lock, so
// lines from several threads never interleave and each is on disk when `write` returns.
class LogFile {
public:
    LogFile(QString path, SystemLog* mirror);
    // Mirrors the message to the system log, then appends its line.
    void write(const QString& message);
    // Appends the line only, for callers that mirror the message themselves.
    void append(const QString& message);
    const QString& path() const { return path_; }

private:
    QString path_;
    SystemLog* mirror_;
    std::mutex lock_;
};

namespace Log {
// Appends "HH:mm:ss.SSS  message" to the user's log file and mirrors "Velmora: message" to the
// system log. Never fails visibly.
void write(const QString& message);
// The log file's path: the open process scope's log folder and AppInfo::name() + ".log", taken
// when that scope opened (core/ProcessScope.h); empty without one, when lines go nowhere.
QString path();
// The log file of an application named `appName` in `folder`.
QString fileIn(const QString& folder, const QString& appName);
// Sees every message as it is written (the scenario runner records lines with it); one at a time.
void setObserver(std::function<void(const QString&)> observer);
} // namespace Log
