#include "core/Settings.h"
#include "platform/UserDefaults.h"
#include "platform/linux/JsonDefaultsFile.h"

#include <cstddef>
#include <cstdint>

namespace {

// The values of the settings file as the store would load them; saving goes nowhere.
class LoadedValues final : public DefaultsPersistence {
public:
    explicit LoadedValues(LoadResult loaded) : loaded_(std::move(loaded)) {}
    LoadResult load() override { return loaded_; }
    SaveResult save(const QVariantHash&) override { return {}; }

private:
    LoadResult loaded_;
};

} // namespace

// A settings file as a user (or anything else) may have left it: parsed as the application's
// start parses it, then read through every accessor the modules use.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto loaded = JsonDefaultsFile::parse(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!loaded.ok)
        return 0;
    UserDefaults store(std::make_unique<LoadedValues>(std::move(loaded)));
    UserDefaults::setStandard(&store);
    Settings::registerDefaults();
    (void)Settings::dockEnabled();
    (void)Settings::dockMode();
    (void)Settings::dragSnapEnabled();
    (void)Settings::greenButtonMaximize();
    (void)Settings::windowAnimation();
    (void)Settings::snapEnabled();
    (void)Settings::scrollEnabled();
    (void)Settings::scrollSmooth();
    (void)Settings::scrollReverse();
    (void)Settings::scrollReverseZoom();
    (void)Settings::scrollSpeed();
    (void)Settings::scrollSmoothness();
    (void)Settings::autoQuitEnabled();
    (void)Settings::autoQuitExclusions();
    (void)Settings::monitorEnabled();
    (void)Settings::monitorShowCPU();
    (void)Settings::monitorShowRAM();
    (void)Settings::monitorShowNet();
    (void)Settings::monitorShowBattery();
    (void)Settings::monitorInterval();
    (void)Settings::shotEnabled();
    (void)Settings::shotFolder();
    for (auto mode : {ScreenshotModule::Mode::area, ScreenshotModule::Mode::screen})
        (void)Settings::shotKey(mode).display();
    UserDefaults::setStandard(nullptr);
    return 0;
}
