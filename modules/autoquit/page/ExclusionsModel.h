#pragma once

#include "modules/autoquit/AutoQuitSettings.h"
#include "platform/ProcessId.h"

#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class Workspace;

// The list of applications auto-quit never quits, as the page edits it: bundle identifiers in
// the order they were added, stored whole under "autoquit.exclusions" after every change.
class ExclusionsModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList ids READ ids NOTIFY idsChanged)
public:
    // One entry of the "Из запущенных" menu.
    struct RunningApp {
        Pid pid = 0;
        QString bundleIdentifier;
        QString title;
    };

    // Starts from the list stored in `store`.
    ExclusionsModel(Workspace& workspace, UserDefaults& store, QObject* parent = nullptr);

    const QStringList& ids() const { return ids_; }
    // Appends `id` unless it is listed already or always excluded (the file manager, this application).
    void add(const QString& id);
    // Removes every entry equal to `id`, keeping the order of the others.
    void remove(const QString& id);
    // Adds the identifier of each chosen application: a desktop entry's id, or the one read from a
    // bundle's Info.plist; anything without one is skipped.
    void addBundles(const QStringList& bundlePaths);
    // The identifiers never quit whatever the list says: the desktop's file manager and this application.
    QSet<QString> alwaysExcluded() const;

    // Regular applications with a bundle identifier that is not listed yet, stably sorted by
    // name in plain character order; built anew each time the menu opens.
    std::vector<RunningApp> runningApps() const;

    // The name the desktop lists for the application, else the display name of its bundle without
    // ".app", or the identifier itself when neither is known.
    static QString name(Workspace& workspace, const QString& id);
    // The icon the desktop lists for it, else the bundle's icon, or the generic "app" symbol.
    static QImage icon(Workspace& workspace, const QString& id, int pixelSize);

signals:
    void idsChanged();

private:
    void store();

    Workspace& workspace_;
    AutoQuitSettings settings_;
    QStringList ids_;
};
