/*
 * Drives the cleaner page through its three operations: list the applications, scan the chosen
 * one, move the ticked candidates to the Trash. Each hands its blocking part to the scheduler and
 * changes the model in the completion callback, through setters that store a value and then
 * signal. The background functions capture services and copies, not the model, and the callbacks
 * hold a QPointer in case the model is gone by then. A removal asks the application to quit, moves
 * the files, then passes through finishRemoval, which resets the page and lists the applications
 * again.
 */
#include "modules/cleaner/CleanerModel.h"

#include "core/Fmt.h"
#include "core/Localization.h"
#include "core/Log.h"
#include "modules/cleaner/Cleaner.h"
#include "modules/cleaner/QuitIfRunning.h"
#include "platform/Scheduler.h"
#include "platform/Trash.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <numeric>

namespace {

const QString logPrefix = QStringLiteral("Удаление: ");

// The start value is typed qint64 because accumulate sums in the type of that value; a plain 0
// would add up byte counts in an int.
qint64 totalSize(const std::vector<CleanupItem>& items) {
    return std::accumulate(items.begin(), items.end(), qint64{0},
                           [](qint64 sum, const CleanupItem& item) { return sum + item.size; });
}

QString fileStyle(qint64 bytes) {
    return Fmt::byteCount(bytes, Fmt::CountStyle::file);
}

} // namespace

CleanerModel::CleanerModel(Services services, QObject* parent) : QObject(parent), services_(services) {}

CleanerModel::~CleanerModel() = default;

void CleanerModel::setSearch(const QString& search) {
    search_ = search;
    emit searchChanged();
}

// A url that is not in the current list is ignored without a signal, which can happen once the
// list has been replaced. Only the flag changes, so selectedSize gives a new sum on its next call.
void CleanerModel::setItemSelected(const QString& url, bool selected) {
    const auto item = std::find_if(items_.begin(), items_.end(),
                                   [&url](const CleanupItem& candidate) { return candidate.url == url; });
    if (item == items_.end())
        return;
    item->selected = selected;
    emit itemsChanged();
}

// Filters a copy on each call and leaves `apps_` as it is, so clearing the search brings back the
// full list in its sorted order.
std::vector<InstalledApp> CleanerModel::filteredApps() const {
    const QString text = search_.trimmed();
    if (text.isEmpty())
        return apps_;
    std::vector<InstalledApp> matching;
    std::copy_if(apps_.begin(), apps_.end(), std::back_inserter(matching),
                 [&text](const InstalledApp& app) { return app.name.contains(text, Qt::CaseInsensitive); });
    return matching;
}

qint64 CleanerModel::selectedSize() const {
    qint64 sum = 0;
    for (const CleanupItem& item : items_) {
        if (item.selected)
            sum += item.size;
    }
    return sum;
}

void CleanerModel::loadApps() {
    setLoadingApps(true);
    const FileSystem& files = services_.files;
    const DesktopServices desktop = services_.desktop;
    // Becomes null when the model is destroyed, so a result that arrives afterwards is dropped.
    QPointer<CleanerModel> self(this);
    services_.scheduler.background<std::vector<InstalledApp>>(
        [&files, desktop] { return Cleaner::installedApps(files, desktop); },
        [self](std::vector<InstalledApp> apps) {
            if (!self)
                return;
            self->setApps(std::move(apps));
            self->setLoadingApps(false);
            const auto& kept = self->apps_;
            // The chosen application may have disappeared since the last listing. The choice and
            // its candidates are then cleared together, so the page doesn't offer files for an
            // application it no longer lists.
            if (self->selected_ && std::find(kept.begin(), kept.end(), *self->selected_) == kept.end()) {
                self->setSelected(std::nullopt);
                self->setItems({});
            }
        });
}

// The old candidates and message are cleared before the scan starts, so they never appear under
// the new application. Passing nothing just clears the choice.
void CleanerModel::select(const std::optional<InstalledApp>& app) {
    setSelected(app);
    setItems({});
    setMessage(std::nullopt);
    if (!app)
        return;
    setScanning(true);
    const FileSystem& files = services_.files;
    const DesktopServices desktop = services_.desktop;
    // Copied because the scan outlives the caller's argument; the callback also compares it with
    // the choice current at that time.
    const InstalledApp target = *app;
    QPointer<CleanerModel> self(this);
    services_.scheduler.background<std::vector<CleanupItem>>(
        [&files, desktop, target] {
            std::vector<CleanupItem> found = Cleaner::items(files, desktop, target);
            Log::write(logPrefix + target.name + QStringLiteral(" — найдено объектов ") +
                       QString::number(found.size()) + QStringLiteral(", всего ") +
                       fileStyle(totalSize(found)));
            return found;
        },
        [self, target](std::vector<CleanupItem> found) {
            // A newer selection owns the list and the flag; this result is stale.
            if (!self || !self->selected_ || *self->selected_ != target)
                return;
            self->setItems(std::move(found));
            self->setScanning(false);
        });
}

// Does nothing without a chosen application or a ticked candidate, so the busy flag is raised only
// when a removal really begins.
void CleanerModel::removeSelected() {
    if (!selected_)
        return;
    // A copy taken now: switches flipped while the application is quitting do not change what gets
    // moved.
    std::vector<CleanupItem> chosen;
    std::copy_if(items_.begin(), items_.end(), std::back_inserter(chosen),
                 [](const CleanupItem& item) { return item.selected; });
    if (chosen.empty())
        return;
    setRemoving(true);
    const InstalledApp app = *selected_;
    QPointer<CleanerModel> self(this);
    // Files are moved only after the application is reported closed. If it is not, nothing is
    // moved and the removal ends with a message asking the user to close it by hand.
    Cleaner::quitIfRunning(app, services_.workspace, services_.desktop.processes, services_.scheduler,
                           [self, app, chosen = std::move(chosen)](bool quit) mutable {
                               if (!self)
                                   return;
                               if (quit)
                                   self->moveToTrash(app, std::move(chosen));
                               else
                                   self->finishRemoval(L(u"Не удалось закрыть «%@». Закройте его вручную и "
                                                         u"попробуйте снова.",
                                                         app.name));
                           });
}

void CleanerModel::moveToTrash(const InstalledApp& app, std::vector<CleanupItem> chosen) {
    Trash& trash = services_.trash;
    QPointer<CleanerModel> self(this);
    services_.scheduler.background<QString>(
        [&trash, app, chosen = std::move(chosen)] {
            int moved = 0;
            qint64 movedBytes = 0;
            QStringList failed;
            // Each item stands alone, so one failure does not stop the rest. With items of 10, 20
            // and 30 bytes where the second fails, `moved` is 2, `movedBytes` is 40 and `failed`
            // holds the second's file name. The sizes are those measured by the scan.
            for (const CleanupItem& item : chosen) {
                if (const std::optional<QString> error = trash.moveToTrash(item.url)) {
                    failed.append(QFileInfo(item.url).fileName());
                    Log::write(logPrefix + QStringLiteral("не удалось ") + item.url + QStringLiteral(": ") +
                               *error);
                    continue;
                }
                ++moved;
                movedBytes += item.size;
            }
            QString message =
                L(u"В Корзину перемещено: %@ (%@).", QString::number(moved), fileStyle(movedBytes));
            if (!failed.isEmpty())
                message += L(u" Не удалось: %@.", failed.join(QStringLiteral(", ")));
            Log::write(logPrefix + app.name + QStringLiteral(" — ") + message);
            return message;
        },
        [self](QString message) {
            if (self)
                self->finishRemoval(std::move(message));
        });
}

// Both outcomes of a removal end here. It uses setSelected and not select(), because select()
// would clear the message just set; loadApps leaves the message alone too, so it stays visible
// while the list is refreshed.
void CleanerModel::finishRemoval(std::optional<QString> message) {
    setRemoving(false);
    setMessage(std::move(message));
    setItems({});
    setSelected(std::nullopt);
    loadApps();
}

// Like the setters below, it assigns first and signals second, so a slot that reads the property
// gets the new value. The signal is sent even when the value is unchanged.
void CleanerModel::setApps(std::vector<InstalledApp> apps) {
    apps_ = std::move(apps);
    emit appsChanged();
}

void CleanerModel::setSelected(std::optional<InstalledApp> app) {
    selected_ = std::move(app);
    emit selectedChanged();
}

void CleanerModel::setItems(std::vector<CleanupItem> items) {
    items_ = std::move(items);
    emit itemsChanged();
}

void CleanerModel::setLoadingApps(bool value) {
    loadingApps_ = value;
    emit loadingAppsChanged();
}

void CleanerModel::setScanning(bool value) {
    scanning_ = value;
    emit scanningChanged();
}

void CleanerModel::setRemoving(bool value) {
    removing_ = value;
    emit removingChanged();
}

void CleanerModel::setMessage(std::optional<QString> message) {
    message_ = std::move(message);
    emit messageChanged();
}
