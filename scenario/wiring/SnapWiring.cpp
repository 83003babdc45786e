/*
 * Runs the real window snap module inside scenarios with an overlay panel that records instead of
 * drawing. The module gets a factory for that panel, and the wiring keeps a plain pointer to what
 * the factory made, so an expectation can compare the recorded frame and counts with the expected
 * ones.
 */
#include "scenario/wiring/SnapWiring.h"

#include "modules/windows/WindowSnapModule.h"
#include "scenario/Expectations.h"
#include "scenario/wiring/ModuleWiring.h"

namespace scenario {

namespace {

QString frameText(const std::optional<Rect>& frame) {
    if (!frame)
        return QStringLiteral("hidden");
    return QStringList{numberText(frame->x), numberText(frame->y), numberText(frame->width),
                       numberText(frame->height)}
        .join(u' ');
}

bool sameFrame(const Rect& a, const Rect& b) {
    // The extra 1e-9 absorbs floating-point rounding, so a difference of exactly the tolerance
    // still counts as equal.
    const auto near = [](double x, double y) { return std::abs(x - y) <= tolerance + 1e-9; };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height);
}

// A count left out of the expectation is not checked, so it gives no mismatch whatever was found.
std::optional<QString> countMismatch(const char* what, const std::optional<int>& expected, int found) {
    if (!expected || *expected == found)
        return std::nullopt;
    return QStringLiteral("expected the overlay %1 %2 times, found %3")
        .arg(QLatin1String(what))
        .arg(*expected)
        .arg(found);
}

class SnapWiring final : public WiredModule {
public:
    explicit SnapWiring(const Platform& platform)
        : module_(platform, [this] {
            auto panel = std::make_unique<RecordingOverlayPanel>();
            panel_ = panel.get();
            return panel;
        }) {}

    void start() override { module_.start(); }

    std::optional<QString> perform(const ModuleLine& line, World& world) override {
        if (const auto* e = std::get_if<ExpectSnapOverlay>(&line.payload))
            return check(*e);
        return WiredModule::perform(line, world);
    }

private:
    std::optional<QString> check(const ExpectSnapOverlay& e) const {
        // Before the factory has run there is no panel, which reads as a hidden overlay shown and
        // moved 0 times.
        const std::optional<Rect> found = panel_ ? panel_->frame() : std::nullopt;
        const bool same = e.frame ? found && sameFrame(*found, *e.frame) : !found;
        if (!same)
            return QStringLiteral("expected overlay %1, found %2").arg(frameText(e.frame), frameText(found));
        if (auto mismatch = countMismatch("shown", e.shown, panel_ ? panel_->fadeIns() : 0))
            return mismatch;
        return countMismatch("moved", e.moved, panel_ ? panel_->moves() : 0);
    }

    // Created with the module's overlay panel on its first use; owned by the module.
    RecordingOverlayPanel* panel_ = nullptr;
    // Must stay declared after panel_: members are initialised in order, so panel_ is already null
    // before the module receives the factory that assigns it.
    WindowSnapModule module_;
};

} // namespace

ModuleEntry snapEntry() {
    return startedEntry<SnapWiring>(QStringLiteral("snap"));
}

} // namespace scenario
