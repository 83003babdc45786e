#pragma once

#include "platform/Geometry.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// Lines that only a module gives meaning to. The parser checks their form now; the runner hands
// each one to the wired module named in `ModuleLine::module`, or reports that it is not built.
namespace scenario {

// A colour as written: "#RRGGBB" or a preset name such as "red".
struct WrittenColor {
    QString text;
};

// Scene content of the screenshot module: what the simulated screens show when captured.
struct CaptureImageLine {
    std::optional<WrittenColor> color;
    // An N-pixel black-and-white checkerboard instead of a colour.
    int checker = 0;
};

// The screenshot folder ("shot.folder") at a place in the scenario's tree ("/…" or "~/…"), which
// need not exist.
struct ShotFolderLine {
    QString path;
};

// Files of the scenario's tree, for app removal. Paths begin with "/" (the tree's root) or "~/".
struct FileLine {
    QString path;
    qint64 size = 0;
    std::optional<QString> link;
    bool readOnly = false;
};
struct FolderLine {
    QString path;
    bool readOnly = false;
};
struct BundleLine {
    QString path;
    std::optional<QString> bundleIdentifier;
    bool readOnly = false;
};

// Input for the screenshot module and its editor.
struct CaptureLine {
    QString mode; // "area" or "screen"
    std::optional<double> delay;
};
struct OverlayPointerLine {
    enum class Kind { press, move, release };
    Kind kind = Kind::press;
    Point at; // view points
};
struct OverlayToolLine {
    QString tool;
};
struct OverlayColorLine {
    WrittenColor color;
};
struct OverlayWidthLine {
    double width = 0;
};
struct OverlayTypeLine {
    QString text;
};
struct OverlaySubmitLine {};
struct OverlayKeyLine {
    QString key; // return, enter, escape, cmd+c, cmd+s, cmd+z
};
struct OverlayButtonLine {
    QString button; // save, copy, close, undo
};

// Input for the app-removal model.
struct CleanerSelectLine {
    QString appPath;
};
struct CleanerDeselectLine {
    QString path;
};
struct CleanerRemoveLine {};

// Expectations of window management: the snap overlay's last requested frame (screen space).
struct ExpectSnapOverlay {
    std::optional<Rect> frame; // nothing: hidden
    // How often the overlay was brought on screen, and how often a visible one moved, since the start.
    std::optional<int> shown;
    std::optional<int> moved;
};

// Expectations of app removal.
struct ExpectInstalled {
    QStringList names;
};
struct ExpectLeftovers {
    QString appPath;
    QStringList paths;
};
struct ExpectSize {
    QString path;
    qint64 bytes = 0;
};
struct ExpectInTrash {
    QString path;
    bool value = true;
};
struct ExpectCleanerMessage {
    QString text;
};

// Expectations of the screenshot module.
struct ExpectEditor {
    bool open = true;
};
struct ExpectSelection {
    std::optional<Rect> rect; // nothing: no selection
};
struct ExpectMarkups {
    int count = 0;
};
struct ExpectClipboard {
    Size pixels;
    std::optional<Size> points;
};
struct ExpectClipboardPixel {
    Point at;
    WrittenColor color;
};
struct ExpectSaved {
    QString fileName;
    Size pixels;
    std::optional<double> dpi;
};
struct ExpectBusy {
    bool value = false;
};
// What the last capture handed to the editor: the image's pixel size and the full-screen flag
// (nothing: no image handed over yet), and the candidate window rectangles in view points.
struct ExpectCaptured {
    std::optional<Size> pixels;
    std::optional<bool> fullScreen;
};
struct ExpectCandidates {
    std::vector<Rect> windows;
};

// Expectations of mouse scrolling: whether the smoothing timer runs.
struct ExpectScrollTimer {
    bool running = false;
};

using ModulePayload =
    std::variant<CaptureImageLine, ShotFolderLine, FileLine, FolderLine, BundleLine, CaptureLine,
                 OverlayPointerLine, OverlayToolLine, OverlayColorLine, OverlayWidthLine, OverlayTypeLine,
                 OverlaySubmitLine, OverlayKeyLine, OverlayButtonLine, CleanerSelectLine, CleanerDeselectLine,
                 CleanerRemoveLine, ExpectSnapOverlay, ExpectInstalled, ExpectLeftovers, ExpectSize,
                 ExpectInTrash, ExpectCleanerMessage, ExpectEditor, ExpectSelection, ExpectMarkups,
                 ExpectClipboard, ExpectClipboardPixel, ExpectSaved, ExpectBusy, ExpectCaptured,
                 ExpectCandidates, ExpectScrollTimer>;

struct ModuleLine {
    // The module that carries the line out: "snap", "screenshots" or "cleaner".
    QString module;
    ModulePayload payload;
};

} // namespace scenario
