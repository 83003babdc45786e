/*
 * Builds text and symbol labels and gives them separate colours for the enabled and disabled
 * states. Text colours are kept in the palette, so Qt switches them by itself. A symbol is a
 * finished pixmap, so its label remembers symbol, size and colour and renders again when its
 * enabled state changes.
 */
#include "ui/Labels.h"

#include "core/Localization.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace {

// A symbol drawn in its colour, and in the disabled form of that colour while the label (or a
// row it sits in) is disabled, rather than the style's generic greying of pixmaps.
class SymbolLabel : public QLabel {
public:
    using QLabel::QLabel;

    void show(const QString& symbol, int size, const QColor& color) {
        symbol_ = symbol;
        size_ = size;
        color_ = color;
        render();
    }

protected:
    void changeEvent(QEvent* event) override {
        // An empty symbol means there is nothing to render yet, for instance before the first
        // show().
        if (event->type() == QEvent::EnabledChange && !symbol_.isEmpty())
            render();
        QLabel::changeEvent(event);
    }

    // Does not call QLabel's painting, which would grey the pixmap of a disabled label.
    void paintEvent(QPaintEvent*) override {
        const QPixmap shown = pixmap();
        if (shown.isNull())
            return;
        QPainter painter(this);
        // Measured in logical units: a pixmap 32 pixels wide at ratio 2 counts as 16, so in a
        // label 20 wide it starts at 2.
        const QSizeF size = shown.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), shown);
    }

private:
    void render() {
        const QColor color = isEnabled() ? color_ : SystemColor::disabled(color_);
        setPixmap(Symbols::pixmap(symbol_, size_, color, devicePixelRatioF()));
    }

    QString symbol_;
    int size_ = 0;
    QColor color_;
};

} // namespace

QLabel* Labels::make(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    setColor(label, color);
    return label;
}

QLabel* Labels::wrapping(const QString& text, const QFont& font, const QColor& color, int maxLines,
                         QWidget* parent) {
    QLabel* label = make(text, font, color, parent);
    label->setWordWrap(true);
    // The limit is one of height, so text beyond it is cut off without an ellipsis. With a line
    // spacing of 16 and two lines it is 33.
    if (maxLines > 0)
        label->setMaximumHeight(QFontMetrics(font).lineSpacing() * maxLines + 1);
    return label;
}

void Labels::setColor(QWidget* label, const QColor& color) {
    // Fixed, so that a label inside a button does not take the button's text colour instead.
    label->setForegroundRole(QPalette::WindowText);
    QPalette palette = label->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Both text roles get the colour, so the result does not depend on which of them a widget
        // paints with.
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
    }
    palette.setColor(QPalette::Disabled, QPalette::WindowText, SystemColor::disabled(color));
    palette.setColor(QPalette::Disabled, QPalette::Text, SystemColor::disabled(color));
    label->setPalette(palette);
}

QLabel* Labels::symbol(const QString& symbol, int size, const QColor& color, QWidget* parent) {
    auto* label = new SymbolLabel(parent);
    setSymbol(label, symbol, size, color);
    return label;
}

void Labels::setSymbol(QLabel* label, const QString& symbol, int size, const QColor& color) {
    // A label not made by symbol() gets a plain pixmap in the given colour, which is not rendered
    // again when the label is disabled.
    if (auto* drawn = dynamic_cast<SymbolLabel*>(label))
        drawn->show(symbol, size, color);
    else
        label->setPixmap(Symbols::pixmap(symbol, size, color, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    label->setProperty("symbol", symbol);
}

QLabel* Labels::takenNote(QWidget* parent) {
    QLabel* note = make(L(u"Занято другой программой"), Fonts::subheadline(), SystemColor::orange(), parent);
    // Hidden explicitly, so that showing the parent does not reveal it.
    note->setVisible(false);
    return note;
}
