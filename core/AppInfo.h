#pragma once

#include <QString>

class BundleInfo;

// The application's identity as its bundle declares it, taken when the process scope opens
// (core/ProcessScope.h); without an open scope, the fallbacks.
namespace AppInfo {
struct Identity {
    QString name;     // "CFBundleName", else "Drossin"
    QString bundleID; // the bundle identifier, else "app.drossin"
    QString version;  // "CFBundleShortVersionString", else empty
    QString bundlePath;
};
// The identity a bundle yields, with the fallbacks for missing values.
Identity resolve(const BundleInfo* bundle);

QString name();
QString bundleID();
QString version();
QString bundlePath();
} // namespace AppInfo
