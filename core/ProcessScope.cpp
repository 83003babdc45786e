/*
 * Keeps a process-wide stack of service states behind one mutex, its top entry being what the core
 * layer reads. Opening a scope resolves the identity and log path before taking the lock, then
 * pushes the finished state. Readers get shared ownership, so a state in use survives its scope's
 * closing, but the host services inside are plain pointers and must outlive their use.
 */
#include "core/ProcessScope.h"

#include "core/ProcessState.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex lock;

// Open scopes, innermost last.
std::vector<std::shared_ptr<const ProcessScope::State>>& openScopes() {
    static std::vector<std::shared_ptr<const ProcessScope::State>> scopes;
    return scopes;
}

std::shared_ptr<const ProcessScope::State> noScope() {
    auto state = std::make_shared<ProcessScope::State>();
    state->identity = AppInfo::resolve(nullptr);
    state->log = std::make_shared<LogFile>(QString(), nullptr);
    return state;
}

} // namespace

std::shared_ptr<const ProcessScope::State> ProcessScopeState::current() {
    // Built once and before the lock is taken, then shared by calls that find no scope open.
    static const std::shared_ptr<const ProcessScope::State> none = noScope();
    std::lock_guard guard(lock);
    return openScopes().empty() ? none : openScopes().back();
}

ProcessScope::ProcessScope(const HostServices& host) {
    auto state = std::make_shared<State>();
    state->identity = AppInfo::resolve(&host.bundle);
    state->settings = &host.settings;
    state->languages = &host.languages;
    state->systemLog = &host.systemLog;
    // Log::write mirrors to the system log itself, so the file carries no mirror.
    state->log =
        std::make_shared<LogFile>(Log::fileIn(host.folders.logFolder(), state->identity.name), nullptr);
    // Taken before the move below, which leaves `state` null.
    own_ = state.get();
    std::lock_guard guard(lock);
    openScopes().push_back(std::move(state));
}

ProcessScope::~ProcessScope() {
    std::lock_guard guard(lock);
    auto& scopes = openScopes();
    // Removal goes by address rather than popping the top, so closing scopes out of order leaves
    // the others in place.
    scopes.erase(std::remove_if(scopes.begin(), scopes.end(),
                                [this](const auto& state) { return state.get() == own_; }),
                 scopes.end());
}
