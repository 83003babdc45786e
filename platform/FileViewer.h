#pragma once

#include <QStringList>

// The file viewer (NSWorkspace activateFileViewerSelectingURLs: on macOS): shows the items
// selected in their folders.
class FileViewer {
public:
    virtual ~FileViewer() = default;
    virtual void activateFileViewerSelecting(const QStringList& paths) = 0;
};
