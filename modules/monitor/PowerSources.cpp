/*
 * Walks a list of loosely typed key/value descriptions and turns the first one that qualifies as
 * an internal battery into a `BatteryInfo`. The helpers check a value's stored type before reading
 * it, so a value of an unexpected type counts as missing instead of being converted. The source
 * type and the two capacities decide whether a description qualifies; charging state, mains power
 * and remaining time keep their defaults when absent.
 */
#include "modules/monitor/PowerSources.h"

#include <QMetaType>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::optional<qint64> integer(const PowerSourceDescription& description, const QString& key) {
    const auto it = description.constFind(key);
    if (it == description.cend())
        return std::nullopt;
    // The type is tested first because `toLongLong()` would also convert strings, booleans and
    // floating-point values.
    const int type = it->typeId();
    if (type != QMetaType::Int && type != QMetaType::LongLong)
        return std::nullopt;
    return it->toLongLong();
}

bool isString(const PowerSourceDescription& description, const QString& key, QStringView expected) {
    const auto it = description.constFind(key);
    return it != description.cend() && it->typeId() == QMetaType::QString && it->toString() == expected;
}

// current × 100 ÷ maximum, truncated. A driver may report anything: capacities whose product
// with 100 leaves 64 bits are divided in long double instead, and the result is kept to an int.
int percent(qint64 current, qint64 maximum) {
    qint64 scaled = 0;
    // The caller guarantees `maximum` > 0, so neither division can fail. 4200 of 5000 gives 420000
    // / 5000 = 84.
    const long double level = __builtin_mul_overflow(current, 100, &scaled)
                                  ? std::trunc(static_cast<long double>(current) * 100 / maximum)
                                  : static_cast<long double>(scaled / maximum);
    // Converting a floating-point value outside the range of int is undefined, so the clamp must
    // come before the cast.
    return static_cast<int>(
        std::clamp<long double>(level, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<BatteryInfo> fromDescription(const PowerSourceDescription& description) {
    if (!isString(description, QStringLiteral("Type"), u"InternalBattery"))
        return std::nullopt;
    const std::optional<qint64> current = integer(description, QStringLiteral("Current Capacity"));
    const std::optional<qint64> maximum = integer(description, QStringLiteral("Max Capacity"));
    if (!current || !maximum || *maximum <= 0)
        return std::nullopt;

    BatteryInfo info;
    const auto charging = description.constFind(QStringLiteral("Is Charging"));
    info.charging =
        charging != description.cend() && charging->typeId() == QMetaType::Bool && charging->toBool();
    info.onAC = isString(description, QStringLiteral("Power Source State"), u"AC Power");
    const std::optional<qint64> minutes = integer(
        description, info.charging ? QStringLiteral("Time to Full Charge") : QStringLiteral("Time to Empty"));
    // Zero and negative minutes leave `minutesLeft` absent; the upper bound keeps the narrowing
    // cast lossless.
    if (minutes && *minutes > 0 && *minutes <= std::numeric_limits<int>::max())
        info.minutesLeft = static_cast<int>(*minutes);
    info.level = percent(*current, *maximum);
    return info;
}

} // namespace

std::optional<BatteryInfo>
PowerSources::readBattery(const std::optional<std::vector<std::optional<PowerSourceDescription>>>& sources) {
    if (!sources)
        return std::nullopt;
    for (const std::optional<PowerSourceDescription>& description : *sources) {
        if (!description)
            continue;
        if (std::optional<BatteryInfo> info = fromDescription(*description))
            return info;
    }
    return std::nullopt;
}
