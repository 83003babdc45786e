/*
 * Reads and writes each mode's shortcut as one map of code, modifiers and label in the settings
 * store. Nothing is cached, so a change is seen by the next `key` call. `integer` accepts the
 * several number types a stored value may come back as, and `key` falls back to the mode's default
 * when the entry does not fit.
 */
#include "modules/screenshots/ScreenshotSettings.h"

#include "platform/UserDefaults.h"

#include <QVariantMap>

#include <cmath>
#include <limits>

namespace {

// Followed by the capture mode's raw value.
QString keyOf(ScreenshotMode mode) {
    return QStringLiteral("shot.key.") + mode.rawValue();
}

// An integer as the store may hold it: a JSON round trip turns every number into a double.
std::optional<qint64> integer(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::ULongLong: {
        const auto v = value.toULongLong();
        // Larger values would turn negative in the signed result, so they count as malformed.
        if (v > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(v);
    }
    case QMetaType::Double: {
        const double v = value.toDouble();
        // The range comes first: converting a value outside it (or NaN) is undefined.
        if (!(v >= -9.2e18 && v <= 9.2e18) || v != std::trunc(v))
            return std::nullopt;
        // Only whole numbers get here: 18.0 becomes 18, while 18.5 was rejected above.
        return static_cast<qint64>(v);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

HotKey ScreenshotSettings::key(ScreenshotMode mode) const {
    const QVariant entry = store.value(keyOf(mode));
    if (entry.typeId() != QMetaType::QVariantMap && entry.typeId() != QMetaType::QVariantHash)
        return mode.defaultKey();
    const QVariantMap map = entry.toMap();
    const auto code = integer(map.value(QStringLiteral("code")));
    const auto mods = integer(map.value(QStringLiteral("mods")));
    const QVariant label = map.value(QStringLiteral("label"));
    // One bad field discards the whole entry, so a stored code is never combined with default
    // modifiers or a default label.
    if (!code || !mods || *mods < 0 || label.typeId() != QMetaType::QString)
        return mode.defaultKey();
    return HotKey{*code, static_cast<std::uint64_t>(*mods), label.toString()};
}

void ScreenshotSettings::setKey(const std::optional<HotKey>& key, ScreenshotMode mode) const {
    if (!key) {
        store.removeValue(keyOf(mode));
        return;
    }
    // The field names and types must stay in step with what `key` checks, otherwise a saved
    // shortcut would read back as the default.
    store.setValue(keyOf(mode),
                   QVariantMap{
                       {QStringLiteral("code"), QVariant::fromValue<qint64>(key->code)},
                       {QStringLiteral("mods"), QVariant::fromValue<qint64>(static_cast<qint64>(key->mods))},
                       {QStringLiteral("label"), key->label},
                   });
}
