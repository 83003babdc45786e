#pragma once

#include "platform/Geometry.h"
#include "platform/PixelImage.h"

// The general pasteboard (NSPasteboard generalPasteboard).
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // clearContents: the pasteboard holds nothing afterwards.
    virtual void clearContents() = 0;
    // writeObjects with one image whose display size is `pointSize`, so that it pastes at that size;
    // false when nothing was written.
    virtual bool writeImage(const PixelImage& image, Size pointSize) = 0;
};
