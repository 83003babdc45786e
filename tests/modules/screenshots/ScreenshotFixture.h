/*
 * Common ground of the screenshot tests: the fixture gathers what a module needs around one
 * virtual clock and collects the log, and the alert double records requests instead of showing
 * them.
 */
#pragma once

#include "core/Log.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "platform/Alerts.h"
#include "platform/VirtualScheduler.h"
#include "scenario/wiring/ScreenshotsWiring.h"
#include "sim/Desktop.h"
#include "sim/SimCapture.h"
#include "tests/support/TestHost.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

class RecordingAlerts final : public Alerts {
public:
    // Returns at once with the preset button index, so a test sets `answer` before the call that
    // may alert.
    int runModal(const AlertRequest& request) override {
        shown.push_back(request);
        return answer;
    }

    std::vector<AlertRequest> shown;
    int answer = 1;
};

// A temporary home and settings store, a simulated desktop in virtual time and the log lines.
class ScreenshotFixture : public ::testing::Test {
protected:
    ScreenshotFixture() {
        Log::setObserver([this](const QString& line) { log.append(line); });
    }
    // The observer captures `this` and must not outlive the fixture.
    ~ScreenshotFixture() override { Log::setObserver({}); }

    TestHost host;
    ScreenshotSettings settings{*host.defaults, host.home()};
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    RecordingAlerts alerts;
    scenario::RecordingEditor editor;
    QStringList log;
};
