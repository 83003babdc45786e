/*
 * Shared ground for the scroll tests: it sets up the simulated desktop, starts the module on it
 * and reads back the scroll events that the application received. Tests change settings through
 * the raw defaults store and advance the virtual clock to make the module's timer run.
 */
#pragma once

#include "core/Log.h"
#include "modules/scroll/ScrollModule.h"
#include "platform/UserDefaults.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/support/TestHost.h"

#include <QStringList>

#include <gtest/gtest.h>

// A started scroll module on a simulated desktop with one application under the pointer, in
// virtual time, with the log lines it wrote.
class ScrollFixture : public ::testing::Test {
protected:
    // The application, its window and the pointer are in place before the module starts, so
    // scrolls at 400, 400 fall inside the window. The log is cleared last, which keeps the start
    // message out of the tests' expectations.
    ScrollFixture() {
        desktop.addScreen({Rect(0, 0, 1440, 900), Rect(0, 60, 1440, 815), 1, 0});
        desktop.addApp({.pid = 501,
                        .bundleIdentifier = QStringLiteral("com.example.editor"),
                        .name = QStringLiteral("Editor")});
        desktop.addWindow({.id = QStringLiteral("w1"), .pid = 501, .frame = Rect(100, 100, 800, 600)});
        desktop.setFront(501);
        desktop.move({400, 400});
        Log::setObserver([this](const QString& line) { log.append(line); });
        module.start();
        log.clear();
    }
    // The observer captures this and writes to log, which is destroyed before the other members,
    // so it has to be removed first.
    ~ScrollFixture() override { Log::setObserver({}); }

    void set(const QString& key, const QVariant& value) { host.defaults->setValue(key, value); }

    // The vertical pixel deltas of the scroll events that reached the application.
    std::vector<std::int64_t> receivedSteps() const {
        std::vector<std::int64_t> steps;
        for (const Event& event : desktop.receivedScrolls(501))
            steps.push_back(event.integerValueField(EventField::scrollWheelEventPointDeltaAxis1));
        return steps;
    }
    // The same for the horizontal axis. An event that moves one axis still adds an entry, possibly
    // 0, to both lists.
    std::vector<std::int64_t> receivedHorizontalSteps() const {
        std::vector<std::int64_t> steps;
        for (const Event& event : desktop.receivedScrolls(501))
            steps.push_back(event.integerValueField(EventField::scrollWheelEventPointDeltaAxis2));
        return steps;
    }

    TestHost host;
    ScrollSettings settings{*host.defaults};
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    Platform platform = desktop.platform(host.services());
    ScrollModule module{platform};
    QStringList log;
};
