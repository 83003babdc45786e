/*
 * Builds the editor's two floating bars and turns their clicks into calls on the shared
 * OverlayModel. A click goes to the model, and the highlight follows when sync copies the model's
 * tool, colour and width back into the buttons. The constructors call sync once; nothing here
 * listens to the model, so sync has to run again after the model changes. Buttons are stored in
 * the order of the lists they are built from, and sync pairs them with their values by that order.
 */
#include "modules/screenshots/editor/OverlayBars.h"

#include "core/Localization.h"
#include "modules/screenshots/MarkupPalette.h"
#include "modules/screenshots/Shadow.h"
#include "modules/screenshots/editor/OverlayModel.h"
#include "platform/KeyNames.h"
#include "ui/Buttons.h"
#include "ui/Symbols.h"
#include "ui/SystemColors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

// Clicks pass these exact values to the model, so sync can compare them with == although they are
// doubles. The model starts at 4, which selects the middle dot.
constexpr std::array<double, 3> strokeWidths{2, 4, 8};

QColor accent() {
    return SystemColor::blue();
}

// The primary text colour of the dark appearance the editor uses.
QColor primary() {
    return QColor(255, 255, 255, 230);
}

// The length is the height of a vertical line; a horizontal one is 28 points wide. The line is
// created without a parent and gets one when it is added to a bar's layout.
QFrame* divider(Qt::Orientation orientation, int length) {
    auto* line = new QFrame;
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 60);"));
    if (orientation == Qt::Horizontal)
        line->setFixedSize(28, 1);
    else
        line->setFixedSize(1, length);
    return line;
}

QPushButton* barPushButton(QPushButton* button, const QString& symbol, const QColor& color,
                           const QString& tooltip) {
    button->setIcon(Symbols::icon(symbol, color, 14));
    button->setToolTip(tooltip);
    // The bar's fixed 470 points hold the colours, widths and three buttons only with compact
    // buttons: the settings window's 12-point padding would push the last one out.
    button->setStyleSheet(button->styleSheet() + QStringLiteral("QPushButton { padding: 4px 4px; }"));
    // Keys belong to the editor: a focused button would take Return and Space.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

BarButton::BarButton(Look look, QSize size, QWidget* parent)
    : QAbstractButton(parent)
    , look_(look)
    , size_(size) {
    setFixedSize(size);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void BarButton::setSelected(bool selected) {
    // sync calls this for each button it manages, so an unchanged state must not cost a repaint.
    if (selected_ == selected)
        return;
    selected_ = selected;
    update();
}

void BarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so it fades the background and the symbol alike.
    if (!isEnabled())
        painter.setOpacity(0.35);
    const QRectF box = rect();
    const QPointF centre = box.center();
    switch (look_) {
    case Look::symbol: {
        if (selected_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(accent());
            painter.drawRoundedRect(box, 7, 7);
        }
        const int side = 16;
        // Rendered at the screen's pixel ratio to stay sharp. In a 32-point button the centre is
        // 16, so the 16-point icon starts at 8, 8.
        const QPixmap icon =
            Symbols::pixmap(symbol_, side, selected_ ? QColor(Qt::white) : primary(), devicePixelRatioF());
        painter.drawPixmap(QPointF(centre.x() - side / 2.0, centre.y() - side / 2.0), icon);
        break;
    }
    case Look::colorDot: {
        const double r = 8;
        painter.setPen(Qt::NoPen);
        painter.setBrush(dotColor_);
        painter.drawEllipse(centre, r, r);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 89), 1));
        // A 1-point pen centred on radius 7.5 covers 7 to 8, so the outline stays within the dot
        // and the 16-point button does not clip it.
        painter.drawEllipse(centre, r - 0.5, r - 0.5);
        // The selection ring lies outside the button; the bar draws it.
        break;
    }
    case Look::widthDot:
        if (selected_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 51));
            painter.drawRoundedRect(box, 6, 6);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(primary());
        painter.drawEllipse(centre, dotDiameter_ / 2, dotDiameter_ / 2);
        break;
    }
}

BarPanel::BarPanel(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::ArrowCursor);
}

// Renders the shadow on first use and again when the panel's size or the ratio changes; other
// calls return the cached image. The reference is to that cache, so a later call can replace what
// it shows. A 470 by 44 panel at ratio 2 needs (470 + 24) * 2 by (44 + 24) * 2, or 988 by 136
// pixels.
const QImage& BarPanel::shadow(qreal ratio) {
    const QSize pixels = ((QSizeF(size()) + QSizeF(2 * shadowMargin, 2 * shadowMargin)) * ratio).toSize();
    // The ratio is compared too, because a small panel at a high ratio can need as many pixels as
    // a large one at a low ratio.
    if (shadow_.size() == pixels && shadow_.devicePixelRatio() == ratio)
        return shadow_;
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The enclosing block ends this painter before the blur reads the mask.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        // The mask itself has ratio 1, so this scale lets the rectangle below be given in points.
        painter.scale(ratio, ratio);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(shadowMargin, shadowMargin + 2, width(), height()), 11, 11);
    }
    // The blur radius is 6 points; its standard deviation is half of it.
    const QImage blurred = Shadow::blurredAlpha(mask, 3 * ratio);
    shadow_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    shadow_.fill(Qt::transparent);
    {
        QPainter painter(&shadow_);
        painter.setOpacity(0.3);
        painter.drawImage(0, 0, blurred);
    }
    // Set after painting: with the ratio already in place, the painter would scale its coordinates
    // and the blurred pixels would no longer land one to one.
    shadow_.setDevicePixelRatio(ratio);
    return shadow_;
}

void BarPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A dark translucent fill stands in for the blurred material of the dark appearance.
    painter.setBrush(QColor(38, 38, 40, 225));
    // The same corner radius as in the shadow mask, so the shadow follows the panel's outline.
    painter.drawRoundedRect(QRectF(rect()), 11, 11);
}

// Adds one button per tool in the order of MarkupTool::allCases. toolButton indexes tools_ by the
// tool's numeric value, so those values must run from 0 in that same order.
ToolsBar::ToolsBar(OverlayModel& model, QWidget* parent) : BarPanel(parent), model_(model) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // With the 32-point buttons this makes the 34 points per tool that OverlayLayout::toolsSize
    // counts; change them together.
    layout->setSpacing(2);
    for (MarkupTool::Value value : MarkupTool::allCases) {
        const MarkupTool tool(value);
        auto* button = new BarButton(BarButton::Look::symbol, {32, 32}, this);
        button->setSymbol(tool.symbol());
        button->setToolTip(tool.title());
        button->setAccessibleName(tool.title());
        // The tool is captured by value because the loop variable is gone by the time of the
        // click.
        connect(button, &QAbstractButton::clicked, this, [this, tool] { model_.pressTool(tool); });
        layout->addWidget(button, 0, Qt::AlignHCenter);
        tools_.push_back(button);
    }
    layout->addSpacing(1);
    layout->addWidget(divider(Qt::Horizontal, 28), 0, Qt::AlignHCenter);
    layout->addSpacing(1);
    undo_ = new BarButton(BarButton::Look::symbol, {32, 32}, this);
    undo_->setSymbol(QStringLiteral("arrow.uturn.backward"));
    undo_->setToolTip(KeyNames::inText(L(u"Отменить (⌘Z)")));
    connect(undo_, &QAbstractButton::clicked, this, [this] { model_.undo(); });
    layout->addWidget(undo_, 0, Qt::AlignHCenter);
    sync();
}

void ToolsBar::sync() {
    // With no tool chosen the optional is empty and equals none of the tools, so no button stays
    // highlighted.
    for (MarkupTool::Value value : MarkupTool::allCases)
        toolButton(value)->setSelected(model_.tool() == MarkupTool(value));
    // Text being typed counts as well, because undo cancels it before it touches any markup.
    undo_->setEnabled(!model_.markups().empty() || model_.isTyping());
}

ActionsBar::ActionsBar(OverlayModel& model, QWidget* parent) : BarPanel(parent), model_(model) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(8);

    auto* colors = new QHBoxLayout;
    colors->setSpacing(5);
    for (const MarkupPalette::Preset& preset : MarkupPalette::presets()) {
        auto* button = new BarButton(BarButton::Look::colorDot, {16, 16}, this);
        button->setDotColor(preset.color);
        button->setAccessibleName(QString::fromLatin1(preset.name));
        // The colour is copied into the handler, which therefore does not depend on the preset it
        // came from.
        connect(button, &QAbstractButton::clicked, this,
                [this, color = preset.color] { model_.setColor(color); });
        colors->addWidget(button);
        colors_.push_back(button);
    }
    layout->addLayout(colors);
    layout->addWidget(divider(Qt::Vertical, 22));

    auto* widths = new QHBoxLayout;
    widths->setSpacing(2);
    for (double width : strokeWidths) {
        auto* button = new BarButton(BarButton::Look::widthDot, {24, 24}, this);
        // The dots are 4 points larger than the strokes they stand for, so widths 2, 4 and 8 show
        // as 6, 8 and 12 and the thinnest remains visible.
        button->setDotDiameter(4 + width);
        button->setToolTip(L(u"Толщина"));
        connect(button, &QAbstractButton::clicked, this, [this, width] { model_.setWidth(width); });
        widths->addWidget(button);
        widths_.push_back(button);
    }
    layout->addLayout(widths);
    // The flexible space, at least 4 points.
    layout->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    save_ = barPushButton(Buttons::standard(QString(), this), QStringLiteral("square.and.arrow.down"),
                          SystemColor::label(), KeyNames::inText(L(u"Сохранить в папку и скопировать (⌘S)")));
    connect(save_, &QPushButton::clicked, this, [this] { model_.saveAndClose(); });
    copy_ = barPushButton(Buttons::prominent(L(u"Копировать"), this), QStringLiteral("doc.on.doc"), Qt::white,
                          KeyNames::inText(L(u"Скопировать и закрыть (⌘C или ↩)")));
    connect(copy_, &QPushButton::clicked, this, [this] { model_.copyAndClose(); });
    close_ = barPushButton(Buttons::standard(QString(), this), QStringLiteral("xmark"), SystemColor::label(),
                           L(u"Закрыть (Esc)"));
    connect(close_, &QPushButton::clicked, this, [this] { model_.close(); });
    layout->addWidget(save_);
    layout->addWidget(copy_);
    layout->addWidget(close_);
    // Comes last because it walks the finished colour and width lists.
    sync();
}

void ActionsBar::paintEvent(QPaintEvent* event) {
    // The background goes first, or it would cover the ring.
    BarPanel::paintEvent(event);
    // The chosen colour's ring: 2 points wide, 3 points outside the 16-point dot, reaching into the
    // spacing around it, which only the bar can paint.
    for (const BarButton* button : colors_) {
        if (!button->isSelected())
            continue;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(Qt::NoBrush);
        // The ring covers 11 to 13 points from the centre. The dot ends at 8 and the next one
        // begins 5 points further, at 13, so the ring just reaches its neighbour without covering
        // it. The centre is taken from a QRectF because the integer QRect centre would be half a
        // point off.
        painter.drawEllipse(QRectF(button->geometry()).center(), 12, 12);
    }
}

// Marks the buttons whose values equal the model's. A colour or width that is not on offer leaves
// its group with no selection.
void ActionsBar::sync() {
    const auto& presets = MarkupPalette::presets();
    for (size_t i = 0; i < colors_.size(); ++i)
        colors_[i]->setSelected(presets[i].color == model_.color());
    // The ring belongs to the bar, and setSelected repaints just the button, so the bar has to be
    // repainted as well.
    update();
    for (size_t i = 0; i < widths_.size(); ++i)
        widths_[i]->setSelected(strokeWidths[i] == model_.width());
}
