#pragma once

#include "modules/screenshots/ScreenshotModule.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Typed accessors over the user-defaults store. Nothing is cached: every read asks the store, so
// a switch flipped anywhere takes effect at the next event.
namespace Settings {

namespace Key {
inline const QString dockEnabled = QStringLiteral("dock.enabled");
inline const QString dockMode = QStringLiteral("dock.mode");
inline const QString dragSnap = QStringLiteral("snap.drag");
inline const QString greenButton = QStringLiteral("window.greenButton");
inline const QString windowAnimation = QStringLiteral("window.animation");
inline const QString snapEnabled = QStringLiteral("snap.enabled");
inline const QString scrollEnabled = QStringLiteral("scroll.enabled");
inline const QString scrollSmooth = QStringLiteral("scroll.smooth");
inline const QString scrollReverse = QStringLiteral("scroll.reverse");
inline const QString scrollReverseZoom = QStringLiteral("scroll.reverseZoom");
inline const QString scrollSpeed = QStringLiteral("scroll.speed");
inline const QString scrollSmoothness = QStringLiteral("scroll.smoothness");
inline const QString autoQuitEnabled = QStringLiteral("autoquit.enabled");
inline const QString autoQuitExclusions = QStringLiteral("autoquit.exclusions");
inline const QString monitorEnabled = QStringLiteral("monitor.enabled");
inline const QString monitorCPU = QStringLiteral("monitor.cpu");
inline const QString monitorRAM = QStringLiteral("monitor.ram");
inline const QString monitorNet = QStringLiteral("monitor.net");
inline const QString monitorBattery = QStringLiteral("monitor.battery");
inline const QString monitorInterval = QStringLiteral("monitor.interval");
inline const QString shotEnabled = QStringLiteral("shot.enabled");
inline const QString shotFolder = QStringLiteral("shot.folder");
inline const QString launchedBefore = QStringLiteral("app.launchedBefore");
// "shot.key." followed by the capture mode's raw value.
QString shotKey(ScreenshotModule::Mode mode);
} // namespace Key

// Registers the 22 defaults; "shot.folder" is computed now from the user's home folder.
void registerDefaults();

bool dockEnabled();
void setDockEnabled(bool on);
QString dockMode();
bool dragSnapEnabled();
void setDragSnapEnabled(bool on);
bool greenButtonMaximize();
void setGreenButtonMaximize(bool on);
bool windowAnimation();
bool snapEnabled();
void setSnapEnabled(bool on);
bool scrollEnabled();
void setScrollEnabled(bool on);
bool scrollSmooth();
bool scrollReverse();
bool scrollReverseZoom();
double scrollSpeed();
double scrollSmoothness();
bool autoQuitEnabled();
void setAutoQuitEnabled(bool on);
QStringList autoQuitExclusions();
void setAutoQuitExclusions(const QStringList& ids);
bool monitorEnabled();
void setMonitorEnabled(bool on);
bool monitorShowCPU();
bool monitorShowRAM();
bool monitorShowNet();
bool monitorShowBattery();
double monitorInterval();
bool shotEnabled();
void setShotEnabled(bool on);
QString shotFolder();
void setShotFolder(const QString& path);

HotKey shotKey(ScreenshotModule::Mode mode);
void setShotKey(const std::optional<HotKey>& key, ScreenshotModule::Mode mode);

// Generic readers with the accessors' fallbacks (false, 0, empty), for bound controls.
bool boolValue(const QString& key);
void setBool(const QString& key, bool on);

// Bundle identifiers that auto-quit never quits: the file manager and the application itself.
const QSet<QString>& alwaysExcluded();

} // namespace Settings
