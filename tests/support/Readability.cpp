/*
 * Measures whether the text in a widget tree can be read, by rendering the tree to an image and
 * comparing the colours found where each widget draws its text. The most common colour there is
 * taken as the background, and the strongest contrast against it must reach a minimum that depends
 * on whether the widget is dimmed. The helpers at the end repeat such a check under a light and a
 * dark palette and turn the findings into text, which is empty when there are none.
 */
#include "tests/support/Readability.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <cmath>
#include <optional>

namespace {

// Image pixels per point, so thin strokes have a better chance of showing their full colour.
constexpr int scale = 2;

// Relative luminance as WCAG defines it: each channel is made linear, then weighted by how bright
// it looks. Black gives 0 and white gives 1.
double luminance(QRgb pixel) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

// The WCAG ratio, the same in either order: 1 for equal colours, 1.05 / 0.05 = 21 for black and
// white.
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The part of a text widget where its text is drawn (no indicator, frame or arrow), in its own
// coordinates; empty when the widget shows no text.
QRect textArea(QWidget* widget, QString& text) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        text = label->text();
        return text.isEmpty() ? QRect() : label->contentsRect();
    }
    // Radio buttons and check boxes are QAbstractButtons too, so they must be tried before the
    // general case, which would include their indicator.
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        text = radio->text();
        QStyleOptionButton option;
        option.initFrom(radio);
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        text = check->text();
        QStyleOptionButton option;
        option.initFrom(check);
        return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        text = button->text();
        // Inside the frame and its padding.
        return text.isEmpty() ? QRect() : button->rect().adjusted(6, 4, -6, -4);
    }
    if (auto* picker = qobject_cast<QComboBox*>(widget)) {
        text = picker->currentText();
        QStyleOptionComboBox option;
        option.initFrom(picker);
        return text.isEmpty() ? QRect()
                              : picker->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                QStyle::SC_ComboBoxEditField, picker);
    }
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        text = field->text();
        return text.isEmpty() ? QRect() : field->rect().adjusted(4, 3, -4, -3);
    }
    // Matched by class name, so the type need not be known here; the text comes from the tool tip.
    if (widget->inherits("TextLine")) {
        text = widget->toolTip();
        return widget->rect();
    }
    // An empty area makes the caller skip the widget.
    return {};
}

// Disabled, or inside a row drawn at reduced opacity.
bool dimmed(const QWidget* widget, const QWidget* root) {
    if (!widget->isEnabled())
        return true;
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(at->graphicsEffect());
        if (effect != nullptr && effect->opacity() < 1)
            return true;
        // Checked after the effect, so an effect on the root itself counts but nothing above it
        // does.
        if (at == root)
            break;
    }
    return false;
}

} // namespace

std::vector<Readability::Fault> Readability::faults(QWidget* root) {
    QImage image(root->size() * scale, QImage::Format_ARGB32_Premultiplied);
    // Lets the widgets paint in points while the image holds twice as many pixels each way.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    root->render(&image);
    const QRect bounds(QPoint(0, 0), image.size());

    std::vector<Fault> found;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // Asks about visibility relative to the root, so the root itself need not be on screen.
        if (!widget->isVisibleTo(root))
            continue;
        QString text;
        const QRect area = textArea(widget, text);
        if (area.isEmpty())
            continue;
        // From widget to root coordinates, then to pixels: an area at (10, 5) of 40 × 12 becomes
        // (20, 10) of 80 × 24. Clipping keeps the pixel reads below inside the image.
        const QRect pixels =
            QRect(widget->mapTo(root, area.topLeft()) * scale, area.size() * scale).intersected(bounds);
        if (pixels.isEmpty())
            continue;
        QHash<QRgb, int> counts;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                ++counts[image.pixel(x, y)];
        // Glyphs cover less of the area than what lies behind them, so the most frequent colour is
        // the ground.
        QRgb ground = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                ground = it.key();
            }
        // Smoothed glyph edges blend into the ground, so only the strongest contrast speaks for
        // the text colour. An area of one colour stays at 1, which also catches text that is
        // invisible.
        double strongest = 1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            strongest = std::max(strongest, contrast(ground, it.key()));
        const double minimum = dimmed(widget, root) ? disabledMinimum : enabledMinimum;
        if (strongest < minimum)
            found.push_back({QString::fromLatin1(widget->metaObject()->className()), text, strongest});
    }
    return found;
}

QColor Readability::textColour(const QWidget* widget) {
    // An enabled widget gets the active colour even when its window is not the active one.
    return widget->palette().color(widget->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   widget->foregroundRole());
}

QString Readability::describe(const std::vector<Fault>& faults) {
    QString result;
    for (const Fault& fault : faults)
        result += QStringLiteral("%1 \"%2\": contrast %3\n")
                      .arg(fault.widget, fault.text)
                      .arg(fault.contrast, 0, 'f', 2);
    return result;
}

QString Readability::inBothAppearances(const std::function<std::vector<Fault>()>& check) {
    QString result;
    for (const bool dark : {false, true}) {
        // Filled only on the second pass and destroyed at the end of it, which puts the light
        // palette back even if the check throws.
        std::optional<DarkDesktop> desktop;
        if (dark)
            desktop.emplace();
        const std::vector<Fault> found = check();
        if (!found.empty())
            result += (dark ? QStringLiteral("dark:\n") : QStringLiteral("light:\n")) + describe(found);
    }
    return result;
}

QString Readability::shownInBothAppearances(const std::function<std::unique_ptr<QWidget>()>& make,
                                            const QSize& size) {
    return inBothAppearances([&] {
        // Made anew on each pass, so a view that reads the palette while it is built gets the
        // current one.
        const std::unique_ptr<QWidget> view = make();
        view->resize(size);
        view->show();
        return faults(view.get());
    });
}

// The palette is saved before the body replaces it, for the destructor to restore.
Readability::DarkDesktop::DarkDesktop() : previous_(QApplication::palette()) {
    QPalette dark(QColor(74, 73, 71), QColor(48, 47, 46));
    // The disabled group is left out, so that its dimmer text below is not overwritten with white.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::WindowText, Qt::white);
        dark.setColor(group, QPalette::Text, Qt::white);
        dark.setColor(group, QPalette::ButtonText, Qt::white);
        dark.setColor(group, QPalette::Base, QColor(34, 32, 32));
    }
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    QApplication::setPalette(dark);
}

Readability::DarkDesktop::~DarkDesktop() {
    QApplication::setPalette(previous_);
}
