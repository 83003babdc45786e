#pragma once

#include "platform/HostServices.h"

#include <memory>

// What stays process-wide in the bottom layer: the application's identity (AppInfo), the
// interface language L() looks texts up in, and where Log::write goes. They are read from the
// host services of the innermost open scope: main opens one for the whole run, a test or
// scenario host one for its lifetime, and the scope it covered comes back when it closes. The
// identity and the log's path are taken when the scope opens, so a test's log goes into that
// test's own home. Opened and closed on the main thread; read from any thread.
class ProcessScope {
public:
    explicit ProcessScope(const HostServices& host);
    ~ProcessScope();
    ProcessScope(const ProcessScope&) = delete;
    ProcessScope& operator=(const ProcessScope&) = delete;

    struct State;

private:
    const State* own_;
};
