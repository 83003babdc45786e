#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// A one-line text. With tabular digits every digit takes the width of the widest, so figures that
// change every second keep their place; proportional text is cut with an ellipsis at the trailing
// end when it is wider than its space.
class TextLine : public QWidget {
    Q_OBJECT
public:
    enum class Digits { tabular, proportional };

    TextLine(const QFont& font, const QColor& color, Digits digits = Digits::tabular,
             Qt::Alignment alignment = Qt::AlignLeft, QWidget* parent = nullptr);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QFont font_;
    QColor color_;
    Digits digits_;
    Qt::Alignment alignment_;
};
