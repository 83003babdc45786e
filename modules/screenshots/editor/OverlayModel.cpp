/*
 * Runs the editor as a small state machine over presses, drags and releases. The first dragChanged
 * of a gesture picks one kind of drag and keeps it in drag_, later calls apply that kind to the
 * selection or the markup in progress, and dragEnded settles the result and clears it. Text lives
 * apart as a point and a draft until commitText turns it into a markup. Copying and saving both go
 * through renderSelection, which commits the text and then draws the image with its markups into a
 * new bitmap.
 */
#include "modules/screenshots/editor/OverlayModel.h"

#include "core/Log.h"
#include "modules/screenshots/MarkupPalette.h"
#include "modules/screenshots/MarkupRenderer.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A press that moves no further than this, in points, is a click.
constexpr double clickDistance = 3;
// A press this close to a handle's anchor, in both directions, grabs the handle.
constexpr double handleReach = 9;
// A resize that leaves the selection narrower or lower than this removes it.
constexpr double minimumSelection = 4;
// One mosaic cell is this many points wide.
constexpr double mosaicCell = 12;
constexpr double highlightAlpha = 0.35;

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Point clampedInto(Point point, const Rect& rect) {
    // std::clamp needs the lower bound not to exceed the upper one, so the rectangle must not have
    // a negative size.
    return {std::clamp(point.x, rect.minX(), rect.maxX()), std::clamp(point.y, rect.minY(), rect.maxY())};
}

// Spaces, tabs and the other space characters; line breaks do not count.
bool isBlank(const QString& text) {
    // True for empty text too, so an untouched draft leaves no markup behind.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; });
}

std::optional<Rect> firstContaining(const std::vector<Rect>& rects, Point point) {
    // The windows are listed front-most first, so the first hit is the one the user sees.
    const auto it =
        std::find_if(rects.begin(), rects.end(), [&](const Rect& r) { return r.contains(point); });
    return it == rects.end() ? std::nullopt : std::optional<Rect>(*it);
}

} // namespace

Point OverlayModel::point(Handle handle, const Rect& r) {
    switch (handle) {
    case Handle::tl:
        return {r.minX(), r.minY()};
    case Handle::t:
        return {r.midX(), r.minY()};
    case Handle::tr:
        return {r.maxX(), r.minY()};
    case Handle::r:
        return {r.maxX(), r.midY()};
    case Handle::br:
        return {r.maxX(), r.maxY()};
    case Handle::b:
        return {r.midX(), r.maxY()};
    case Handle::bl:
        return {r.minX(), r.maxY()};
    case Handle::l:
        return {r.minX(), r.midY()};
    }
    return {};
}

// The points may come in any order and the size is still not negative: (50, 10) and (20, 40) give
// x 20, y 10 and 30 by 30. Resizing relies on this.
Rect OverlayModel::rect(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

// The starting colour is the first preset, so the palette must not be empty.
OverlayModel::OverlayModel(QImage image, double scale, Size size, std::vector<Rect> windows, Output output,
                           std::uint64_t mosaicSeed, QObject* parent)
    : QObject(parent)
    , image_(std::move(image))
    , scale_(scale)
    , size_(size)
    , windows_(std::move(windows))
    , output_(output)
    , mosaicSeed_(mosaicSeed)
    , color_(MarkupPalette::presets().front().color) {}

void OverlayModel::setSelection(std::optional<Rect> selection) {
    selection_ = selection;
    emit changed();
}

void OverlayModel::setTool(std::optional<MarkupTool> tool) {
    tool_ = tool;
    emit changed();
}

void OverlayModel::setColor(const QColor& color) {
    color_ = color;
    emit changed();
}

void OverlayModel::setWidth(double width) {
    width_ = width;
    emit changed();
}

void OverlayModel::setTextDraft(const QString& text) {
    textDraft_ = text;
    emit changed();
}

void OverlayModel::close() {
    if (close_)
        close_();
}

bool OverlayModel::needsPixelated() const {
    const auto isBlur = [](const Markup& m) { return m.tool == MarkupTool::blur; };
    return std::any_of(markups_.begin(), markups_.end(), isBlur) || (current_ && isBlur(*current_));
}

const QImage& OverlayModel::pixelated() {
    // A separate flag records the attempt, so even an empty result is not computed again. At scale
    // 2 a cell is 24 pixels wide.
    if (!pixelatedMade_) {
        pixelated_ = MarkupRenderer::makePixelated(image_, scale_ * mosaicCell, mosaicSeed_);
        pixelatedMade_ = true;
    }
    return pixelated_;
}

Point OverlayModel::clampedToBounds(Point point) const {
    return {std::clamp(point.x, 0.0, size_.width), std::clamp(point.y, 0.0, size_.height)};
}

void OverlayModel::hover(std::optional<Point> point) {
    // Once there is a selection this yields nothing, which also clears a highlight left from
    // before.
    const std::optional<Rect> found = point && !selection_ ? firstContaining(windows_, *point) : std::nullopt;
    // Most pointer movements stay over the same window: nothing to redraw then.
    if (found == hoverWindow_)
        return;
    hoverWindow_ = found;
    emit changed();
}

// Decides what a press means. Handles are tested before the inside of the selection, so a press
// within their reach resizes even with a tool chosen.
OverlayModel::Drag OverlayModel::beginDrag(Point start) const {
    if (selection_) {
        // On a small selection the handles' reaches overlap, and the first match in this order
        // wins.
        for (Handle handle : allHandles) {
            const Point anchor = point(handle, *selection_);
            if (std::abs(anchor.x - start.x) < handleReach && std::abs(anchor.y - start.y) < handleReach)
                return ResizeDrag{handle, *selection_};
        }
        if (selection_->contains(start)) {
            if (!tool_)
                return MoveDrag{*selection_, start};
            // Text needs no dragging; dragEnded sees NoDrag and places it at the release.
            if (*tool_ == MarkupTool::text)
                return NoDrag{};
            return DrawDrag{};
        }
    }
    // Once something is drawn or typed, a press outside neither replaces the selection nor picks a window.
    if (markups_.empty() && !textPoint_)
        return SelectDrag{start};
    return NoDrag{};
}

void OverlayModel::dragChanged(Point start, Point location) {
    // Decided once per gesture, so a selection that changes under the pointer cannot turn a move
    // into something else.
    if (!drag_)
        drag_ = beginDrag(start);
    const Point p = clampedToBounds(location);
    if (const auto* select = std::get_if<SelectDrag>(&*drag_)) {
        // Still a possible click: the highlighted window stays for dragEnded to pick.
        if (distance(select->start, p) <= clickDistance)
            return;
        selection_ = rect(select->start, p);
        hoverWindow_.reset();
    } else if (const auto* move = std::get_if<MoveDrag>(&*drag_)) {
        // Measured from the rectangle at the press, not from the last step, so pushing against an
        // edge and coming back leaves no offset.
        const Rect moved = move->initial.offsetBy(p.x - move->start.x, p.y - move->start.y);
        // Holds the whole selection on screen without resizing it: a 200-point wide one in a
        // 1000-point view stops at x = 800.
        const double x = std::min(size_.width - moved.width, std::max(moved.x, 0.0));
        const double y = std::min(size_.height - moved.height, std::max(moved.y, 0.0));
        selection_ = Rect{x, y, moved.width, moved.height};
    } else if (const auto* resize = std::get_if<ResizeDrag>(&*drag_)) {
        const Rect& r = resize->initial;
        double left = r.minX(), right = r.maxX(), top = r.minY(), bottom = r.maxY();
        const Handle h = resize->handle;
        // A corner handle moves two edges and a side handle one; the others keep their positions
        // from the press.
        if (h == Handle::tl || h == Handle::bl || h == Handle::l)
            left = p.x;
        if (h == Handle::tr || h == Handle::br || h == Handle::r)
            right = p.x;
        if (h == Handle::tl || h == Handle::tr || h == Handle::t)
            top = p.y;
        if (h == Handle::bl || h == Handle::br || h == Handle::b)
            bottom = p.y;
        // Dragging an edge past the opposite one flips the rectangle: left at 300 with right at
        // 200 gives x 200, width 100.
        selection_ = rect({left, top}, {right, bottom});
    } else if (std::holds_alternative<DrawDrag>(*drag_)) {
        draw(start, p);
    } else {
        return;
    }
    emit changed();
}

void OverlayModel::draw(Point start, Point location) {
    if (!selection_ || !tool_)
        return;
    // Clamped in view points first, then converted, so the points given to a markup stay inside
    // the selection.
    const Point s = px(clampedInto(start, *selection_));
    const Point l = px(clampedInto(location, *selection_));
    // The tool, colour and width are fixed when the markup starts.
    if (!current_) {
        QColor color = color_;
        if (*tool_ == MarkupTool::highlight)
            color.setAlphaF(highlightAlpha);
        current_.emplace(*tool_, std::vector<Point>{s}, color, width_);
    }
    // The pen keeps its whole path; the other tools need just the start and the latest point.
    if (current_->tool == MarkupTool::pen)
        current_->points.push_back(l);
    else
        current_->points = {s, l};
}

void OverlayModel::dragEnded(Point start, Point location) {
    Q_UNUSED(start)
    if (!drag_)
        return;
    // Copied and cleared first, so every return below leaves the model ready for the next press.
    const Drag drag = *drag_;
    drag_.reset();
    const Point p = clampedToBounds(location);
    if (const auto* select = std::get_if<SelectDrag>(&drag)) {
        // A real drag has already set the selection in dragChanged.
        if (distance(select->start, p) > clickDistance)
            return;
        // The highlight is gone if the pointer went beyond the click distance and came back, so
        // the window is then looked up at the release point.
        const std::optional<Rect> picked = hoverWindow_ ? hoverWindow_ : firstContaining(windows_, p);
        if (!picked)
            return;
        // A window can reach past the screen: one at x = -50 and 200 wide is cut to 0 to 150.
        selection_ = picked->intersection(bounds());
        hoverWindow_.reset();
    } else if (std::holds_alternative<ResizeDrag>(drag)) {
        // Checked at the release rather than during the drag, so an edge can be pulled through
        // zero to the other side.
        if (selection_ && (selection_->width < minimumSelection || selection_->height < minimumSelection))
            selection_.reset();
    } else if (std::holds_alternative<NoDrag>(drag)) {
        // NoDrag also covers presses outside the selection, so the tool and the release point are
        // checked here.
        if (tool_ != MarkupTool::text || !selection_ || !selection_->contains(p))
            return;
        placeText(p);
    } else if (std::holds_alternative<DrawDrag>(drag)) {
        endDraw();
    } else {
        return;
    }
    emit changed();
}

void OverlayModel::endDraw() {
    if (!current_)
        return;
    Markup markup = std::move(*current_);
    current_.reset();
    if (markup.tool == MarkupTool::pen) {
        // The first draw call stores two points, the start and the current one, so a press without
        // further movement has too few and is dropped.
        if (markup.points.size() >= 3)
            markups_.push_back(std::move(markup));
        return;
    }
    const Rect r = markup.rect();
    // Longer than a click: more than 3 points along the diagonal.
    if (std::hypot(r.width, r.height) > clickDistance * scale_)
        markups_.push_back(std::move(markup));
}

void OverlayModel::placeText(Point location) {
    // Clicking elsewhere keeps the text typed so far as a markup of its own.
    commitText();
    textPoint_ = location;
    textDraft_.clear();
}

void OverlayModel::pressTool(MarkupTool tool) {
    commitText();
    // Pressing the tool already in use turns it off, after which a drag inside the selection moves
    // it.
    tool_ = tool_ == tool ? std::nullopt : std::optional<MarkupTool>(tool);
    emit changed();
}

// Uses the colour and width of this moment, so changes made while typing apply to the whole text.
// It signals a change even when there was nothing to commit.
void OverlayModel::commitText() {
    if (textPoint_ && !isBlank(textDraft_))
        markups_.emplace_back(MarkupTool::text, std::vector<Point>{px(*textPoint_)}, color_, width_,
                              textDraft_);
    cancelText();
    emit changed();
}

// Does not signal, so callers emit changed themselves.
void OverlayModel::cancelText() {
    textPoint_.reset();
    textDraft_.clear();
}

void OverlayModel::undo() {
    if (textPoint_)
        cancelText();
    else if (!markups_.empty())
        markups_.pop_back();
    emit changed();
}

void OverlayModel::escape() {
    if (!textPoint_) {
        close();
        return;
    }
    cancelText();
    emit changed();
}

std::optional<Screenshot> OverlayModel::renderSelection() {
    // Comes first so that text still being typed is part of the picture.
    commitText();
    if (!selection_)
        return std::nullopt;
    const Rect scaled{selection_->x * scale_, selection_->y * scale_, selection_->width * scale_,
                      selection_->height * scale_};
    // Rounded to whole pixels, then cut to the image so that the bitmap covers no area outside it.
    const Rect r =
        scaled.integral().intersection(Rect{0, 0, double(image_.width()), double(image_.height())});
    if (r.width < 1 || r.height < 1)
        return std::nullopt;
    QImage bitmap(int(r.width), int(r.height), QImage::Format_RGBA8888_Premultiplied);
    if (bitmap.isNull())
        return std::nullopt;
    // Keeps the source's colour space so the copied values still mean the same colours.
    bitmap.setColorSpace(image_.colorSpace().isValid() ? image_.colorSpace()
                                                       : QColorSpace(QColorSpace::SRgb));
    bitmap.fill(Qt::transparent);
    {
        // The block ends the painter before the bitmap is moved into the result.
        QPainter painter(&bitmap);
        if (!painter.isActive())
            return std::nullopt;
        // The painter is already y-down; moving the origin makes the full image's pixel
        // coordinates land R in the bitmap.
        painter.translate(-r.minX(), -r.minY());
        const QImage noMosaic;
        // The mosaic is made just when a blur markup needs it.
        MarkupRenderer::draw(painter, image_, needsPixelated() ? pixelated() : noMosaic, markups_, scale_);
    }
    // The size in points comes from the rounded pixels: 301 pixels at scale 2 are 150.5 points.
    return Screenshot{std::move(bitmap), Size{r.width / scale_, r.height / scale_}};
}

void OverlayModel::copyAndClose() {
    const std::optional<Screenshot> shot = renderSelection();
    // With nothing to copy, the editor stays open.
    if (!shot)
        return;
    shot->copyToClipboard(output_.pasteboard);
    Log::write(QStringLiteral("Скриншоты: скопировано ") + QString::number(shot->image.width()) +
               QChar(u'×') + QString::number(shot->image.height()));
    close();
}

void OverlayModel::saveAndClose() {
    const std::optional<Screenshot> shot = renderSelection();
    if (!shot)
        return;
    shot->save(output_.scheduler, output_.folder());
    shot->copyToClipboard(output_.pasteboard);
    close();
}
