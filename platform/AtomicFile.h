#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Whole-file writes that leave either the old content or the new one, never a mix or an empty
// file: the bytes go into a temporary file beside the target and reach the disk before that file
// is renamed over the target. A full disk or any failed step keeps the old file as it was.
namespace AtomicFile {

enum class Links {
    follow,  // a link at the path stays and its target gets the new content (a user's own link)
    replace, // a link at the path is replaced by the new file; its target is never written
};

// Nothing once the bytes are on disk under `path`; otherwise what went wrong, as the system
// words it ("No space left on device").
std::optional<QString> write(const QString& path, const QByteArray& bytes, Links links);

// Whether `name` is the temporary file that a write to a file named `targetName` leaves in the
// same folder when the process dies between naming that file and renaming it: `targetName`, a
// dot and six letters or digits.
bool isTemporaryName(const QString& name, const QString& targetName);

} // namespace AtomicFile
