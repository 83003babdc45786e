#pragma once

#include <QString>

class BundleInfo;

// The application's identity as its bundle declares it, computed once on first use.
namespace AppInfo {
struct Identity {
    QString name;     // "CFBundleName", else "Drossin"
    QString bundleID; // the bundle identifier, else "app.drossin"
    QString version;  // "CFBundleShortVersionString", else empty
    QString bundlePath;
};
// The identity a bundle yields, with the fallbacks for missing values.
Identity resolve(const BundleInfo* bundle);

const QString& name();
const QString& bundleID();
const QString& version();
const QString& bundlePath();
} // namespace AppInfo
