/*
 * Builds fake host services around a temporary home and opens a process scope on them; the fakes
 * record requests or answer from values a test sets, and services() bundles them.
 */
#include "tests/support/TestHost.h"

#include "core/Localization.h"

std::optional<QString> FakeBundle::infoString(const QString& key) const {
    auto it = info.find(key);
    if (it == info.end())
        return std::nullopt;
    return it->second;
}

void RecordingSystemLog::write(const QString& message) {
    std::lock_guard guard(lock_);
    lines_.append(message);
}

QStringList RecordingSystemLog::lines() const {
    std::lock_guard guard(lock_);
    return lines_;
}

std::optional<QString> RecordingTrash::moveToTrash(const QString& path) {
    requested.append(path);
    return QStringLiteral("There is no Trash in this test.");
}

TestHost::TestHost()
    : folders(std::make_unique<TempFolders>(dir_.path()))
    , defaults(std::make_unique<UserDefaults>()) {
    defaults->setValue(Lang::key, QStringLiteral("ru"));
    // Opened last: services() dereferences defaults and folders, so both must exist by now, and
    // the language is already stored.
    scope_ = std::make_unique<ProcessScope>(services());
}

TestHost::~TestHost() = default;

HostServices TestHost::services() {
    return {*defaults, *folders,   bundle,  languages, systemLog, files,
            trash,     fileViewer, desktop, desktop,   desktop};
}
