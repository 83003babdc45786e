/*
 * Stacks an optional header, a painted box and an optional footer in one vertical layout. Rows go
 * into the box's own layout, and addLabeledRow() builds its content and then passes through
 * addRow(), so margins and dividers are decided in one place.
 */
#include "ui/FormSection.h"

#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The white rounded box behind a section's rows.
class SectionBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(SystemColor::separator(), 1));
        painter.setBrush(SystemColor::sectionBackground());
        // A 1 pixel pen is centred on its path, so the half pixel inset puts the stroke on whole
        // pixels and inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// The line between two rows, inset from the box's edges.
class Hairline : public QWidget {
public:
    explicit Hairline(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The inset equals the rows' side margin: in a box 400 wide the line runs from 12 to 388.
        painter.fillRect(rect().adjusted(12, 0, -12, 0), SystemColor::separator());
    }
};

} // namespace

FormSection::FormSection(const QString& header, QWidget* parent)
    : QWidget(parent)
    , box_(new SectionBox(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // With no header the label is never created and header() stays null.
    if (!header.isEmpty()) {
        header_ = Labels::make(header, Fonts::headline(), SystemColor::label(), this);
        header_->setContentsMargins(10, 0, 0, 0);
        layout->addWidget(header_);
    }
    rows_ = new QVBoxLayout(box_);
    rows_->setContentsMargins(0, 2, 0, 2);
    rows_->setSpacing(0);
    layout->addWidget(box_);
}

// Takes `content` over as a child of the new row. The first row is returned as it is; a later one
// is returned inside a frame that also holds its divider, so callers should hide the returned
// widget and not `content`.
QWidget* FormSection::addRow(QWidget* content) {
    auto* row = new QWidget(box_);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(0);
    layout->addWidget(content);
    if (rows_->count() > 0) {
        // The hairline belongs to the row below it, so hiding a row hides its divider too.
        auto* framed = new QWidget(box_);
        auto* stack = new QVBoxLayout(framed);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        stack->addWidget(new Hairline(framed));
        row->setParent(framed);
        stack->addWidget(row);
        rows_->addWidget(framed);
        return framed;
    }
    rows_->addWidget(row);
    return row;
}

// The label is made on first use and lands below the box because it is appended last. Later calls
// change its text, so a pointer returned earlier stays valid.
QLabel* FormSection::setFooter(const QString& text) {
    if (!footer_) {
        footer_ = Labels::wrapping(text, Fonts::caption(), SystemColor::secondaryLabel(), 0, this);
        footer_->setContentsMargins(10, 0, 10, 0);
        layout()->addWidget(footer_);
    } else {
        footer_->setText(text);
    }
    return footer_;
}

QWidget* FormSection::addLabeledRow(const QString& label, QWidget* trailing) {
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    QLabel* text = Labels::wrapping(label, Fonts::body(), SystemColor::label(), 0, content);
    // The label takes the spare width and wraps there, while the trailing widget gets no stretch.
    layout->addWidget(text, 1);
    layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return addRow(content);
}
