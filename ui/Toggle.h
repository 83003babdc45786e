#pragma once

#include <QAbstractButton>

// A switch-style toggle: a rounded track that fills with the accent colour when on, and a
// white knob. It has no visible label; give it an accessible name instead.
class Toggle : public QAbstractButton {
    Q_OBJECT
public:
    enum class ControlSize { regular, small };

    explicit Toggle(ControlSize size = ControlSize::regular, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    ControlSize size_;
};
