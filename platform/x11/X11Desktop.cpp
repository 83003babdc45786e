/*
 * Opens the X connection and builds the X11 services over it, handing each the shared connection
 * or the window access made from it. Construction fails early, before any service exists, when
 * there is no connection or no root window.
 */
#include "platform/x11/X11Desktop.h"

std::unique_ptr<X11Desktop> X11Desktop::open(const QByteArray& display, RootMappingSource mapping,
                                             const DesktopEntries& entries,
                                             X11Workspace::LanguageSource language) {
    auto connection = X11Connection::open(display);
    if (!connection || connection->root() == 0)
        return nullptr;
    return std::make_unique<X11Desktop>(std::move(connection), display, std::move(mapping), entries,
                                        std::move(language));
}

// Members are initialised in declaration order: connection_ comes first and is destroyed last,
// because the others refer to it.
X11Desktop::X11Desktop(std::unique_ptr<X11Connection> connection, QByteArray display,
                       RootMappingSource mapping, const DesktopEntries& entries,
                       X11Workspace::LanguageSource language)
    : connection_(std::move(connection))
    , probe_(X11Probe::run(*connection_))
    , windows_(*connection_)
    , accessibility_(windows_, mapping)
    , eventTaps_(*connection_, mapping, std::move(display))
    , workspace_(windows_, entries, std::move(language))
    , windowList_(&windows_, mapping) {}
