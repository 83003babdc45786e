/*
 * Paints the screenshot editor over one screen and passes mouse input to the model as drags and
 * hovers. A change in the model runs sync(), which places the bars and the text field and asks for
 * a repaint. paintEvent() then works in two stages. ensureCache() brings the scaled, dimmed and
 * marked-up images up to date, and updateFrame() copies the selection's pixels into the ready
 * frame. The two are linked by a generation counter, so they must run in that order. Whatever
 * changes often, such as the highlight, the markup in progress and the handles, is drawn over the
 * frame.
 */
#include "modules/screenshots/editor/OverlayView.h"

#include "core/Localization.h"
#include "modules/screenshots/MarkupRenderer.h"
#include "modules/screenshots/editor/OverlayBars.h"
#include "modules/screenshots/editor/OverlayLayout.h"
#include "modules/screenshots/editor/OverlayModel.h"
#include "ui/Fonts.h"
#include "ui/SystemColors.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cstring>
#include <functional>
#include <span>

namespace {

constexpr double dimming = 0.45;
constexpr double handleSide = 8;
constexpr double dashOn = 5;
constexpr double dashOff = 3;

QPointF toQt(Point p) {
    return {p.x, p.y};
}

QRectF toQt(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

Point fromQt(QPointF p) {
    return {p.x(), p.y()};
}

QColor accent() {
    return SystemColor::blue();
}

// A text on a rounded plate, with the plate's top-left corner at `origin`.
void paintPlate(QPainter& painter, QPointF origin, const QString& text, const QFont& font, QSizeF padding,
                const QColor& plate, double radius) {
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * padding.width(),
                      metrics.height() + 2 * padding.height());
    const QRectF box(origin, size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(plate);
    // The radius is capped at half the height, so a large value such as the hint's 1000 gives
    // fully round ends.
    painter.drawRoundedRect(box, std::min(radius, size.height() / 2), std::min(radius, size.height() / 2));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

// The base class goes first because it emits returnPressed, which commits the text. Accepting
// afterwards overrides whatever the base class left on the event, so it does not travel on to the
// parents.
void OverlayTextField::keyPressEvent(QKeyEvent* event) {
    QLineEdit::keyPressEvent(event);
    // The field submits on Return; the editor's own Return (copy and close) must not follow.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

OverlayView::OverlayView(OverlayModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , tools_(new ToolsBar(model, this))
    , actions_(new ActionsBar(model, this))
    , textField_(new OverlayTextField(this)) {
    // Without tracking, moves arrive only while a button is held, and neither the window highlight
    // nor the cursor would follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent() covers the whole view with the frame, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    tools_->adjustSize();
    actions_->setFixedSize(int(OverlayLayout::actionsSize.width), int(OverlayLayout::actionsSize.height));

    textField_->setPlaceholderText(L(u"Текст"));
    textField_->setFrame(false);
    textField_->hide();
    // textEdited fires only for the user's edits, so the setText() in syncTextField() does not
    // come back to the model as a new draft.
    connect(textField_, &QLineEdit::textEdited, &model_, &OverlayModel::setTextDraft);
    connect(textField_, &QLineEdit::returnPressed, &model_, &OverlayModel::commitText);
    connect(&model_, &OverlayModel::changed, this, &OverlayView::sync);
    // The model may already hold a selection, which no signal will announce.
    sync();
}

OverlayView::~OverlayView() = default;

void OverlayView::focusTextField() {
    if (model_.isTyping())
        textField_->setFocus(Qt::OtherFocusReason);
}

// Runs on every change of the model and on every resize, since the positions of the bars depend on
// both the selection and the view's size.
void OverlayView::sync() {
    const std::optional<Rect>& selection = model_.selection();
    const Size viewSize{double(width()), double(height())};
    tools_->setVisible(selection.has_value());
    actions_->setVisible(selection.has_value());
    if (selection) {
        tools_->move(toQt(OverlayLayout::toolsBarOrigin(*selection, viewSize)).toPoint());
        actions_->move(toQt(OverlayLayout::actionsBarOrigin(*selection, viewSize)).toPoint());
    }
    tools_->sync();
    actions_->sync();
    syncTextField();
    update();
}

void OverlayView::syncTextField() {
    const std::optional<Point>& anchor = model_.textPoint();
    if (!anchor) {
        // The focus returns to the view before the field is hidden. Otherwise Qt would choose the
        // next focus widget itself.
        if (textField_->hasFocus())
            setFocus(Qt::OtherFocusReason);
        textField_->hide();
        return;
    }
    QFont font = Fonts::system(12, QFont::Bold);
    // The pixel size replaces the 12 points above, so the field follows the size the renderer
    // gives for the current stroke width.
    font.setPixelSize(int(MarkupRenderer::textFontSize(model_.width())));
    textField_->setFont(font);
    // The border of 1 and the padding of 2 add up to the 3 by which the field is shifted from the
    // anchor below.
    const QString style = QStringLiteral("QLineEdit { color: %1; background: rgba(0, 0, 0, 64); "
                                         "border: 1px dashed rgba(255, 255, 255, 204); border-radius: 4px; "
                                         "padding: 2px; }")
                              .arg(model_.color().name(QColor::HexArgb));
    // Setting a style sheet restyles the field: only when the colour changed.
    if (textField_->styleSheet() != style)
        textField_->setStyleSheet(style);
    // setText() moves the caret to the end and clears the undo history, so it must not run when
    // the field already shows the draft.
    if (textField_->text() != model_.textDraft())
        textField_->setText(model_.textDraft());
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(textField_->text()) + 16;
    // The field grows with its text but never gets narrower than 140: a text 200 wide gives 216, a
    // text 50 wide gives 140.
    textField_->resize(std::max(140, textWidth), metrics.height() + 8);
    // The typed text starts where the committed text will be drawn.
    textField_->move(QPointF(anchor->x - 3, anchor->y - 3).toPoint());
    textField_->show();
}

// Rebuilds only what is out of date: all the images when the pixel size changes, the composed one
// when markups were removed or replaced, and just the new markups when some were appended.
void OverlayView::ensureCache(qreal ratio) {
    // A view of 1440 × 900 points at ratio 2 needs 2880 × 1800 pixels.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // Only the size is compared, so the cache relies on the model keeping the same image.
    if (image_.size() != pixels) {
        // All the cached images share this size and this format of four bytes per pixel. The row
        // copies in updateFrame() depend on both.
        image_ = model_.image()
                     .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        dimmed_ = image_.copy();
        QPainter painter(&dimmed_);
        // The alpha is 0.45 × 255 + 0.5 = 115.25, cut to 115.
        painter.fillRect(dimmed_.rect(), QColor(0, 0, 0, int(dimming * 255 + 0.5)));
        // A null image forces the rebuild below, which raises the generation and so makes
        // updateFrame() fill the hole of the new frame again.
        composed_ = QImage();
        composedIds_.clear();
        frame_ = dimmed_.copy();
        frameHole_ = QRect();
    }
    // The committed markups are drawn once onto a copy of the image; a new one is added on top.
    const std::vector<Markup>& markups = model_.markups();
    // With a and b drawn, a list of a, b, c extends them and only c is drawn; a list of just a
    // does not, and the image is rebuilt. The size check comes first because std::equal reads as
    // many markups as there are drawn ids. Only ids are compared, so a committed markup must not
    // change under its id.
    const bool extends = composedIds_.size() <= markups.size() &&
                         std::equal(composedIds_.begin(), composedIds_.end(), markups.begin(),
                                    [](const QUuid& id, const Markup& m) { return id == m.id; });
    if (composed_.isNull() || !extends) {
        composed_ = image_.copy();
        composedIds_.clear();
        // Counted here as well, because removing the last markup leaves nothing to add and returns
        // just below.
        ++composedGeneration_;
    }
    if (composedIds_.size() == markups.size())
        return;
    QPainter painter(&composed_);
    // Markups are in pixels of the original image. With an image scale of 2, a ratio of 2 draws
    // them unscaled and a ratio of 1 at half size.
    painter.scale(ratio / model_.scale(), ratio / model_.scale());
    const std::span<const Markup> added(markups.begin() + std::ptrdiff_t(composedIds_.size()), markups.end());
    drawMarkups(painter, added);
    for (const Markup& m : added)
        composedIds_.push_back(m.id);
    ++composedGeneration_;
}

void OverlayView::updateFrame(const QRect& hole) {
    if (hole == frameHole_ && frameGeneration_ == composedGeneration_)
        return;
    // Only the old and the new hole change: the rest of the frame stays dimmed.
    const auto copyRows = [this](const QImage& from, const QRect& part) {
        // QRect's bottom is inclusive, hence the <= in the loop. An empty hole has its bottom
        // above its top and copies nothing.
        const qsizetype bytes = qsizetype(part.width()) * 4;
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memcpy(frame_.scanLine(y) + qsizetype(part.left()) * 4,
                        from.constScanLine(y) + qsizetype(part.left()) * 4, size_t(bytes));
    };
    // If a hole covering columns 100 to 199 moves to 110 to 209, columns 100 to 109 are dimmed
    // again and 200 to 209 are cleared; the shared part is already right.
    if (frameGeneration_ == composedGeneration_) {
        // While the selection is dragged only the strips between the two holes change.
        for (const QRect& part : QRegion(frameHole_) - QRegion(hole))
            copyRows(dimmed_, part);
        for (const QRect& part : QRegion(hole) - QRegion(frameHole_))
            copyRows(composed_, part);
    } else {
        // The old hole is dimmed first. The two may overlap, and the other order would dim part of
        // the new one.
        copyRows(dimmed_, frameHole_);
        copyRows(composed_, hole);
    }
    frameHole_ = hole;
    frameGeneration_ = composedGeneration_;
}

// The painter must already be scaled to the pixels of the original image. The pixelated copy is
// requested only when the model needs it; otherwise the renderer gets a null image.
void OverlayView::drawMarkups(QPainter& painter, std::span<const Markup> items) {
    const QRectF full(0, 0, model_.image().width(), model_.image().height());
    const QImage none;
    MarkupRenderer::drawItems(painter, model_.needsPixelated() ? model_.pixelated() : none, full, items,
                              model_.scale());
}

void OverlayView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The surface painted on decides the resolution (the window's backing store, or an image the
    // view is rendered into): its device pixels per point.
    const qreal ratio = std::max(qreal(1), painter.deviceTransform().m11());
    ensureCache(ratio);
    const std::optional<Rect>& selection = model_.selection();
    // The frame keeps the dimmed screen with the selection cut clear (markups included), so a
    // repaint is one copy in device pixels.
    QRect hole;
    if (selection) {
        // QRect includes its bottom-right corner, hence the -1. At ratio 2, a selection from x =
        // 10.5 to 50 covers pixels 21 to 99, which is 79 pixels for 39.5 points. The intersection
        // keeps the row copies inside the images.
        hole = QRect(QPoint(int(std::lround(selection->minX() * ratio)),
                            int(std::lround(selection->minY() * ratio))),
                     QPoint(int(std::lround(selection->maxX() * ratio)) - 1,
                            int(std::lround(selection->maxY() * ratio)) - 1))
                   .intersected(frame_.rect());
    }
    updateFrame(hole);
    painter.save();
    // The painter counts in points and the frame in device pixels, so the scale is undone to map
    // them one to one.
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(QPoint(0, 0), frame_);
    painter.restore();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const std::optional<Rect>& hover = model_.hoverWindow()) {
        QColor fill = accent();
        fill.setAlphaF(0.12f);
        painter.fillRect(toQt(*hover), fill);
        painter.setPen(QPen(accent(), 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the outline, so moving in by 1 keeps the whole stroke
        // inside the window's rectangle.
        painter.drawRect(toQt(*hover).adjusted(1, 1, -1, -1));
    }
    paintLiveMarkups(painter);
    if (selection) {
        paintFrame(painter, *selection);
        paintSizeLabel(painter, *selection);
    } else {
        paintHint(painter);
    }
    for (BarPanel* bar : {static_cast<BarPanel*>(tools_), static_cast<BarPanel*>(actions_)}) {
        // The view draws the shadows because a child widget cannot paint outside its own
        // rectangle. isVisibleTo() also holds when the view itself is not on screen, as when it is
        // rendered into an image.
        if (bar->isVisibleTo(this))
            painter.drawImage(QPointF(bar->pos()) - QPointF(BarPanel::shadowMargin, BarPanel::shadowMargin),
                              bar->shadow(ratio));
    }
}

// Draws what the frame does not contain: the markup in progress, clipped to the selection if there
// is one, and the committed ones while nothing is selected.
void OverlayView::paintLiveMarkups(QPainter& painter) {
    const std::optional<Rect>& selection = model_.selection();
    const std::optional<Markup>& current = model_.current();
    // Without a selection nothing shows the composed image, so the committed markups are drawn here.
    const bool committed = !selection && !model_.markups().empty();
    if (!committed && !current)
        return;
    painter.save();
    if (selection)
        painter.setClipRect(toQt(*selection));
    painter.scale(1 / model_.scale(), 1 / model_.scale());
    if (committed)
        drawMarkups(painter, model_.markups());
    if (current)
        drawMarkups(painter, std::span<const Markup>(&*current, 1));
    painter.restore();
}

void OverlayView::paintFrame(QPainter& painter, const Rect& selection) {
    // The dashes as small filled rectangles: a dashed, antialiased outline of a large selection
    // costs milliseconds per frame.
    painter.save();
    // Without antialiasing the one-point pieces keep hard edges. The restore below turns it back
    // on for the handles.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF box = toQt(selection);
    // A side of 20 gets dashes at 0, 8 and 16, and the last is cut from 5 to 4 so that it does not
    // pass the corner.
    const auto dashes = [&](double length, const std::function<QRectF(double, double)>& piece) {
        for (double at = 0; at < length; at += dashOn + dashOff)
            painter.fillRect(piece(at, std::min(dashOn, length - at)), Qt::white);
    };
    dashes(box.width(), [&](double at, double len) { return QRectF(box.left() + at, box.top(), len, 1); });
    dashes(box.width(),
           [&](double at, double len) { return QRectF(box.left() + at, box.bottom() - 1, len, 1); });
    dashes(box.height(), [&](double at, double len) { return QRectF(box.left(), box.top() + at, 1, len); });
    dashes(box.height(),
           [&](double at, double len) { return QRectF(box.right() - 1, box.top() + at, 1, len); });
    painter.restore();
    painter.setPen(QPen(accent(), 1));
    painter.setBrush(Qt::white);
    for (OverlayModel::Handle handle : OverlayModel::allHandles) {
        const QPointF anchor = toQt(OverlayModel::point(handle, selection));
        const QRectF square(anchor.x() - handleSide / 2, anchor.y() - handleSide / 2, handleSide, handleSide);
        // The half-point inset keeps the one-point outline within the square. An anchor at x = 100
        // gives a square from 96 to 104 and an outline from 96.5 to 103.5.
        painter.drawRoundedRect(square.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
}

void OverlayView::paintSizeLabel(QPainter& painter, const Rect& selection) {
    QFont font = Fonts::system(11, QFont::Medium);
    font.setStyleHint(QFont::Monospace);
    paintPlate(painter, toQt(OverlayLayout::sizeLabelOrigin(selection)),
               OverlayLayout::sizeLabelText(selection, model_.scale()), font, {6, 3}, QColor(0, 0, 0, 179),
               4);
}

void OverlayView::paintHint(QPainter& painter) {
    const QString text = L(u"Выделите область или кликните по окну   ·   Esc — отмена");
    const QFont font = Fonts::system(13, QFont::Medium);
    // The 28 is twice the horizontal padding of 14 passed below; the two must agree for the plate
    // to be centred.
    const double width = QFontMetricsF(font).horizontalAdvance(text) + 28;
    paintPlate(painter, {(this->width() - width) / 2, 40}, text, font, {14, 8}, QColor(0, 0, 0, 166), 1000);
}

void OverlayView::updateCursor(Point location) {
    const std::optional<Rect>& selection = model_.selection();
    Qt::CursorShape shape = Qt::CrossCursor;
    if (selection && selection->contains(location)) {
        if (!model_.tool())
            shape = Qt::OpenHandCursor;
        else if (*model_.tool() == MarkupTool::text)
            shape = Qt::IBeamCursor;
    }
    setCursor(shape);
}

void OverlayView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The press is reported as a drag of zero length, so the model learns of it before the pointer
    // moves.
    pressedAt_ = fromQt(event->position());
    model_.dragChanged(*pressedAt_, *pressedAt_);
}

void OverlayView::mouseMoveEvent(QMouseEvent* event) {
    const Point location = fromQt(event->position());
    // During a drag the model gets the fixed start with each new position, while the hover and the
    // cursor stay as they were.
    if (pressedAt_) {
        model_.dragChanged(*pressedAt_, location);
        return;
    }
    model_.hover(location);
    updateCursor(location);
}

void OverlayView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressedAt_)
        return;
    const Point start = *pressedAt_;
    // Cleared before the model is told, so the view no longer counts as dragging while the model
    // reacts.
    pressedAt_.reset();
    model_.dragEnded(start, fromQt(event->position()));
    // If the release left the model typing, the field has to take the keyboard.
    focusTextField();
}

void OverlayView::leaveEvent(QEvent*) {
    model_.hover(std::nullopt);
}

void OverlayView::resizeEvent(QResizeEvent*) {
    sync();
}
