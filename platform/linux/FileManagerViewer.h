#pragma once

#include "platform/FileViewer.h"

// The desktop's file manager over D-Bus (org.freedesktop.FileManager1.ShowItems) when one
// offers it, running or activatable; otherwise the folder holding the first item is opened.
class FileManagerViewer final : public FileViewer {
public:
    void activateFileViewerSelecting(const QStringList& paths) override;
};
