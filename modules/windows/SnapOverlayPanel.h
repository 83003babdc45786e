#pragma once

#include "modules/windows/SnapOverlay.h"

#include <memory>

class QPropertyAnimation;
class QWidget;

// The snap preview as a real window: frameless, translucent, always on top, never activating the
// application and transparent to the mouse; a rounded accent-coloured box with a border.
class SnapOverlayPanel final : public SnapOverlayPresenter {
public:
    static constexpr double cornerRadius = 14;
    static constexpr double borderWidth = 2;
    static constexpr double borderOpacity = 0.8;
    static constexpr double fillOpacity = 0.18;

    SnapOverlayPanel();
    ~SnapOverlayPanel() override;

    bool isVisible() const override;
    void fadeIn(const Rect& frame, double duration) override;
    void moveTo(const Rect& frame, double duration) override;
    void hide() override;

    QWidget* window() const;

private:
    class View;
    std::unique_ptr<View> view_;
    QPropertyAnimation* fade_;
    QPropertyAnimation* move_;
};
