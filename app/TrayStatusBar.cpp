/*
 * Puts together the status bar for the session's tray from two drawing functions and a description
 * of what the tray can do.
 */
#include "app/TrayStatusBar.h"

#include "core/AppInfo.h"
#include "modules/monitor/panel/FigureIcon.h"
#include "platform/linux/TraySession.h"
#include "ui/Symbols.h"

#include <QGuiApplication>
#include <QPalette>

std::unique_ptr<LinuxStatusBar> makeTrayStatusBar() {
    // Tray icons show images only: figures and symbols are drawn in the text colour.
    const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
    LinuxStatusBar::Artist artist{
        [text](const StatusFigure& figure, int pixels) { return FigureIcon::image(figure, pixels, text); },
        [text](const QString& symbol, int pixels) { return Symbols::image(symbol, pixels, text); }};
    LinuxStatusBar::Tray tray;
    // Asked once, here. Without a host, `kind` and `labels` keep the defaults of Tray.
    if (TraySession::hasStatusNotifierHost()) {
        tray.kind = LinuxStatusBar::Tray::Kind::statusNotifier;
        tray.labels = TraySession::showsLabels(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    }
    tray.symbol = QStringLiteral("gauge.with.dots.needle.33percent");
    tray.id = AppInfo::bundleID() + QStringLiteral(".monitor");
    tray.title = AppInfo::name();
    return std::make_unique<LinuxStatusBar>(std::move(artist), std::move(tray));
}
