#pragma once

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

// A bitmap as the platform hands it over: 32-bit words 0xAARRGGBB in native byte order with
// premultiplied alpha, row after row. That is the layout of Qt's premultiplied ARGB32 images, so Qt
// code wraps the pixels without copying them (platform/PixelImageQt.h). Copies share the pixels,
// which never change once the image is made.
class PixelImage {
public:
    PixelImage() = default;
    // Takes over `pixels`: width × height words, row after row; a size that does not match gives a
    // null image.
    PixelImage(int width, int height, std::vector<std::uint32_t> pixels);
    // Pixels that `owner` keeps alive as long as the image or any copy of it exists.
    PixelImage(int width, int height, qsizetype bytesPerLine, const uchar* bits,
               std::shared_ptr<const void> owner);

    bool isNull() const { return bits_ == nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    qsizetype bytesPerLine() const { return bytesPerLine_; }
    const uchar* bits() const { return bits_; }
    // The pixel at (x, y); 0 (transparent) outside the image.
    std::uint32_t pixel(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    qsizetype bytesPerLine_ = 0;
    const uchar* bits_ = nullptr;
    std::shared_ptr<const void> owner_;
};

inline PixelImage::PixelImage(int width, int height, std::vector<std::uint32_t> pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    auto owned = std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels));
    width_ = width;
    height_ = height;
    bytesPerLine_ = static_cast<qsizetype>(width) * 4;
    bits_ = reinterpret_cast<const uchar*>(owned->data());
    owner_ = std::move(owned);
}

inline PixelImage::PixelImage(int width, int height, qsizetype bytesPerLine, const uchar* bits,
                              std::shared_ptr<const void> owner) {
    if (width <= 0 || height <= 0 || bits == nullptr || bytesPerLine < static_cast<qsizetype>(width) * 4)
        return;
    width_ = width;
    height_ = height;
    bytesPerLine_ = bytesPerLine;
    bits_ = bits;
    owner_ = std::move(owner);
}

inline std::uint32_t PixelImage::pixel(int x, int y) const {
    if (isNull() || x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return reinterpret_cast<const std::uint32_t*>(bits_ + y * bytesPerLine_)[x];
}
