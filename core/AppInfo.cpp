/*
 * Turns a bundle's declarations into the application's identity and serves its parts from the
 * current process scope state, which the accessors read anew on each call.
 */
#include "core/AppInfo.h"

#include "core/ProcessState.h"
#include "platform/HostServices.h"

AppInfo::Identity AppInfo::resolve(const BundleInfo* bundle) {
    Identity result{QStringLiteral("Drossin"), QStringLiteral("app.drossin"), QString(), QString()};
    if (!bundle)
        return result;
    // Presence decides, not content: a declared empty name still replaces the fallback. A bundle
    // giving only the name "Editor" keeps the fallback identifier and an empty version.
    if (auto name = bundle->infoString(QStringLiteral("CFBundleName")))
        result.name = *name;
    if (auto id = bundle->bundleIdentifier())
        result.bundleID = *id;
    if (auto version = bundle->infoString(QStringLiteral("CFBundleShortVersionString")))
        result.version = *version;
    result.bundlePath = bundle->bundlePath();
    return result;
}

QString AppInfo::name() {
    return ProcessScopeState::current()->identity.name;
}
QString AppInfo::bundleID() {
    return ProcessScopeState::current()->identity.bundleID;
}
QString AppInfo::version() {
    return ProcessScopeState::current()->identity.version;
}
QString AppInfo::bundlePath() {
    return ProcessScopeState::current()->identity.bundlePath;
}
