#pragma once

#include "modules/screenshots/Markup.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <span>
#include <vector>

class ActionsBar;
class OverlayModel;
class ToolsBar;

// The editor's single-line text field: Return submits the text and goes no further.
class OverlayTextField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The editor's view over one screen: the frozen image, the dimming outside the selection, the
// window highlight, the markups, the selection frame with its handles and size label, the hint,
// the two bars and the text field. It shows the model and forwards pointer input to it. What does
// not change between frames (the image at the view's resolution, dimmed and not) is cached.
class OverlayView : public QWidget {
    Q_OBJECT
public:
    explicit OverlayView(OverlayModel& model, QWidget* parent = nullptr);
    ~OverlayView() override;

    OverlayModel& model() const { return model_; }
    ToolsBar* toolsBar() const { return tools_; }
    ActionsBar* actionsBar() const { return actions_; }
    OverlayTextField* textField() const { return textField_; }
    // Moves the keyboard focus to the text field while text is being typed.
    void focusTextField();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    void syncTextField();
    void updateCursor(Point location);
    void ensureCache(qreal ratio);
    // Puts the clear, marked-up image into `hole` (device pixels) of the frame, and the dimmed one
    // back where the previous hole was.
    void updateFrame(const QRect& hole);
    void drawMarkups(QPainter& painter, std::span<const Markup> items);
    void paintLiveMarkups(QPainter& painter);
    void paintFrame(QPainter& painter, const Rect& selection);
    void paintSizeLabel(QPainter& painter, const Rect& selection);
    void paintHint(QPainter& painter);

    OverlayModel& model_;
    ToolsBar* tools_;
    ActionsBar* actions_;
    OverlayTextField* textField_;
    std::optional<Point> pressedAt_;
    // At the device's resolution: the image, the image dimmed, the image with the committed
    // markups (those of `composedIds_`, in order), and the frame shown: dimmed, with `frameHole_`
    // taken from the composed image of generation `frameGeneration_`.
    QImage image_;
    QImage dimmed_;
    QImage composed_;
    std::vector<QUuid> composedIds_;
    quint64 composedGeneration_ = 0;
    QImage frame_;
    QRect frameHole_;
    quint64 frameGeneration_ = 0;
};
