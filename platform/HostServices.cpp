/*
 * Keeps one set of services, which install overwrites and services returns by reference.
 */
#include "platform/HostServices.h"

namespace Host {
namespace {
Services installed;
}

void install(const Services& services) {
    installed = services;
}

const Services& services() {
    return installed;
}
} // namespace Host
