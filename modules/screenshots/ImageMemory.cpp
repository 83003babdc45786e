#include "modules/screenshots/ImageMemory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <climits>
#include <cstddef>

namespace ImageMemory {

namespace {

#if defined(MADV_HUGEPAGE)
constexpr std::size_t hugePage = std::size_t{2} << 20;
// Below a few huge pages the ordinary allocator is as fast and wastes less.
constexpr std::size_t smallest = 4 * hugePage;

struct Mapping {
    void* base;
    std::size_t length;
};

void unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->base, mapping->length);
    delete mapping;
}
#endif

} // namespace

QImage allocate(int width, int height, QImage::Format format) {
    if (width <= 0 || height <= 0)
        return {};
#if defined(MADV_HUGEPAGE)
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // QImage lines are 32-bit aligned; `bytesPerLine` is what QImage itself would choose.
    const std::size_t bytesPerLine =
        ((static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 31) >> 5) << 2;
    const std::size_t bytes = bytesPerLine * static_cast<std::size_t>(height);
    if (bytes >= smallest && bytesPerLine <= static_cast<std::size_t>(INT_MAX)) {
        const std::size_t length = (bytes + hugePage - 1) / hugePage * hugePage;
        void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base != MAP_FAILED) {
            // Only advice: without transparent huge pages the mapping works with ordinary pages.
            madvise(base, length, MADV_HUGEPAGE);
            auto* mapping = new Mapping{base, length};
            QImage image(static_cast<uchar*>(base), width, height, static_cast<qsizetype>(bytesPerLine),
                         format, unmap, mapping);
            if (!image.isNull())
                return image;
            unmap(mapping);
        }
    }
#endif
    return QImage(width, height, format);
}

} // namespace ImageMemory
