/*
 * Converts listing text to `ProcInfo` entries in one pass, keeping the order of the input without
 * sorting. Each line is split by `fields()` and its two figures go through `number()`; a failure
 * in either drops the line. Dropped lines still count towards `limit`, so the result can be
 * shorter than the limit even when more lines follow.
 */
#include "modules/monitor/ProcessListing.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace {

// Up to three fields split at spaces, empty ones dropped; the third is the rest of the line.
QStringList fields(QStringView line) {
    QStringList result;
    qsizetype at = 0;
    while (at < line.size() && result.size() < 3) {
        while (at < line.size() && line[at] == u' ')
            ++at;
        if (at >= line.size())
            break;
        // With two fields taken, the remainder is the name: "12,5 20480 Web Content" gives "12,5",
        // "20480" and "Web Content".
        if (result.size() == 2) {
            result.append(line.mid(at).toString());
            break;
        }
        qsizetype end = line.indexOf(u' ', at);
        if (end < 0)
            end = line.size();
        result.append(line.mid(at, end - at).toString());
        at = end;
    }
    return result;
}

// The whole field as a number, or nothing.
std::optional<double> number(const QString& field) {
    bool ok = false;
    const double value = field.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

std::vector<ProcInfo> ProcessListing::parse(const QByteArray& output) {
    const QString text = QString::fromUtf8(output);
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    std::vector<ProcInfo> result;
    for (qsizetype i = 0; i < lines.size() && static_cast<std::size_t>(i) < limit; ++i) {
        const QStringList parts = fields(lines[i]);
        if (parts.size() != 3)
            continue;
        QString percentage = parts[0];
        percentage.replace(u',', u'.');
        const std::optional<double> cpu = number(percentage);
        const std::optional<double> kib = number(parts[1]);
        if (!cpu || !kib)
            continue;
        // KiB become MiB here: 20480 / 1024 = 20.
        result.push_back({QUuid::createUuid(), parts[2], *cpu, *kib / 1024.0});
    }
    return result;
}
