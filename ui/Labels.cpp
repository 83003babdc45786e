#include "ui/Labels.h"

#include "ui/Symbols.h"

#include <QFontMetrics>
#include <QLabel>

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
    if (maxLines > 0)
        label->setMaximumHeight(QFontMetrics(font).lineSpacing() * maxLines + 1);
    return label;
}

void Labels::setColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

QLabel* Labels::symbol(const QString& symbol, int size, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    setSymbol(label, symbol, size, color);
    return label;
}

void Labels::setSymbol(QLabel* label, const QString& symbol, int size, const QColor& color) {
    label->setPixmap(Symbols::pixmap(symbol, size, color, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    label->setProperty("symbol", symbol);
}
