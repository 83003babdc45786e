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
    persistAndNotify();
}

void UserDefaults::persistAndNotify() {
    if (persistence_) {
        // Writes are rare (a user flipping a control); one writer at a time keeps the file whole.
        static std::mutex saveLock;
        std::lock_guard saving(saveLock);
        QVariantHash snapshot;
        {
            std::shared_lock guard(lock_);
            snapshot = stored_;
        }
        persistence_->save(snapshot);
    }
    if (QThread::currentThread() == thread())
        emit didChange();
    else
        QMetaObject::invokeMethod(this, &UserDefaults::didChange, Qt::QueuedConnection);
}
