#include "modules/cleaner/page/FileIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>

QIcon FileIcons::icon(const QString& path) {
    static const QFileIconProvider provider;
    return provider.icon(QFileInfo(path));
}
