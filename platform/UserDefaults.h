#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>

// Where the user-defaults values live between runs. `load` reports a missing file (fresh
// installation) as an empty map, and a file it cannot use as `ok == false` with a message;
// `save` writes the whole map atomically and says why when it could not.
class DefaultsPersistence {
public:
    struct LoadResult {
        bool ok = true;
        QVariantHash values;
        QString problem; // set when ok is false: what was wrong and where the bad file went
    };
    struct SaveResult {
        bool ok = true;
        QString problem; // set when ok is false: what could not be written, and why
    };
    virtual ~DefaultsPersistence() = default;
    virtual LoadResult load() = 0;
    virtual SaveResult save(const QVariantHash& values) = 0;
};

// The user-defaults store: stored values over registered defaults. Reads are cheap and safe from
// any thread; every write posts `didChange` on the thread the store lives on (the main thread).
// There is no process-wide store: main creates the persistent one and hands it down in the
// Platform; tests and scenarios create their own.
// Values use JSON-compatible kinds: bool, double, qint64, QString, QVariantList, QVariantMap.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    // Loads once from `persistence`; without one the store lives in memory only.
    explicit UserDefaults(std::unique_ptr<DefaultsPersistence> persistence = nullptr,
                          QObject* parent = nullptr);
    ~UserDefaults() override;

    void registerDefaults(const QVariantHash& defaults);

    // Stored value, else registered default, else an invalid QVariant.
    QVariant value(const QString& key) const;
    bool hasStoredValue(const QString& key) const;
    // The value when it is a boolean / number / text; nothing otherwise.
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void removeValue(const QString& key);

    // The problem met while loading, if the stored file could not be used.
    QString loadProblem() const { return loadProblem_; }
    // Why the last write could not be saved; empty while saving works. Changes made meanwhile
    // hold for this run only.
    QString saveProblem() const;

signals:
    void didChange();
    // The save problem appeared, changed or went away (then `problem` is empty).
    void saveProblemChanged(const QString& problem);
    // A save failed for a reason not met before in this run: once per cause, for the log.
    void saveFailed(const QString& problem);

private:
    template <class F> auto withValue(const QString& key, F&& f) const;
    void persistAndNotify();
    void noteSaveResult(const DefaultsPersistence::SaveResult& result);
    template <class Signal, class... Args> void notify(Signal signal, const Args&... args);

    mutable std::shared_mutex lock_;
    QVariantHash stored_;
    QVariantHash registered_;
    std::unique_ptr<DefaultsPersistence> persistence_;
    QString loadProblem_;
    // Writes are rare (a user flipping a control); one writer at a time keeps the file whole.
    std::mutex saveLock_;
    QString saveProblem_; // written under saveLock_ and lock_, read under lock_
    QSet<QString> reportedProblems_;
};
