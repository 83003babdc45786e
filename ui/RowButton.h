#pragma once

#include <QAbstractButton>

// A borderless button whose whole rectangle is clickable and which holds other widgets as its
// label (lay them out on it). When selected or pressed it shows a rounded highlight behind them.
class RowButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RowButton(QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    bool selected_ = false;
};
