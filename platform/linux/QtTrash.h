#pragma once

#include "platform/Trash.h"

// The freedesktop Trash through QFile::moveToTrash.
class QtTrash final : public Trash {
public:
    std::optional<QString> moveToTrash(const QString& path) override;
};
