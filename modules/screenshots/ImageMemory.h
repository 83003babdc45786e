#pragma once

#include <QImage>

// Whole-screen images are tens of megabytes. Fresh memory of that size is mapped page by page on
// first touch, which costs more than the work done on it; backing such an image with huge pages
// makes the first write cheap. Small images and systems without them get an ordinary QImage.
namespace ImageMemory {

// An uninitialised image of that size and format; a null image when memory runs out.
QImage allocate(int width, int height, QImage::Format format);

} // namespace ImageMemory
