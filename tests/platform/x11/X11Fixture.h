#pragma once

#include "platform/x11/X11Desktop.h"
#include "tests/support/x11/DesktopWaits.h"
#include "tests/support/x11/TestDesktopEntries.h"
#include "tests/support/x11/X11Driver.h"
#include "tests/support/x11/XServer.h"

#include <gtest/gtest.h>

#include <memory>

// The X11 desktop over the test program's server and window manager, with a desktop entry for
// the test client.
class X11Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto connection = std::make_unique<X11Connection>(XServer::current()->connect(), true);
        ASSERT_FALSE(connection->hasError());
        desktop_ = std::make_unique<X11Desktop>(std::move(connection), XServer::current()->display(),
                                                RootMappingSource{}, entries_);
        input_ = std::make_unique<XTestInput>(desktop_->connection().raw());
    }

    X11Desktop& desktop() { return *desktop_; }
    X11Accessibility& ax() { return desktop_->accessibility(); }
    XTestInput& input() { return *input_; }
    const TestDesktopEntries& entries() const { return entries_; }
    TestDesktopEntries& entries() { return entries_; }

    // The frame the accessibility layer reads for a window.
    std::optional<Rect> frame(xcb_window_t window) { return accessibilityFrame(*desktop_, window); }

    // Waits until the window manager has made the window's frame `expected`.
    bool frameBecomes(xcb_window_t window, const Rect& expected, double seconds = 3) {
        return waitFor([&] { return frame(window) == expected; }, seconds);
    }

    std::optional<X11Client> described(xcb_window_t window) { return desktop_->windows().describe(window); }

    void activate(xcb_window_t window) { activateSettled(*desktop_, window); }

private:
    TestDesktopEntries entries_;
    std::unique_ptr<X11Desktop> desktop_;
    std::unique_ptr<XTestInput> input_;
};
