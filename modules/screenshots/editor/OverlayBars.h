#pragma once

#include "modules/screenshots/MarkupTool.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

class OverlayModel;
class QPushButton;

// A flat button of the editor's bars showing a symbol, or a colour dot, or a width dot, with an
// optional highlighted background when it stands for the current choice.
class BarButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { symbol, colorDot, widthDot };

    BarButton(Look look, QSize size, QWidget* parent = nullptr);
    void setSymbol(const QString& symbol) { symbol_ = symbol; }
    void setDotColor(const QColor& color) { dotColor_ = color; }
    void setDotDiameter(double diameter) { dotDiameter_ = diameter; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QSize size_;
    QString symbol_;
    QColor dotColor_;
    double dotDiameter_ = 0;
    bool selected_ = false;
};

// The translucent rounded background and shadow both bars share.
class BarPanel : public QWidget {
    Q_OBJECT
public:
    explicit BarPanel(QWidget* parent = nullptr);

    // The panel's soft shadow (black at 0.3, blur radius 6, 2 points down) at `ratio` device pixels
    // per point, reaching `shadowMargin` points beyond the panel on every side. The parent draws it:
    // a child cannot paint outside its bounds, and a graphics effect re-blurs it on every frame.
    static constexpr int shadowMargin = 12;
    const QImage& shadow(qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage shadow_;
};

// The vertical bar of tool buttons and the undo button, right of the selection.
class ToolsBar : public BarPanel {
    Q_OBJECT
public:
    ToolsBar(OverlayModel& model, QWidget* parent = nullptr);
    // Shows the model's tool and whether undo has anything to do.
    void sync();
    BarButton* toolButton(MarkupTool tool) const { return tools_[size_t(tool.value())]; }
    BarButton* undoButton() const { return undo_; }

private:
    OverlayModel& model_;
    std::vector<BarButton*> tools_;
    BarButton* undo_;
};

// The horizontal bar of colours, widths and the save, copy and close buttons, below the selection.
class ActionsBar : public BarPanel {
    Q_OBJECT
public:
    ActionsBar(OverlayModel& model, QWidget* parent = nullptr);
    // Shows the model's colour and width.
    void sync();
    const std::vector<BarButton*>& colorButtons() const { return colors_; }
    const std::vector<BarButton*>& widthButtons() const { return widths_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* closeButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OverlayModel& model_;
    std::vector<BarButton*> colors_;
    std::vector<BarButton*> widths_;
    QPushButton* save_;
    QPushButton* copy_;
    QPushButton* close_;
};
