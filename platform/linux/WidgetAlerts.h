#pragma once

#include "platform/Alerts.h"

// Alerts as Qt message boxes.
class WidgetAlerts final : public Alerts {
public:
    int runModal(const AlertRequest& request) override;
};
