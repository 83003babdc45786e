/*
 * Gives the rest of the program named getters and setters over the one standard store.
 * `registerDefaults` has to run before the getters, since without it missing switches read false
 * and missing numbers read 0. Setting values are not cached here, so each getter asks the store
 * again. Lists and hot keys are checked piece by piece on reading, and one bad piece discards the
 * whole value in favour of an empty list or the mode's default key.
 */
#include "core/Settings.h"

#include "core/AppInfo.h"
#include "platform/HostServices.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QVariantMap>

#include <cmath>

namespace Settings {
namespace {
UserDefaults& store() {
    return UserDefaults::standard();
}

// Prefers the host's folder service, so a host that supplies its own home also moves the default
// screenshot folder; Qt's home path serves when there is none.
QString homeFolder() {
    if (const auto* folders = Host::services().folders)
        return folders->homeFolder();
    return QDir::homePath();
}

QString defaultShotFolder() {
    return homeFolder() + QStringLiteral("/Desktop");
}

// Yields 0 when the store has no number for the key; callers that can't accept 0 must set their
// own floor, as `monitorInterval` does.
double number(const QString& key) {
    return store().doubleValue(key).value_or(0.0);
}

// An integer as the store may hold it: a JSON round trip turns every number into a double.
std::optional<qint64> integer(const QVariant& value) {
    // Switching on the stored type, instead of letting QVariant convert, means a text such as "12"
    // or a boolean is refused rather than read as a number.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::ULongLong: {
        const auto v = value.toULongLong();
        // A larger value would turn negative in the cast below, so it counts as no integer at all.
        if (v > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(v);
    }
    case QMetaType::Double: {
        const double v = value.toDouble();
        // The range comes first: converting a value outside it (or NaN) is undefined.
        if (!(v >= -9.2e18 && v <= 9.2e18) || v != std::trunc(v))
            return std::nullopt;
        // Only whole values in range arrive here, so the cast drops nothing: 49.0 becomes 49,
        // while 49.5 was refused above.
        return static_cast<qint64>(v);
    }
    default:
        return std::nullopt;
    }
}
} // namespace

// Each mode has its own entry, named by its raw value. Changing a raw value would orphan the hot
// key already stored under the old name.
QString Key::shotKey(ScreenshotModule::Mode mode) {
    return QStringLiteral("shot.key.") + mode.rawValue();
}

void registerDefaults() {
    // The screenshot folder is worked out during this call, so the host's folder service must be
    // in place by then for its home to be used. Hot keys have no entry here; their defaults come
    // from the mode in `shotKey`.
    store().registerDefaults({
        {Key::dockEnabled, true},     {Key::dockMode, QStringLiteral("minimize")},
        {Key::dragSnap, true},        {Key::greenButton, true},
        {Key::windowAnimation, true}, {Key::snapEnabled, false},
        {Key::scrollEnabled, true},   {Key::scrollSmooth, true},
        {Key::scrollReverse, true},   {Key::scrollReverseZoom, true},
        {Key::scrollSpeed, 1.0},      {Key::scrollSmoothness, 0.5},
        {Key::autoQuitEnabled, true}, {Key::autoQuitExclusions, QVariantList()},
        {Key::monitorEnabled, true},  {Key::monitorCPU, true},
        {Key::monitorRAM, true},      {Key::monitorNet, true},
        {Key::monitorBattery, false}, {Key::monitorInterval, 2.0},
        {Key::shotEnabled, true},     {Key::shotFolder, defaultShotFolder()},
    });
}

bool boolValue(const QString& key) {
    return store().boolValue(key).value_or(false);
}
void setBool(const QString& key, bool on) {
    store().setValue(key, on);
}

bool dockEnabled() {
    return boolValue(Key::dockEnabled);
}
void setDockEnabled(bool on) {
    setBool(Key::dockEnabled, on);
}
QString dockMode() {
    // The fallback repeats the registered default, so keep the two equal. A stored text is
    // returned unchecked, and callers must cope with an unknown mode.
    return store().stringValue(Key::dockMode).value_or(QStringLiteral("minimize"));
}
bool dragSnapEnabled() {
    return boolValue(Key::dragSnap);
}
void setDragSnapEnabled(bool on) {
    setBool(Key::dragSnap, on);
}
bool greenButtonMaximize() {
    return boolValue(Key::greenButton);
}
void setGreenButtonMaximize(bool on) {
    setBool(Key::greenButton, on);
}
bool windowAnimation() {
    return boolValue(Key::windowAnimation);
}
bool snapEnabled() {
    return boolValue(Key::snapEnabled);
}
void setSnapEnabled(bool on) {
    setBool(Key::snapEnabled, on);
}
bool scrollEnabled() {
    return boolValue(Key::scrollEnabled);
}
void setScrollEnabled(bool on) {
    setBool(Key::scrollEnabled, on);
}
bool scrollSmooth() {
    return boolValue(Key::scrollSmooth);
}
bool scrollReverse() {
    return boolValue(Key::scrollReverse);
}
bool scrollReverseZoom() {
    return boolValue(Key::scrollReverseZoom);
}
double scrollSpeed() {
    return number(Key::scrollSpeed);
}
double scrollSmoothness() {
    return number(Key::scrollSmoothness);
}
bool autoQuitEnabled() {
    return boolValue(Key::autoQuitEnabled);
}
void setAutoQuitEnabled(bool on) {
    setBool(Key::autoQuitEnabled, on);
}

QStringList autoQuitExclusions() {
    const QVariant value = store().value(Key::autoQuitExclusions);
    // Both list types are let through: a list of texts can be returned whole, while a general list
    // needs its items checked first.
    if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
        return {};
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    QStringList ids;
    for (const QVariant& item : value.toList()) {
        // A single item that isn't a text empties the result, so a damaged list excludes nothing
        // instead of being applied in part.
        if (item.typeId() != QMetaType::QString)
            return {};
        ids.append(item.toString());
    }
    return ids;
}

void setAutoQuitExclusions(const QStringList& ids) {
    QVariantList list;
    list.reserve(ids.size());
    for (const QString& id : ids)
        list.append(id);
    store().setValue(Key::autoQuitExclusions, list);
}

bool monitorEnabled() {
    return boolValue(Key::monitorEnabled);
}
void setMonitorEnabled(bool on) {
    setBool(Key::monitorEnabled, on);
}
bool monitorShowCPU() {
    return boolValue(Key::monitorCPU);
}
bool monitorShowRAM() {
    return boolValue(Key::monitorRAM);
}
bool monitorShowNet() {
    return boolValue(Key::monitorNet);
}
bool monitorShowBattery() {
    return boolValue(Key::monitorBattery);
}
double monitorInterval() {
    // The floor also covers an unusable value: 0.25 and a non-number (read as 0) both give 1,
    // while 5 stays 5.
    return std::max(1.0, number(Key::monitorInterval));
}
bool shotEnabled() {
    return boolValue(Key::shotEnabled);
}
void setShotEnabled(bool on) {
    setBool(Key::shotEnabled, on);
}
QString shotFolder() {
    // An empty or relative folder would depend on the process's working folder: treat it as unset.
    const auto stored = store().stringValue(Key::shotFolder);
    // An empty text is not an absolute path, so this one test covers both cases. `setShotFolder`
    // stores its argument unchecked, which makes this the only filter.
    return stored && QDir::isAbsolutePath(*stored) ? *stored : defaultShotFolder();
}
void setShotFolder(const QString& path) {
    store().setValue(Key::shotFolder, path);
}

// All or nothing: the stored entry needs a whole-number code, non-negative modifiers and a text
// label. If any is missing or of another type, the mode's default key is returned, never a mix of
// stored and default parts.
HotKey shotKey(ScreenshotModule::Mode mode) {
    const QVariant entry = store().value(Key::shotKey(mode));
    if (entry.typeId() != QMetaType::QVariantMap && entry.typeId() != QMetaType::QVariantHash)
        return mode.defaultKey();
    const QVariantMap map = entry.toMap();
    const auto code = integer(map.value(QStringLiteral("code")));
    const auto mods = integer(map.value(QStringLiteral("mods")));
    const QVariant label = map.value(QStringLiteral("label"));
    // The sign is tested before the cast to unsigned, where -1 would become 18446744073709551615,
    // that is, every modifier bit set.
    if (!code || !mods || *mods < 0 || label.typeId() != QMetaType::QString)
        return mode.defaultKey();
    return HotKey{*code, static_cast<std::uint64_t>(*mods), label.toString()};
}

void setShotKey(const std::optional<HotKey>& key, ScreenshotModule::Mode mode) {
    // No key means "back to the default": with the entry gone, `shotKey` finds no map and returns
    // the mode's own key.
    if (!key) {
        store().removeValue(Key::shotKey(mode));
        return;
    }
    // The numbers are written as signed 64-bit values, one of the types `integer` accepts on the
    // way back. Modifiers must therefore stay below 2^63, or they would read as negative and the
    // default key would be used.
    store().setValue(Key::shotKey(mode), QVariantMap{
                                             {QStringLiteral("code"), QVariant::fromValue<qint64>(key->code)},
                                             {QStringLiteral("mods"),
                                              QVariant::fromValue<qint64>(static_cast<qint64>(key->mods))},
                                             {QStringLiteral("label"), key->label},
                                         });
}

const QSet<QString>& alwaysExcluded() {
    // Built at the first call and kept for the rest of the run, so the application's own ID is
    // whatever `AppInfo` reports at that moment.
    static const QSet<QString> ids{QStringLiteral("com.apple.finder"), AppInfo::bundleID()};
    return ids;
}

} // namespace Settings
