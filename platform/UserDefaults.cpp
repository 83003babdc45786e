/*
 * Holds settings in two maps, stored values and registered defaults, and looks in the stored one
 * first. A write changes the stored map under the lock, then saves a snapshot of the whole map if
 * there is a persistence, and last announces the change. Two locks split the work: one guards the
 * maps for short moments, the other makes saves run one after another. Signals are emitted
 * directly on the store's own thread and queued to it from others.
 */
#include "platform/UserDefaults.h"

#include <QMetaObject>
#include <QThread>

#include <mutex>

namespace {
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}
} // namespace

UserDefaults::UserDefaults(std::unique_ptr<DefaultsPersistence> persistence, QObject* parent)
    : QObject(parent)
    , persistence_(std::move(persistence)) {
    if (!persistence_)
        return;
    // When loading fails, the stored map stays empty and reads fall through to the registered
    // defaults.
    auto loaded = persistence_->load();
    if (loaded.ok)
        stored_ = std::move(loaded.values);
    else
        loadProblem_ = loaded.problem;
}

UserDefaults::~UserDefaults() = default;

void UserDefaults::registerDefaults(const QVariantHash& defaults) {
    std::unique_lock guard(lock_);
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        registered_.insert(it.key(), it.value());
}

// The function runs while the shared lock is held, so it must not write to the store. A stored
// value of the wrong kind still hides the default: with text "5" stored over a registered 5,
// doubleValue gives nothing.
template <class F> auto UserDefaults::withValue(const QString& key, F&& f) const {
    std::shared_lock guard(lock_);
    auto it = stored_.constFind(key);
    if (it != stored_.constEnd())
        return f(*it);
    it = registered_.constFind(key);
    if (it != registered_.constEnd())
        return f(*it);
    return f(QVariant());
}

QVariant UserDefaults::value(const QString& key) const {
    return withValue(key, [](const QVariant& v) { return v; });
}

bool UserDefaults::hasStoredValue(const QString& key) const {
    std::shared_lock guard(lock_);
    return stored_.contains(key);
}

std::optional<bool> UserDefaults::boolValue(const QString& key) const {
    return withValue(key, [](const QVariant& v) -> std::optional<bool> {
        if (v.typeId() == QMetaType::Bool)
            return v.toBool();
        return std::nullopt;
    });
}

std::optional<double> UserDefaults::doubleValue(const QString& key) const {
    return withValue(key, [](const QVariant& v) -> std::optional<double> {
        if (isNumber(v))
            return v.toDouble();
        return std::nullopt;
    });
}

std::optional<QString> UserDefaults::stringValue(const QString& key) const {
    return withValue(key, [](const QVariant& v) -> std::optional<QString> {
        if (v.typeId() == QMetaType::QString)
            return v.toString();
        return std::nullopt;
    });
}

void UserDefaults::setValue(const QString& key, const QVariant& value) {
    {
        std::unique_lock guard(lock_);
        stored_.insert(key, value);
    }
    persistAndNotify();
}

void UserDefaults::removeValue(const QString& key) {
    {
        std::unique_lock guard(lock_);
        stored_.remove(key);
    }
    // Called after the lock is released, because persistAndNotify takes the same non-recursive
    // lock again.
    persistAndNotify();
}

QString UserDefaults::saveProblem() const {
    std::shared_lock guard(lock_);
    return saveProblem_;
}

void UserDefaults::persistAndNotify() {
    if (persistence_) {
        // Taken before the snapshot, so a later save cannot write an older map over a newer one.
        // The inner lock ends before the save, so readers don't wait for it.
        std::lock_guard saving(saveLock_);
        QVariantHash snapshot;
        {
            std::shared_lock guard(lock_);
            snapshot = stored_;
        }
        noteSaveResult(persistence_->save(snapshot));
    }
    notify(&UserDefaults::didChange);
}

// Runs with saveLock_ held by the caller, which also guards reportedProblems_. For the results A,
// A, success, A, saveProblemChanged goes out three times (A, empty, A) and saveFailed once.
void UserDefaults::noteSaveResult(const DefaultsPersistence::SaveResult& result) {
    const QString problem = result.ok ? QString() : result.problem;
    {
        std::unique_lock guard(lock_);
        if (problem == saveProblem_)
            return;
        saveProblem_ = problem;
    }
    notify(&UserDefaults::saveProblemChanged, problem);
    if (!problem.isEmpty() && !reportedProblems_.contains(problem)) {
        reportedProblems_.insert(problem);
        notify(&UserDefaults::saveFailed, problem);
    }
}

// Signals reach their receivers on the store's own thread, whichever thread wrote.
template <class Signal, class... Args> void UserDefaults::notify(Signal signal, const Args&... args) {
    if (QThread::currentThread() == thread())
        (this->*signal)(args...);
    else
        QMetaObject::invokeMethod(
            this, [this, signal, args...] { (this->*signal)(args...); }, Qt::QueuedConnection);
}
