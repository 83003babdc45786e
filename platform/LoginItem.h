#pragma once

#include <QString>

#include <optional>

// The application's own login item (SMAppService.mainAppService on macOS): whether it is
// registered to launch at login, and registering or unregistering it.
class LoginItem {
public:
    enum class Status { notRegistered, enabled, requiresApproval, notFound };

    virtual ~LoginItem() = default;
    virtual Status status() const = 0;
    // Nothing on success; otherwise the error's description, as the system words it.
    virtual std::optional<QString> registerItem() = 0;
    virtual std::optional<QString> unregisterItem() = 0;
};
