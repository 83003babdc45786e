#pragma once

#include <QIcon>
#include <QString>

// The icon the desktop shows for the item at a path (a generic one when it does not exist).
namespace FileIcons {
QIcon icon(const QString& path);
}
