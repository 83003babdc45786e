#pragma once

#include "ui/TextLine.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QVariantAnimation;

// A filled circle of 7 × 7 in the colour, then the text in the caption font, secondary style.
class Legend : public QWidget {
    Q_OBJECT
public:
    Legend(const QColor& color, const QString& text = QString(), QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    QWidget* dot() const { return dot_; }

private:
    QWidget* dot_;
    QLabel* label_;
};

// A capsule track with a capsule fill of the fraction (at least a 4-point stub), 8 points high;
// changes of the fraction ease out over 0.3 s.
class BarView : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 8;
    static constexpr int animationMilliseconds = 300;

    explicit BarView(const QColor& color, QWidget* parent = nullptr);
    void setFraction(double fraction);
    void setColor(const QColor& color);
    // Where the fill is heading, and where it is drawn now.
    double fraction() const { return fraction_; }
    double shownFraction() const { return shown_; }
    const QColor& color() const { return color_; }
    QSize sizeHint() const override { return {100, barHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    double fraction_ = 0;
    double shown_ = 0;
    bool placed_ = false;
    QVariantAnimation* animation_;
};

// A filled line graph of values over a tinted rounded background.
class Sparkline : public QWidget {
    Q_OBJECT
public:
    Sparkline(const QColor& color, std::optional<double> maxValue, int height, QWidget* parent = nullptr);
    void setValues(const QList<double>& values);
    const QList<double>& values() const { return values_; }
    QSize sizeHint() const override { return {100, height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    std::optional<double> maxValue_;
    QList<double> values_;
};

// A titled block: a header row (tinted symbol, title, value at the trailing edge) above content.
class MetricBlock : public QWidget {
    Q_OBJECT
public:
    MetricBlock(const QString& icon, const QString& title, const QColor& color, QWidget* content,
                QWidget* parent = nullptr);
    void setTitle(const QString& title);
    QString title() const;
    void setValue(const QString& value);
    QString value() const;
    void setIcon(const QString& icon, const QColor& color);
    QString icon() const { return icon_; }
    QWidget* content() const { return content_; }

private:
    QLabel* symbol_;
    QLabel* title_;
    TextLine* value_;
    QWidget* content_;
    QString icon_;
};
