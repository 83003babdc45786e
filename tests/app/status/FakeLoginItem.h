#pragma once

#include "platform/LoginItem.h"

#include <QString>

#include <optional>

// A login item whose status tests set directly and whose changes can be made to fail.
class FakeLoginItem final : public LoginItem {
public:
    Status current = Status::notRegistered;
    // When set, register and unregister fail with this description and change nothing.
    std::optional<QString> failure;
    int calls = 0;

    Status status() const override { return current; }
    std::optional<QString> registerItem() override { return change(Status::enabled); }
    std::optional<QString> unregisterItem() override { return change(Status::notRegistered); }

private:
    std::optional<QString> change(Status to) {
        ++calls;
        if (failure)
            return failure;
        current = to;
        return std::nullopt;
    }
};
