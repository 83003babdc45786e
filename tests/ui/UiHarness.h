#pragma once

#include "app/status/AppStatus.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/app/status/FakeLoginItem.h"
#include "tests/support/TestHost.h"
#include "ui/PageContext.h"
#include "ui/PageRegistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

// Everything a settings view needs, faked: a temporary host with an in-memory store (language
// "ru"), virtual time, a simulated desktop, a login item and a trust switch the test flips. No
// module registered a page: module pages show their headers.
class UiHarness : public ::testing::Test {
protected:
    AppStatus::Sources sources() {
        return {&scheduler, &loginItem, [this] { return trusted; }, [this] { ++settingsOpened; },
                &host.systemLog};
    }
    PageServices services() { return {platform, pages, nullptr}; }
    // Deletes what views handed to deleteLater, so searches see only live widgets.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TestHost host;
    VirtualScheduler scheduler;
    sim::Desktop desktop{scheduler};
    Platform platform = desktop.platform(host.services());
    PageRegistry pages;
    FakeLoginItem loginItem;
    bool trusted = true;
    int settingsOpened = 0;
};
