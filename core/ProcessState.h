#pragma once

#include "core/AppInfo.h"
#include "core/Log.h"
#include "core/ProcessScope.h"

#include <memory>

// The open scope's services as the bottom layer reads them; private to core.
struct ProcessScope::State {
    AppInfo::Identity identity;
    const UserDefaults* settings = nullptr;
    const PreferredLanguages* languages = nullptr;
    SystemLog* systemLog = nullptr;
    // Shared with writers on other threads, so a line being written keeps its file.
    std::shared_ptr<LogFile> log;
};

namespace ProcessScopeState {
// The innermost open scope's state; without one, the identity's fallbacks, no store, no
// languages and no log file.
std::shared_ptr<const ProcessScope::State> current();
} // namespace ProcessScopeState
