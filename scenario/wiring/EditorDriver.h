#pragma once

#include "modules/screenshots/editor/OverlayModel.h"
#include "scenario/ModuleLines.h"
#include "scenario/wiring/ScreenshotsWiring.h"

#include <memory>
#include <optional>

class Pasteboard;
class Scheduler;

namespace scenario {

// The screenshot editor in scenarios: each capture opens the real editing model on its screen, and
// the `overlay` lines drive it as the overlay's pointer, keys, bars and text field would. What the
// captures handed over is kept as well.
class EditorDriver final : public ScreenshotEditor {
public:
    // Each editor's screenshots go to `output`.
    explicit EditorDriver(OverlayModel::Output output);
    ~EditorDriver() override;

    void present(const QImage& image, const Screen& screen, const std::vector<Rect>& windows,
                 bool fullScreen) override;
    const RecordingEditor& recorded() const { return recorded_; }

    std::optional<QString> carryOut(const OverlayPointerLine& line);
    std::optional<QString> carryOut(const OverlayToolLine& line);
    std::optional<QString> carryOut(const OverlayColorLine& line);
    std::optional<QString> carryOut(const OverlayWidthLine& line);
    std::optional<QString> carryOut(const OverlayTypeLine& line);
    std::optional<QString> carryOut(const OverlaySubmitLine& line);
    std::optional<QString> carryOut(const OverlayKeyLine& line);
    std::optional<QString> carryOut(const OverlayButtonLine& line);
    std::optional<QString> carryOut(const ExpectEditor& e) const;
    std::optional<QString> carryOut(const ExpectSelection& e) const;
    std::optional<QString> carryOut(const ExpectMarkups& e) const;

private:
    // The open editor's model, or nothing (with the reason as a failure text).
    OverlayModel* openModel() const { return open_ ? model_.get() : nullptr; }
    static QString noEditor();

    OverlayModel::Output output_;
    RecordingEditor recorded_;
    // A closed editor's model stays until the next capture: it may be closing from inside its own call.
    std::unique_ptr<OverlayModel> model_;
    bool open_ = false;
    std::optional<Point> pressedAt_;
};

} // namespace scenario
