#include "platform/x11/X11Desktop.h"

std::unique_ptr<X11Desktop> X11Desktop::open(const QByteArray& display, RootMappingSource mapping) {
    auto connection = X11Connection::open(display);
    if (!connection || connection->root() == 0)
        return nullptr;
    return std::make_unique<X11Desktop>(std::move(connection), display, std::move(mapping));
}

X11Desktop::X11Desktop(std::unique_ptr<X11Connection> connection, QByteArray display,
                       RootMappingSource mapping, DesktopEntries entries)
    : connection_(std::move(connection))
    , probe_(X11Probe::run(*connection_))
    , entries_(std::move(entries))
    , windows_(*connection_)
    , accessibility_(windows_, mapping)
    , eventTaps_(*connection_, mapping, std::move(display))
    , workspace_(windows_, entries_)
    , windowList_(&windows_, mapping) {}
