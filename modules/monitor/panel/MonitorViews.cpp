/*
 * Provides the small widgets that the monitor's figures are drawn with. Their setters store a
 * value and ask for a repaint, and the paint methods draw from that stored state, leaving the
 * scaling of bars and graphs to MonitorDisplay. BarView adds a step in between: a new fraction
 * starts an animation, and its ticks move the value that is painted. MetricBlock paints nothing
 * itself but sets a header above whichever content widget it is given.
 */
#include "modules/monitor/panel/MonitorViews.h"

#include "modules/monitor/MonitorDisplay.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/SystemColors.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr int legendDot = 7;
// Wider than the symbol, and fixed, so that titles start at the same place whatever the icon.
constexpr int symbolFrame = 18;
constexpr int symbolSize = 15;

// A filled circle: drawn, since a style-sheet radius is not painted on a plain widget.
class Dot : public QWidget {
public:
    explicit Dot(const QColor& color) : color_(color) { setFixedSize(legendDot, legendDot); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor color_;
};

// The platform's ease-out timing curve.
QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The second control point is level with the end, so the curve arrives flat. It is fast at
    // first: about 34% of the time brings it half of the way.
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace

Legend::Legend(const QColor& color, const QString& text, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Created without a parent; adding it to the row makes the legend its owner.
    dot_ = new Dot(color);
    row->addWidget(dot_, 0, Qt::AlignVCenter);
    label_ = Labels::make(text, Fonts::caption(), SystemColor::secondaryLabel());
    row->addWidget(label_, 0, Qt::AlignVCenter);
}

void Legend::setText(const QString& text) {
    label_->setText(text);
}

QString Legend::text() const {
    return label_->text();
}

BarView::BarView(const QColor& color, QWidget* parent)
    : QWidget(parent)
    , color_(color)
    , animation_(new QVariantAnimation(this)) {
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    animation_->setDuration(animationMilliseconds);
    animation_->setEasingCurve(easeOut());
    // shown_ is the value paintEvent() uses, so each tick of the animation moves the bar by
    // changing it.
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown_ = value.toDouble();
        update();
    });
}

// Compares with the target, not with what is drawn, so repeating a value during an animation does
// not restart it. For example, a first 0.2 is drawn at once and a following 0.6 is animated; if
// 0.3 arrives when the bar has reached 0.5, it turns back from 0.5 without a jump.
void BarView::setFraction(double fraction) {
    if (placed_ && fraction == fraction_)
        return;
    fraction_ = fraction;
    // The first value is where the bar starts; later ones animate from where it is drawn.
    if (!placed_) {
        placed_ = true;
        shown_ = fraction;
        update();
        return;
    }
    // Stopped first, so that the new end points are not applied to a run still in progress, which
    // would move shown_.
    animation_->stop();
    animation_->setStartValue(shown_);
    animation_->setEndValue(fraction);
    animation_->start();
}

void BarView::setColor(const QColor& color) {
    color_ = color;
    update();
}

void BarView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double w = width();
    const double h = barHeight;
    const double radius = h / 2;
    painter.setBrush(SystemColor::withOpacity(SystemColor::secondaryLabel(), 0.15));
    painter.drawRoundedRect(QRectF(0, 0, w, h), radius, radius);
    // Keeps the fill within the track: a returned width of 4 in a bar 3 points wide is cut to 3.
    const double fill = std::min(w, MonitorDisplay::barFillWidth(w, shown_));
    painter.setBrush(SystemColor::gradient(color_, QPointF(0, 0), QPointF(0, h)));
    painter.drawRoundedRect(QRectF(0, 0, fill, h), radius, radius);
}

Sparkline::Sparkline(const QColor& color, std::optional<double> maxValue, int height, QWidget* parent)
    : QWidget(parent)
    , color_(color)
    , maxValue_(maxValue) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Sparkline::setValues(const QList<double>& values) {
    values_ = values;
    update();
}

void Sparkline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColor::withOpacity(color_, 0.06));
    painter.drawRoundedRect(QRectF(0, 0, w, h), 6, 6);

    // maxValue_ is handed over as it is, empty or not; the scaling to the widget's size happens in
    // this call.
    const std::vector<Point> points = MonitorDisplay::sparklinePoints(values_, maxValue_, w, h);
    // Fewer than two points make no line, so only the tinted background is seen.
    if (points.size() < 2)
        return;
    QPainterPath line;
    line.moveTo(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i)
        line.lineTo(points[i].x, points[i].y);
    // A copy of the line is taken down to the bottom edge and closed. The line itself stays open,
    // so that the stroke does not run along the sides and the bottom.
    QPainterPath area = line;
    area.lineTo(points.back().x, h);
    area.lineTo(points.front().x, h);
    area.closeSubpath();
    // The gradient spans the widget's height, not the graph's, so a given height has the same tint
    // whatever the values.
    QLinearGradient fill(QPointF(0, 0), QPointF(0, h));
    fill.setColorAt(0, SystemColor::withOpacity(color_, 0.35));
    fill.setColorAt(1, SystemColor::withOpacity(color_, 0.02));
    painter.setBrush(fill);
    painter.drawPath(area);
    // With the brush still set, drawing the open line would fill it a second time.
    painter.setBrush(Qt::NoBrush);
    QPen pen(color_, 1.5);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawPath(line);
}

// The content may be null, which leaves a block of just the header. Otherwise adding it to the
// column makes the block its parent.
MetricBlock::MetricBlock(const QString& icon, const QString& title, const QColor& color, QWidget* content,
                         QWidget* parent)
    : QWidget(parent)
    , content_(content) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    symbol_ = new QLabel;
    symbol_->setFixedWidth(symbolFrame);
    symbol_->setAlignment(Qt::AlignCenter);
    // Needs symbol_ to exist already, since it draws into that label.
    setIcon(icon, color);
    header->addWidget(symbol_);
    title_ = Labels::make(title, Fonts::headline());
    header->addWidget(title_);
    header->addStretch(1);
    // Tabular digits share one width, so the value does not shift as its figures change.
    value_ = new TextLine(Fonts::callout(), SystemColor::secondaryLabel(), TextLine::Digits::tabular,
                          Qt::AlignRight);
    header->addWidget(value_);
    column->addLayout(header);
    if (content_)
        column->addWidget(content_);
}

void MetricBlock::setTitle(const QString& title) {
    title_->setText(title);
}

QString MetricBlock::title() const {
    return title_->text();
}

void MetricBlock::setValue(const QString& value) {
    value_->setText(value);
}

QString MetricBlock::value() const {
    return value_->text();
}

void MetricBlock::setIcon(const QString& icon, const QColor& color) {
    icon_ = icon;
    Labels::setSymbol(symbol_, icon, symbolSize, color);
    // Set after the symbol, so the label ends up 18 by 15 and a change of icon does not move the
    // header.
    symbol_->setFixedSize(symbolFrame, symbolSize);
}
