#pragma once

#include "platform/Trash.h"

// The freedesktop Trash. Files and folders go through QFile::moveToTrash (the Trash of their own
// file system, else the home Trash). A symbolic link goes to the home Trash as the link itself:
// Qt would pick the Trash of the file system its target is on, fail to move it across, and leave
// an empty Trash folder at that file system's top.
class QtTrash final : public Trash {
public:
    std::optional<QString> moveToTrash(const QString& path) override;

private:
    static std::optional<QString> moveLinkToHomeTrash(const QString& path);
};
