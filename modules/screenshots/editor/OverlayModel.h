#pragma once

#include "core/Setting.h"
#include "modules/screenshots/Markup.h"
#include "modules/screenshots/MarkupTool.h"
#include "modules/screenshots/Screenshot.h"
#include "platform/Geometry.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

class Pasteboard;
class Scheduler;

// Everything the screenshot editor knows while it is open, and the rules that turn presses, drags
// and releases into selecting, moving, resizing, picking a window, drawing and placing text. All
// geometry is in view points of the overlay (origin at the screen's top-left corner, y down); markup
// points are in image pixels, view points times `scale`. `changed` follows every observable change.
class OverlayModel : public QObject {
    Q_OBJECT
public:
    enum class Handle { tl, t, tr, r, br, b, bl, l };
    static constexpr std::array<Handle, 8> allHandles{Handle::tl, Handle::t, Handle::tr, Handle::r,
                                                      Handle::br, Handle::b, Handle::bl, Handle::l};
    // The handle's anchor on a rectangle.
    static Point point(Handle handle, const Rect& rect);
    // The rectangle spanned by two points.
    static Rect rect(Point a, Point b);

    // Where the finished screenshot goes: the clipboard, and the screenshot folder it is saved into
    // in the background.
    struct Output {
        Pasteboard& pasteboard;
        Scheduler& scheduler;
        // Read when the screenshot is saved, so a folder chosen meanwhile applies.
        TextSetting folder;
    };

    // `scale` is pixels per point; `size` the screen in points; `windows` the candidate rectangles,
    // front-most first. `mosaicSeed` picks the blur's cells.
    OverlayModel(QImage image, double scale, Size size, std::vector<Rect> windows, Output output,
                 std::uint64_t mosaicSeed = 0, QObject* parent = nullptr);

    const QImage& image() const { return image_; }
    double scale() const { return scale_; }
    Size size() const { return size_; }
    const std::vector<Rect>& windows() const { return windows_; }
    Rect bounds() const { return {0, 0, size_.width, size_.height}; }

    const std::optional<Rect>& selection() const { return selection_; }
    void setSelection(std::optional<Rect> selection);
    const std::optional<Rect>& hoverWindow() const { return hoverWindow_; }
    const std::optional<MarkupTool>& tool() const { return tool_; }
    void setTool(std::optional<MarkupTool> tool);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    double width() const { return width_; }
    void setWidth(double width);
    const std::vector<Markup>& markups() const { return markups_; }
    const std::optional<Markup>& current() const { return current_; }
    const std::optional<Point>& textPoint() const { return textPoint_; }
    bool isTyping() const { return textPoint_.has_value(); }
    const QString& textDraft() const { return textDraft_; }
    void setTextDraft(const QString& text);
    // Dismisses the overlay; set by its owner.
    void setClose(std::function<void()> close) { close_ = std::move(close); }
    void close();

    // A blur markup is committed or being drawn.
    bool needsPixelated() const;
    // The mosaic copy of the image with cells 12 points wide, made on first use and kept.
    const QImage& pixelated();
    bool hasMadePixelated() const { return pixelatedMade_; }
    // View points to image pixels.
    Point px(Point point) const { return {point.x * scale_, point.y * scale_}; }

    // The pointer moved to a point, or (nothing) left the view.
    void hover(std::optional<Point> point);
    // The press (location == start) and every movement while the button is down.
    void dragChanged(Point start, Point location);
    void dragEnded(Point start, Point location);
    // A tool button: the unfinished text first, then the tool toggles.
    void pressTool(MarkupTool tool);
    void commitText();
    // Cancels the text being typed, else removes the last markup; the selection is never undone.
    void undo();
    // Cancels the text being typed, else closes.
    void escape();
    // The selection with its markups, cut out of the image; nothing without a selection of at
    // least one pixel.
    std::optional<Screenshot> renderSelection();
    void copyAndClose();
    void saveAndClose();

signals:
    void changed();

private:
    struct SelectDrag {
        Point start;
    };
    struct MoveDrag {
        Rect initial;
        Point start;
    };
    struct ResizeDrag {
        Handle handle;
        Rect initial;
    };
    struct DrawDrag {};
    struct NoDrag {};
    using Drag = std::variant<SelectDrag, MoveDrag, ResizeDrag, DrawDrag, NoDrag>;

    Point clampedToBounds(Point point) const;
    Drag beginDrag(Point start) const;
    void draw(Point start, Point location);
    void endDraw();
    void placeText(Point location);
    void cancelText();

    QImage image_;
    double scale_;
    Size size_;
    std::vector<Rect> windows_;
    Output output_;
    std::uint64_t mosaicSeed_;
    std::optional<Rect> selection_;
    std::optional<Rect> hoverWindow_;
    std::optional<MarkupTool> tool_;
    QColor color_;
    double width_ = 4;
    std::vector<Markup> markups_;
    std::optional<Markup> current_;
    std::optional<Point> textPoint_;
    QString textDraft_;
    std::function<void()> close_;
    QImage pixelated_;
    bool pixelatedMade_ = false;
    std::optional<Drag> drag_;
};
