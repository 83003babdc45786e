#include "modules/autoquit/page/ExclusionsModel.h"

#include "platform/PropertyList.h"
#include "platform/Workspace.h"
#include "ui/Symbols.h"
#include "ui/SystemColors.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>

#include <algorithm>

namespace {

std::optional<QString> bundlePath(Workspace& workspace, const QString& id) {
    const std::optional<QUrl> url = workspace.urlForApplication(id);
    if (!url || !url->isLocalFile())
        return std::nullopt;
    return url->toLocalFile();
}

} // namespace

ExclusionsModel::ExclusionsModel(Workspace& workspace, UserDefaults& store, QObject* parent)
    : QObject(parent)
    , workspace_(workspace)
    , settings_(store)
    , ids_(settings_.exclusions()) {}

QSet<QString> ExclusionsModel::alwaysExcluded() const {
    QSet<QString> ids = AutoQuitSettings::alwaysExcluded();
    if (const auto fileManager = workspace_.fileManagerIdentifier())
        ids.insert(*fileManager);
    return ids;
}

void ExclusionsModel::add(const QString& id) {
    if (ids_.contains(id) || alwaysExcluded().contains(id))
        return;
    ids_.append(id);
    store();
}

void ExclusionsModel::remove(const QString& id) {
    ids_.removeAll(id);
    store();
}

void ExclusionsModel::addBundles(const QStringList& bundlePaths) {
    for (const QString& path : bundlePaths) {
        std::optional<QString> id = workspace_.identifierOfApplicationFile(path);
        if (!id)
            id = PropertyList::bundleIdentifierOfBundle(path);
        if (id)
            add(*id);
    }
}

std::vector<ExclusionsModel::RunningApp> ExclusionsModel::runningApps() const {
    std::vector<RunningApp> apps;
    for (const RunningApplicationRef& app : workspace_.runningApplications()) {
        if (!app)
            continue;
        const std::optional<QString> id = app->bundleIdentifier();
        if (app->activationPolicy() != ActivationPolicy::regular || !id || ids_.contains(*id))
            continue;
        const std::optional<QString> localized = app->localizedName();
        apps.push_back({app->processIdentifier(), *id, localized.value_or(QString())});
    }
    // QString's operator< compares character values, without locale or case folding.
    std::stable_sort(apps.begin(), apps.end(),
                     [](const RunningApp& a, const RunningApp& b) { return a.title < b.title; });
    for (RunningApp& app : apps) {
        if (app.title.isEmpty())
            app.title = app.bundleIdentifier;
    }
    return apps;
}

QString ExclusionsModel::name(Workspace& workspace, const QString& id) {
    if (const auto label = workspace.applicationLabel(id); label && !label->name.isEmpty())
        return label->name;
    const auto path = bundlePath(workspace, id);
    if (!path)
        return id;
    // Bundle URLs usually end in "/"; the name is the last component either way.
    return QFileInfo(QDir::cleanPath(*path)).fileName().remove(QStringLiteral(".app"));
}

QImage ExclusionsModel::icon(Workspace& workspace, const QString& id, int pixelSize) {
    if (const auto label = workspace.applicationLabel(id); label && !label->iconName.isEmpty()) {
        const QIcon icon = QDir::isAbsolutePath(label->iconName) ? QIcon(label->iconName)
                                                                 : QIcon::fromTheme(label->iconName);
        if (!icon.isNull())
            return icon.pixmap(pixelSize, pixelSize).toImage();
    }
    if (const auto path = bundlePath(workspace, id)) {
        const QIcon icon = QFileIconProvider().icon(QFileInfo(*path));
        if (!icon.isNull())
            return icon.pixmap(pixelSize, pixelSize).toImage();
    }
    return Symbols::image(u"app", pixelSize, SystemColor::secondaryLabel());
}

void ExclusionsModel::store() {
    settings_.exclusions.set(ids_);
    emit idsChanged();
}
