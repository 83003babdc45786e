#pragma once

#include "sim/Desktop.h"

#include <QUrl>

#include <unordered_map>
#include <vector>

namespace sim {

// What the modules did to the desktop, for the queries of tests and scenarios.
struct Journal {
    std::vector<AttributeWrite> writes;
    std::vector<std::pair<AXElement, QString>> actions;
    std::unordered_map<std::uint64_t, float> timeouts;
    std::vector<PostedEvent> posted;
    std::vector<ReceivedEvent> received;
    std::vector<QUrl> openedURLs;
    int beeps = 0;
    int trustPrompts = 0;
    int screenCaptureRequests = 0;
    ActivationPolicy ownPolicy = ActivationPolicy::regular;
};

} // namespace sim
