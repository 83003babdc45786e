#pragma once

#include <QPointer>
#include <QWidget>

class OverlayModel;
class OverlayView;

// The borderless window of the editor, covering one screen above everything. It maps the editor's
// keys to model commands and leaves every other key to the default handling; without a model
// every key goes there.
class OverlayWindow : public QWidget {
    Q_OBJECT
public:
    explicit OverlayWindow(OverlayModel& model);

    OverlayModel* model() const { return model_; }
    OverlayView* view() const { return view_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<OverlayModel> model_;
    OverlayView* view_;
};
