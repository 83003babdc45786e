/*
 * Lets scenario lines drive the cleaner and check what it finds and removes. perform() picks an
 * overload by the payload's type, and each overload returns nothing on success or a text with what
 * was expected and found. The action lines share one model, so an application selected by one line
 * is still selected for the next. The installed, leftovers and size checks ask Cleaner about the
 * tree directly and need no selection. Paths are compared in tree form and shortened again for
 * messages.
 */
#include "scenario/wiring/CleanerWiring.h"

#include "modules/cleaner/Cleaner.h"
#include "modules/cleaner/CleanerModel.h"
#include "platform/VirtualScheduler.h"
#include "scenario/wiring/ScenarioFiles.h"

#include <QStringList>

#include <algorithm>

namespace scenario {

namespace {

// How a failure names a tree path: as the scenario writes it.
QString written(const QString& treePath) {
    // The slash is part of the test so that a sibling folder sharing the prefix is left alone.
    // With /Users/me as home, /Users/me/Desktop becomes ~/Desktop, while /Users/me2 stays whole.
    const QString home = ScenarioFiles::homePath;
    if (treePath.startsWith(home + u'/'))
        return u'~' + treePath.mid(home.size());
    return treePath;
}

QString quotedList(const QStringList& texts) {
    if (texts.isEmpty())
        return QStringLiteral("nothing");
    // The separator closes one quote and opens the next, so A and B give "A" "B".
    return u'"' + texts.join(QStringLiteral("\" \"")) + u'"';
}

QString pathList(const std::vector<CleanupItem>& items) {
    QStringList paths;
    for (const CleanupItem& item : items)
        paths.append(written(item.url));
    return paths.isEmpty() ? QStringLiteral("nothing") : paths.join(u' ');
}

class CleanerWiring final : public WiredModule {
public:
    // The model gets the same clock that clock_ refers to, which is why running that clock's
    // pending work completes the model's.
    explicit CleanerWiring(World& world)
        : clock_(world.clock)
        , files_(world.files)
        , model_({world.clock,
                  world.platform.workspace,
                  world.platform.files,
                  world.platform.trash,
                  {world.platform.desktopEntries, world.platform.packages, world.platform.processes}}) {}

    // The model acts only when a line asks it to, so there is nothing to start.
    void start() override {}

    std::optional<QString> perform(const ModuleLine& line, World&) override {
        return std::visit([this](const auto& payload) { return (*this)(payload); }, line.payload);
    }

private:
    std::optional<QString> operator()(const FileLine& line) {
        // The file tree reports its own failure, which is passed on unchanged.
        return files_.addFile(line.path, line.size, line.link, line.readOnly);
    }
    std::optional<QString> operator()(const FolderLine& line) {
        return files_.addFolder(line.path, line.readOnly);
    }
    std::optional<QString> operator()(const BundleLine& line) {
        return files_.addBundle(line.path, line.bundleIdentifier, line.readOnly);
    }

    // The model lists the applications, then selects the one named; both finish at once, as
    // background work does in virtual time.
    std::optional<QString> operator()(const CleanerSelectLine& line) {
        // Loaded again for every select line, so bundles added since the last one are found.
        model_.loadApps();
        // Without this the list read below would not yet hold the result of the load.
        clock_.runPending();
        const QString url = ScenarioFiles::treePath(line.appPath);
        const auto& apps = model_.apps();
        const auto app = std::find_if(apps.begin(), apps.end(),
                                      [&url](const InstalledApp& found) { return found.url == url; });
        if (app == apps.end())
            return notListed(line.appPath);
        // Running the pending work again fills the candidates before the next line, which may
        // deselect one of them.
        model_.select(*app);
        clock_.runPending();
        return std::nullopt;
    }
    std::optional<QString> operator()(const CleanerDeselectLine& line) {
        const QString path = ScenarioFiles::treePath(line.path);
        // These are the candidates of the current selection; when there are none, the failure says
        // "found nothing".
        const auto& items = model_.items();
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&path](const CleanupItem& found) { return found.url == path; });
        if (item == items.end())
            return QStringLiteral("expected %1 among the candidates of the selected application, found %2")
                .arg(line.path, pathList(items));
        // The bundle itself is refused here, so only its leftovers can be deselected.
        if (item->isApp)
            return QStringLiteral(
                       "expected a candidate whose switch can be turned off, found the application "
                       "bundle %1")
                .arg(line.path);
        model_.setItemSelected(path, false);
        return std::nullopt;
    }
    // The quit wait and the moves run as virtual time advances.
    std::optional<QString> operator()(const CleanerRemoveLine&) {
        // Reported as a failure so that a forgotten select line does not pass as a removal.
        if (!model_.selected())
            return QStringLiteral("expected an application chosen by \"cleaner select\", found none");
        // Pending work is not run here, unlike after a select, so a later line has to advance the
        // clock before the result can be checked.
        model_.removeSelected();
        return std::nullopt;
    }

    std::optional<QString> operator()(const ExpectInstalled& e) {
        QStringList names;
        for (const InstalledApp& app : Cleaner::installedApps(files_))
            names.append(app.name);
        // The order counts too: expecting "B" "A" fails when A is listed before B.
        if (names == e.names)
            return std::nullopt;
        // Both lists go into a single arg() call, so a %1 inside a name is not taken for a
        // placeholder.
        return QStringLiteral("expected installed %1, found %2").arg(quotedList(e.names), quotedList(names));
    }
    std::optional<QString> operator()(const ExpectLeftovers& e) {
        // An application that is not listed fails by itself, so it is not mistaken for one without
        // leftovers.
        const auto app = listed(e.appPath);
        if (!app)
            return notListed(e.appPath);
        const std::vector<CleanupItem> items = Cleaner::items(files_, *app);
        QStringList expected;
        for (const QString& path : e.paths)
            expected.append(ScenarioFiles::treePath(path));
        // Compared as ordered lists, so the scenario has to name the leftovers in the order
        // Cleaner returns them.
        QStringList found;
        for (const CleanupItem& item : items)
            found.append(item.url);
        if (found == expected)
            return std::nullopt;
        return QStringLiteral("expected leftovers %1, found %2").arg(e.paths.join(u' '), pathList(items));
    }
    std::optional<QString> operator()(const ExpectSize& e) {
        const qint64 size = Cleaner::size(files_, ScenarioFiles::treePath(e.path));
        if (size == e.bytes)
            return std::nullopt;
        return QStringLiteral("expected size %1 for %2, found %3").arg(e.bytes).arg(e.path).arg(size);
    }
    std::optional<QString> operator()(const ExpectInTrash& e) {
        // The same line checks both ways: with value false, an item that did go to the Trash is
        // the failure.
        const bool trashed = files_.wentToTrash(ScenarioFiles::treePath(e.path));
        if (trashed == e.value)
            return std::nullopt;
        return QStringLiteral("expected %1 %2 in the Trash, found it %3")
            .arg(e.path, e.value ? QStringLiteral("to be") : QStringLiteral("not to be"),
                 trashed ? QStringLiteral("is") : QStringLiteral("is not"));
    }
    std::optional<QString> operator()(const ExpectCleanerMessage& e) {
        // An empty text expects no message at all (a real result is never empty).
        const auto& message = model_.message();
        // Three cases: an empty text passes only without a message, a text passes only when equal
        // to the message, and a text with no message fails.
        if (e.text.isEmpty() ? !message : message && *message == e.text)
            return std::nullopt;
        return QStringLiteral("expected cleaner message \"%1\", found %2")
            .arg(e.text, message ? u'"' + *message + u'"' : QStringLiteral("no message"));
    }
    // Takes the payloads that have no overload above, which std::visit needs to compile. A new
    // cleaner line without its own overload would also end up here and fail only at run time.
    template <class Other> std::optional<QString> operator()(const Other&) {
        return QStringLiteral("expected a line of module cleaner, found one of another module");
    }

    // Lists the tree afresh instead of using the model, so it works before any select line. The
    // result is a copy because the list lives only as long as the loop.
    std::optional<InstalledApp> listed(const QString& appPath) const {
        const QString url = ScenarioFiles::treePath(appPath);
        for (const InstalledApp& app : Cleaner::installedApps(files_)) {
            if (app.url == url)
                return app;
        }
        return std::nullopt;
    }
    QString notListed(const QString& appPath) const {
        QStringList urls;
        // Names what the tree holds now, in the scenario's own notation, so that a mistyped path
        // is easy to spot.
        for (const InstalledApp& app : Cleaner::installedApps(files_))
            urls.append(written(app.url));
        return QStringLiteral("expected %1 among the installed applications, found %2")
            .arg(appPath, urls.isEmpty() ? QStringLiteral("none") : urls.join(u' '));
    }

    VirtualScheduler& clock_;
    ScenarioFiles& files_;
    CleanerModel model_;
};

} // namespace

ModuleEntry cleanerEntry() {
    return {QStringLiteral("cleaner"), false,
            [](const Platform&, World& world) -> std::unique_ptr<WiredModule> {
                // The wiring takes the whole world because it needs the clock and the file tree
                // besides the platform, which it reads from there too.
                return std::make_unique<CleanerWiring>(world);
            }};
}

} // namespace scenario
