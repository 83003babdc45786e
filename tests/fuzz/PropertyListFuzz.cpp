#include "platform/PropertyList.h"

#include <cstddef>
#include <cstdint>

// Info.plist files come from any application folder: both encodings, whatever the bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto value = PropertyList::parse(bytes))
        (void)value->typeId();
    (void)PropertyList::bundleIdentifier(bytes);
    return 0;
}
