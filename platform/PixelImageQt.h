#pragma once

#include "platform/PixelImage.h"

#include <QImage>

#include <memory>

// Moving bitmaps between the platform's PixelImage and QImage without copying pixels. For code
// that uses Qt Gui anyway (the Linux backends and the modules); the platform library itself never
// includes this header, so it keeps to Qt Core.
namespace PixelImageQt {

// A QImage over the same pixels; it keeps them alive and copies them only when written to.
inline QImage toQImage(const PixelImage& image) {
    if (image.isNull())
        return {};
    auto* keep = new PixelImage(image);
    return QImage(
        image.bits(), image.width(), image.height(), image.bytesPerLine(),
        QImage::Format_ARGB32_Premultiplied, [](void* info) { delete static_cast<PixelImage*>(info); }, keep);
}

// The image's pixels as a PixelImage, shared with `image` where the layout allows: opaque RGB32
// already has the premultiplied layout (its alpha byte is 0xff); other formats are converted.
inline PixelImage fromQImage(const QImage& image) {
    if (image.isNull())
        return {};
    const bool sameLayout =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
    auto owned = std::make_shared<const QImage>(
        sameLayout ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return PixelImage(owned->width(), owned->height(), owned->bytesPerLine(), owned->constBits(), owned);
}

} // namespace PixelImageQt
