/*
 * Turns a symbol name into a picture in a requested colour. A fixed table gives each known name a
 * theme icon and a fallback shape; the icon name is looked up in an index of installed SVG files.
 * If a file is found and loads, it is rendered and recoloured, otherwise the fallback shape is
 * drawn. Pixmaps and icons are both built on that one image function, so they share its fallbacks.
 * The index is the only state, built at the first lookup that needs it.
 */
#include "ui/Symbols.h"

#include "ui/SymbolGlyphs.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <array>
#include <mutex>

namespace {

using SymbolGlyphs::Glyph;

// The views point at string literals, which live as long as the program, so a row owns nothing and
// the table can be a compile-time constant.
struct Row {
    QStringView symbol;
    QStringView themeIcon; // empty: the theme has no fitting icon
    Glyph fallback;
};

// Every system symbol the interface names, with its closest Adwaita symbolic icon and the shape
// drawn when that icon is not installed.
constexpr std::array<Row, 52> table{{
    {u"app", u"application-x-executable-symbolic", Glyph::generic},
    {u"arrow.clockwise", u"view-refresh-symbolic", Glyph::generic},
    {u"arrow.counterclockwise", u"edit-undo-symbolic", Glyph::generic},
    {u"arrow.down", u"go-down-symbolic", Glyph::generic},
    {u"arrow.up", u"go-up-symbolic", Glyph::generic},
    {u"arrow.up.left.and.arrow.down.right", u"view-fullscreen-symbolic", Glyph::generic},
    {u"arrow.up.right", u"", Glyph::arrowUpRight},
    {u"arrow.uturn.backward", u"edit-undo-symbolic", Glyph::generic},
    {u"battery.0", u"battery-level-0-symbolic", Glyph::generic},
    {u"battery.25", u"battery-level-30-symbolic", Glyph::generic},
    {u"battery.50", u"battery-level-50-symbolic", Glyph::generic},
    {u"battery.75", u"battery-level-80-symbolic", Glyph::generic},
    {u"battery.100", u"battery-level-100-symbolic", Glyph::generic},
    {u"battery.100.bolt", u"battery-level-100-charged-symbolic", Glyph::generic},
    {u"camera.viewfinder", u"applets-screenshooter-symbolic", Glyph::dashedFrame},
    {u"chart.bar.xaxis", u"", Glyph::barChart},
    {u"checkmark.circle.fill", u"emblem-ok-symbolic", Glyph::generic},
    {u"checkmark.seal.fill", u"emblem-default-symbolic", Glyph::generic},
    {u"chevron.right", u"go-next-symbolic", Glyph::generic},
    {u"computermouse.fill", u"input-mouse-symbolic", Glyph::generic},
    {u"cpu", u"", Glyph::chip},
    {u"display", u"video-display-symbolic", Glyph::rectangle},
    {u"doc.on.doc", u"edit-copy-symbolic", Glyph::generic},
    {u"dock.rectangle", u"", Glyph::dock},
    {u"exclamationmark.triangle.fill", u"dialog-warning-symbolic", Glyph::generic},
    {u"folder", u"folder-symbolic", Glyph::generic},
    {u"gauge.with.dots.needle.33percent", u"", Glyph::gauge},
    {u"gearshape.fill", u"emblem-system-symbolic", Glyph::generic},
    {u"hare", u"", Glyph::hare},
    {u"highlighter", u"", Glyph::highlighter},
    {u"info.circle", u"", Glyph::infoCircle},
    {u"internaldrive", u"drive-harddisk-symbolic", Glyph::rectangle},
    {u"line.diagonal", u"", Glyph::line},
    {u"magnifyingglass", u"system-search-symbolic", Glyph::generic},
    {u"memorychip", u"", Glyph::chip},
    {u"minus.circle.fill", u"", Glyph::minusCircle},
    {u"mosaic", u"", Glyph::mosaic},
    {u"network", u"network-transmit-receive-symbolic", Glyph::generic},
    {u"pencil.tip", u"document-edit-symbolic", Glyph::line},
    {u"plus", u"list-add-symbolic", Glyph::generic},
    {u"power", u"system-shutdown-symbolic", Glyph::generic},
    {u"rectangle", u"", Glyph::rectangle},
    {u"rectangle.dashed", u"", Glyph::dashedFrame},
    {u"rectangle.split.2x1.fill", u"view-dual-symbolic", Glyph::splitScreen},
    {u"square.and.arrow.down", u"document-save-symbolic", Glyph::generic},
    {u"square.grid.2x2", u"view-app-grid-symbolic", Glyph::grid},
    {u"square.grid.2x2.fill", u"view-app-grid-symbolic", Glyph::grid},
    {u"textformat", u"format-text-plaintext-symbolic", Glyph::generic},
    {u"tortoise", u"", Glyph::tortoise},
    {u"trash", u"user-trash-symbolic", Glyph::generic},
    {u"trash.fill", u"user-trash-symbolic", Glyph::generic},
    {u"xmark", u"window-close-symbolic", Glyph::generic},
}};

// Compares exactly, case included, row by row. The pointer refers to the static table and stays
// valid; an unknown name gives null, which callers must check.
const Row* find(QStringView symbol) {
    for (const Row& row : table)
        if (row.symbol == symbol)
            return &row;
    return nullptr;
}

// Icon name → SVG file of every Adwaita symbolic icon installed, gathered once.
const QHash<QString, QString>& installedIcons() {
    // The map is written only inside the guarded call and merely read afterwards, so the returned
    // reference can be shared between threads. Icons installed later are not seen until the
    // program restarts.
    static std::once_flag once;
    static QHash<QString, QString> icons;
    std::call_once(once, [] {
        // Locations come in order of priority, the user's own first. As a name already present is
        // not replaced, a user's icon wins over a system one of the same name. A missing folder
        // just lists as empty.
        for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
            const QDir scalable(data + QStringLiteral("/icons/Adwaita/scalable"));
            for (const QString& context : scalable.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QDir folder(scalable.filePath(context));
                // The key is the file name without its last suffix: "user-trash-symbolic.svg" is
                // stored as "user-trash-symbolic", the form the table uses.
                for (const QFileInfo& file :
                     folder.entryInfoList({QStringLiteral("*-symbolic.svg")}, QDir::Files))
                    if (!icons.contains(file.completeBaseName()))
                        icons.insert(file.completeBaseName(), file.absoluteFilePath());
            }
        }
    });
    return icons;
}

// False means nothing was drawn, so the caller can still put the fallback on an untouched canvas.
// That covers an empty path as well as a file that does not load as SVG.
bool renderThemeIcon(QPainter& painter, const QString& path, const QRectF& rect) {
    if (path.isEmpty())
        return false;
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return false;
    renderer.render(&painter, rect);
    return true;
}

} // namespace

QStringList Symbols::names() {
    QStringList result;
    for (const Row& row : table)
        result.append(row.symbol.toString());
    return result;
}

// An unknown symbol and a known one without a theme icon both give an empty string; the result
// does not tell them apart.
QString Symbols::themeIconName(QStringView symbol) {
    const Row* row = find(symbol);
    return row ? row->themeIcon.toString() : QString();
}

// A symbol without a theme icon returns before the index is touched, so it never triggers the
// folder scan. A name that is not installed yields the map's default, an empty string.
QString Symbols::themeIconPath(QStringView symbol) {
    const QString name = themeIconName(symbol);
    return name.isEmpty() ? QString() : installedIcons().value(name);
}

QImage Symbols::image(QStringView symbol, int pixelSize, const QColor& color) {
    // At least one pixel, because a painter cannot work on the null image that a size of 0 would
    // create.
    const int side = qMax(pixelSize, 1);
    QImage result(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels. The recolouring below relies on everything outside the
    // icon having zero alpha.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(0, 0, side, side);
    if (renderThemeIcon(painter, themeIconPath(symbol), rect)) {
        // Symbolic icons are one dark colour; keep their shape and paint it in the asked colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // The fill keeps the alpha already there and multiplies it by the colour's own: an edge
        // pixel at 0.5 filled with a colour at 0.5 ends at 0.25, and empty pixels stay empty.
        painter.fillRect(rect, color);
    } else {
        // Reached for a missing or unreadable file too, so a name in the table gets its own shape
        // and any other name the generic one.
        const Row* row = find(symbol);
        SymbolGlyphs::draw(painter, row ? row->fallback : Glyph::generic, rect, color);
    }
    return result;
}

// Size 16 at ratio 1.5 is drawn with 24 real pixels; tagging the pixmap with the ratio makes it
// take up 16 units again. A ratio of zero or less counts as 1.
QPixmap Symbols::pixmap(QStringView symbol, int size, const QColor& color, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap result = QPixmap::fromImage(image(symbol, qRound(size * ratio), color));
    result.setDevicePixelRatio(ratio);
    return result;
}

// Holds a normal and a double-density version, 16 and 32 pixels at the default size. The colour is
// baked in, so an icon has to be made again when its colour should change.
QIcon Symbols::icon(QStringView symbol, const QColor& color, int size) {
    QIcon result;
    result.addPixmap(pixmap(symbol, size, color, 1.0));
    result.addPixmap(pixmap(symbol, size, color, 2.0));
    return result;
}
