#pragma once

#include "core/Log.h"
#include "modules/windows/WindowSettings.h"
#include "modules/windows/WindowSnapModule.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/support/TestHost.h"

#include <QStringList>

#include <gtest/gtest.h>

// A started window-management module on a 1440 × 900 desktop (menu bar 25, Dock 60) with one
// application and its window, virtual time, a recording overlay and the log lines written.
class SnapFixture : public ::testing::Test {
protected:
    SnapFixture() {
        desktop.addScreen({Rect(0, 0, 1440, 900), Rect(0, 60, 1440, 815), 1, 0});
        desktop.addApp({.pid = 501,
                        .bundleIdentifier = QStringLiteral("com.example.editor"),
                        .name = QStringLiteral("Editor")});
        desktop.addWindow({.id = w1, .pid = 501, .frame = Rect(200, 200, 600, 400)});
        desktop.setFront(501);
        Log::setObserver([this](const QString& line) { log.append(line); });
        module.start();
    }
    ~SnapFixture() override { Log::setObserver({}); }

    Rect frameOf(const QString& id) const { return desktop.windowFrame(id).value_or(Rect()); }
    // The window-management lines written since the start (the module's own start line left out).
    QStringList snapLines() const {
        QStringList lines = log.filter(QStringLiteral("Окна: "));
        lines.removeAll(QStringLiteral("Окна: перехват запущен"));
        return lines;
    }
    std::vector<QString> writtenAttributes(const QString& id) const {
        std::vector<QString> names;
        for (const sim::AttributeWrite& write : desktop.writes(id))
            names.push_back(write.attribute);
        return names;
    }

    const QString w1 = QStringLiteral("w1");
    TestHost host;
    WindowSettings settings{*host.defaults};
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    Platform platform = desktop.platform(host.services());
    QStringList log;
    RecordingOverlayPanel* panel = nullptr;
    WindowSnapModule module{platform, [this] {
                                auto made = std::make_unique<RecordingOverlayPanel>();
                                panel = made.get();
                                return made;
                            }};
};
