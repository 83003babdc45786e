#include "modules/autoquit/page/AppChooser.h"

#include "core/Localization.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace AppChooser {

QString startFolder(const QString& home, const QString& applications) {
    return QFileInfo(applications).isDir() ? applications : home;
}

bool isApplicationBundle(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.fileName().endsWith(QStringLiteral(".app"), Qt::CaseInsensitive) &&
           info.fileName().size() > 4;
}

QStringList choose(QWidget* parent, const QString& home) {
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
