#pragma once

#include <QString>

#include <optional>

// Moving items to the user's Trash (NSFileManager trashItemAtURL: on macOS). A symbolic link
// goes to the Trash as the link itself.
class Trash {
public:
    virtual ~Trash() = default;
    // Nothing on success; otherwise the error's description, as the system words it.
    virtual std::optional<QString> moveToTrash(const QString& path) = 0;
};
