#include "core/AppInfo.h"

#include "platform/HostServices.h"

#include <mutex>

namespace {

const AppInfo::Identity& identity() {
    static std::once_flag once;
    static AppInfo::Identity value;
    std::call_once(once, [] { value = AppInfo::resolve(Host::services().bundle); });
    return value;
}

} // namespace

AppInfo::Identity AppInfo::resolve(const BundleInfo* bundle) {
    Identity result{QStringLiteral("Drossin"), QStringLiteral("app.drossin"), QString(), QString()};
    if (!bundle)
        return result;
    if (auto name = bundle->infoString(QStringLiteral("CFBundleName")))
        result.name = *name;
    if (auto id = bundle->bundleIdentifier())
        result.bundleID = *id;
    if (auto version = bundle->infoString(QStringLiteral("CFBundleShortVersionString")))
        result.version = *version;
    result.bundlePath = bundle->bundlePath();
    return result;
}

const QString& AppInfo::name() {
    return identity().name;
}
const QString& AppInfo::bundleID() {
    return identity().bundleID;
}
const QString& AppInfo::version() {
    return identity().version;
}
const QString& AppInfo::bundlePath() {
    return identity().bundlePath;
}
