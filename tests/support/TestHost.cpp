#include "tests/support/TestHost.h"

#include "core/Localization.h"
#include "core/Settings.h"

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

TestHost::TestHost()
    : folders(std::make_unique<TempFolders>(dir_.path()))
    , defaults(std::make_unique<UserDefaults>())
    , previous_(Host::services()) {
    Host::install({&bundle, &languages, &systemLog, folders.get()});
    UserDefaults::setStandard(defaults.get());
    Settings::registerDefaults();
    defaults->setValue(Lang::key, QStringLiteral("ru"));
}

TestHost::~TestHost() {
    UserDefaults::setStandard(nullptr);
    Host::install(previous_);
}
