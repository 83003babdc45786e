#include "modules/autoquit/AutoQuitSettings.h"
#include "modules/dock/DockSettings.h"
#include "modules/monitor/MonitorSettings.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "modules/scroll/ScrollSettings.h"
#include "modules/windows/WindowSettings.h"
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
// start parses it, then read through every setting the modules declare.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto loaded = JsonDefaultsFile::parse(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!loaded.ok)
        return 0;
    UserDefaults store(std::make_unique<LoadedValues>(std::move(loaded)));
    const DockSettings dock(store);
    const WindowSettings windows(store);
    const ScrollSettings scroll(store);
    const AutoQuitSettings autoQuit(store);
    const MonitorSettings monitor(store);
    const ScreenshotSettings shots(store, QStringLiteral("/home/user"));
    for (const BoolSetting* on : {&dock.enabled, &windows.dragSnap, &windows.greenButton, &windows.animation,
                                  &windows.shortcuts, &scroll.enabled, &scroll.smooth, &scroll.reverse,
                                  &scroll.reverseZoom, &autoQuit.enabled, &monitor.enabled, &monitor.showCPU,
                                  &monitor.showRAM, &monitor.showNet, &monitor.showBattery, &shots.enabled})
        (void)(*on)();
    (void)dock.mode();
    (void)scroll.speed();
    (void)scroll.smoothness();
    (void)autoQuit.exclusions();
    (void)monitor.effectiveInterval();
    (void)shots.folder();
    for (const ScreenshotMode::Value mode : ScreenshotMode::allCases)
        (void)shots.key(mode).display();
    return 0;
}
