#pragma once

#include "modules/cleaner/CleanupItem.h"
#include "modules/cleaner/DesktopApps.h"
#include "modules/cleaner/InstalledApp.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class FileSystem;
class Scheduler;
class Trash;
class Workspace;

// The state behind the cleaner page: the installed applications, the search text, the chosen
// application with its candidates, the busy flags and the result of the last removal. Listing,
// scanning and moving to the Trash run as background work and hand their results back to the
// main queue; every property is written on the main thread and notifies on each assignment.
class CleanerModel : public QObject {
    Q_OBJECT
public:
    // What the model works through; every reference outlives the model.
    struct Services {
        Scheduler& scheduler;
        Workspace& workspace;
        const FileSystem& files;
        Trash& trash;
        DesktopServices desktop;
    };

    explicit CleanerModel(Services services, QObject* parent = nullptr);
    ~CleanerModel() override;

    const std::vector<InstalledApp>& apps() const { return apps_; }
    const QString& search() const { return search_; }
    void setSearch(const QString& search);
    const std::optional<InstalledApp>& selected() const { return selected_; }
    const std::vector<CleanupItem>& items() const { return items_; }
    // The page's switch for the candidate at `url`.
    void setItemSelected(const QString& url, bool selected);
    bool loadingApps() const { return loadingApps_; }
    bool scanning() const { return scanning_; }
    bool removing() const { return removing_; }
    const std::optional<QString>& message() const { return message_; }

    // The applications whose name contains the trimmed search text, ignoring case; all of them
    // when it is empty.
    std::vector<InstalledApp> filteredApps() const;
    // Bytes of the chosen candidates.
    qint64 selectedSize() const;

    void loadApps();
    void select(const std::optional<InstalledApp>& app);
    void removeSelected();

signals:
    void appsChanged();
    void searchChanged();
    void selectedChanged();
    void itemsChanged();
    void loadingAppsChanged();
    void scanningChanged();
    void removingChanged();
    void messageChanged();

private:
    void setApps(std::vector<InstalledApp> apps);
    void setSelected(std::optional<InstalledApp> app);
    void setItems(std::vector<CleanupItem> items);
    void setLoadingApps(bool value);
    void setScanning(bool value);
    void setRemoving(bool value);
    void setMessage(std::optional<QString> message);
    void moveToTrash(const InstalledApp& app, std::vector<CleanupItem> chosen);
    void finishRemoval(std::optional<QString> message);

    Services services_;
    std::vector<InstalledApp> apps_;
    QString search_;
    std::optional<InstalledApp> selected_;
    std::vector<CleanupItem> items_;
    bool loadingApps_ = false;
    bool scanning_ = false;
    bool removing_ = false;
    std::optional<QString> message_;
};
