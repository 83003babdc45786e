#pragma once

#include "platform/Geometry.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class Pasteboard;
class Scheduler;

// A finished screenshot: the rendered selection in pixels and its size in points (pixels divided
// by the capture scale).
struct Screenshot {
    QImage image;
    Size pointSize;

    // Clears the general pasteboard and puts the image on it, to be pasted at `pointSize`.
    void copyToClipboard(Pasteboard& pasteboard) const;
    // Writes the PNG into `folder` (the screenshot folder, created with its parents), named
    // after the local date and time now and recording 72 × pixels ÷ points dots per inch; a file of
    // the same name is replaced. Encoding a large image takes most of a second, so the encoding and
    // the write run as background work and this returns at once; the log line is written when the
    // write ends, and `done` then gets the file's path, or nothing on failure, on the main queue.
    void save(Scheduler& scheduler, const QString& folder,
              std::function<void(std::optional<QString>)> done = {}) const;

    // "Скриншот 2025-01-31 в 14.05.09.png" in the current language for that local time.
    static QString fileName(const QDateTime& localTime);
};
