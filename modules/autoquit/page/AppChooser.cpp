#include "modules/autoquit/page/AppChooser.h"

#include "core/Localization.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppChooser {

QString startFolder(const QString& home, const QString& applications) {
    return QFileInfo(applications).isDir() ? applications : home;
}

bool isApplicationBundle(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.fileName().endsWith(QStringLiteral(".app"), Qt::CaseInsensitive) &&
           info.fileName().size() > 4;
}

bool isDesktopEntry(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.fileName().endsWith(QStringLiteral(".desktop")) &&
           info.fileName().size() > 8;
}

QString desktopEntriesFolder(const QStringList& folders, const QString& home) {
    for (const QString& folder : folders) {
        if (!QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files).isEmpty())
            return folder;
    }
    for (const QString& folder : folders) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return home;
}

namespace {

// Linux: applications are desktop entries, files in the applications folders.
QStringList chooseDesktopEntries(QWidget* parent, const QString& home) {
    // The system's folder first: the user's own holds few entries, and both are one level up.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    if (!folders.isEmpty())
        folders.move(0, folders.size() - 1);
    QFileDialog dialog(parent, L(u"Выбрать приложение…"), desktopEntriesFolder(folders, home));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(L(u"Приложения (*.desktop)"));
    dialog.setLabelText(QFileDialog::Accept, L(u"Добавить"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList entries;
    for (const QString& path : dialog.selectedFiles()) {
        if (isDesktopEntry(path))
            entries.append(path);
    }
    return entries;
}

} // namespace

QStringList choose(QWidget* parent, const QString& home) {
    if (!QFileInfo(QStringLiteral("/Applications")).isDir())
        return chooseDesktopEntries(parent, home);
    QFileDialog dialog(parent, L(u"Выбрать приложение…"), startFolder(home));
    // Bundles are folders: the dialog picks folders, and several at once through its views.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setLabelText(QFileDialog::Accept, L(u"Добавить"));
    for (auto* view : dialog.findChildren<QAbstractItemView*>())
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList bundles;
    for (const QString& path : dialog.selectedFiles()) {
        if (isApplicationBundle(path))
            bundles.append(path);
    }
    return bundles;
}

} // namespace AppChooser
