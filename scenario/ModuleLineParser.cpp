/*
 * Parses the scenario lines that belong to the snap, screenshots, cleaner and scroll modules. Two
 * tables pair each keyword with the section it belongs to and a parser; the parsers read operands
 * from the cursor, starting after the keyword, and return a ModuleLine tagged with the module's
 * name. They read straight through without testing each value, because the cursor keeps the first
 * error and turns later reads into placeholders. A returned body is therefore meaningful only when
 * the cursor has not failed.
 */
#include "scenario/ParserRules.h"

namespace scenario::rules {

namespace {

using Section = Statement::Section;

const QString snap = QStringLiteral("snap");
const QString screenshots = QStringLiteral("screenshots");
const QString cleaner = QStringLiteral("cleaner");
const QString scroll = QStringLiteral("scroll");

// Tags the payload with the module it is meant for; each parser below that returns a Body ends
// here.
Body line(const QString& module, ModulePayload payload) {
    return ModuleLine{module, std::move(payload)};
}

// red, orange, yellow, green, blue, purple, white, black or #RRGGBB.
WrittenColor color(LineCursor& c) {
    static const QString what =
        QStringLiteral("a colour (red, orange, yellow, green, blue, purple, white, black or #RRGGBB)");
    static const QStringList presets{
        QStringLiteral("red"),  QStringLiteral("orange"), QStringLiteral("yellow"), QStringLiteral("green"),
        QStringLiteral("blue"), QStringLiteral("purple"), QStringLiteral("white"),  QStringLiteral("black")};
    // Peeking leaves a wrong word in place for fail() to quote. The hex test borrows
    // parseHexFlags(): "#ff8800" becomes "0xff8800", which checks the six digits; the number is
    // thrown away and the colour is kept as written.
    const QString written = c.peekText();
    const bool hex = written.size() == 7 && written.startsWith(u'#') &&
                     parseHexFlags(QStringLiteral("0x") + written.mid(1));
    if (!hex && !presets.contains(written)) {
        c.fail(what);
        return {};
    }
    c.text(what);
    return {written};
}

std::int64_t count(LineCursor& c, const QString& what) {
    return c.integer(what, 0, maxCount);
}

// capture-image COLOR | checker N
Body captureImage(LineCursor& c) {
    CaptureImageLine e;
    // `checker` has to be tried first, since color() would report it as an unknown colour.
    if (c.take(u"checker"))
        e.checker = static_cast<int>(c.integer(QStringLiteral("a square size of 1 or more"), 1, 100'000));
    else
        e.color = color(c);
    c.end();
    return line(screenshots, e);
}

// shot-folder PATH
Body shotFolder(LineCursor& c) {
    ShotFolderLine e{c.path(QStringLiteral("a folder"))};
    c.end();
    return line(screenshots, e);
}

// file PATH [size N] [link TARGET] [readonly]
Body file(LineCursor& c) {
    FileLine e;
    e.path = c.path(QStringLiteral("a path"));
    // Options may come in any order, each at most once. An unknown word or a repeat sets the
    // error, atEnd() then turns true and the loop stops; running out of tokens is the normal exit,
    // so no end() call is needed.
    while (!c.atEnd()) {
        if (c.takeOption(u"size"))
            e.size = count(c, QStringLiteral("a size in bytes"));
        else if (c.takeOption(u"link"))
            e.link = c.text(QStringLiteral("the link's target"));
        else if (c.takeOption(u"readonly"))
            e.readOnly = true;
        else
            c.fail(QStringLiteral("size, link or readonly"));
    }
    return line(cleaner, e);
}

Body folder(LineCursor& c) {
    FolderLine e;
    e.path = c.path(QStringLiteral("a path"));
    // Any word other than `readonly` is left untaken and rejected by end().
    e.readOnly = c.takeOption(u"readonly");
    c.end();
    return line(cleaner, e);
}

// bundle PATH [id BUNDLE-ID] [readonly]
Body bundle(LineCursor& c) {
    BundleLine e;
    e.path = c.path(QStringLiteral("a path"));
    while (!c.atEnd()) {
        if (c.takeOption(u"id"))
            e.bundleIdentifier = c.text(QStringLiteral("a bundle identifier"));
        else if (c.takeOption(u"readonly"))
            e.readOnly = true;
        else
            c.fail(QStringLiteral("id or readonly"));
    }
    return line(cleaner, e);
}

// capture area|screen [delay S]
Body capture(LineCursor& c) {
    CaptureLine e;
    e.mode = c.choice(QStringLiteral("area or screen"), {u"area", u"screen"}) == 0 ? QStringLiteral("area")
                                                                                   : QStringLiteral("screen");
    if (c.takeOption(u"delay"))
        e.delay = c.number(QStringLiteral("a delay in seconds, 0 or more"), 0);
    c.end();
    return line(screenshots, e);
}

QString wordOf(LineCursor& c, const QString& what, std::initializer_list<const char16_t*> words) {
    const int index = c.choice(what, words);
    return QString::fromUtf16(*(words.begin() + index));
}

Body overlay(LineCursor& c) {
    // The case numbers below are positions in this list; adding or moving a word means renumbering
    // them.
    const int verb = c.choice(
        QStringLiteral("press, move, release, tool, color, width, type, submit, key or button"),
        {u"press", u"move", u"release", u"tool", u"color", u"width", u"type", u"submit", u"key", u"button"});
    ModulePayload e;
    switch (verb) {
    case 0:
    case 1:
    case 2:
        // The first three words share one payload: the index is cast straight to Kind, so their
        // order has to match that enum. An unknown verb also arrives here as 0, and point() then
        // returns zeros and leaves the first error standing.
        e = OverlayPointerLine{static_cast<OverlayPointerLine::Kind>(verb),
                               c.point(QStringLiteral("the point"))};
        break;
    case 3:
        e = OverlayToolLine{
            wordOf(c, QStringLiteral("pen, line, arrow, rect, highlight, text, blur or none"),
                   {u"pen", u"line", u"arrow", u"rect", u"highlight", u"text", u"blur", u"none"})};
        break;
    case 4:
        e = OverlayColorLine{color(c)};
        break;
    case 5: {
        // number() takes 0 as within its minimum, so 0 needs the check that follows. Its token is
        // already consumed by then; failWith() spells out the message because fail() would quote
        // the word after it. A width of -2 is refused by number() itself.
        const double width = c.number(QStringLiteral("a positive width"), 0);
        if (!c.failed() && width <= 0)
            c.failWith(QStringLiteral("expected a positive width, found 0"));
        e = OverlayWidthLine{width};
        break;
    }
    case 6:
        e = OverlayTypeLine{c.text(QStringLiteral("the text to type"))};
        break;
    case 7:
        e = OverlaySubmitLine{};
        break;
    case 8:
        e = OverlayKeyLine{wordOf(c, QStringLiteral("return, enter, escape, cmd+c, cmd+s or cmd+z"),
                                  {u"return", u"enter", u"escape", u"cmd+c", u"cmd+s", u"cmd+z"})};
        break;
    default:
        e = OverlayButtonLine{
            wordOf(c, QStringLiteral("save, copy, close or undo"), {u"save", u"copy", u"close", u"undo"})};
        break;
    }
    // Shared by all the verbs, so `submit now` fails here just as a third coordinate after `press`
    // does.
    c.end();
    return line(screenshots, e);
}

// cleaner select "APP PATH" | deselect PATH | remove
Body cleanerLine(LineCursor& c) {
    const int verb =
        c.choice(QStringLiteral("select, deselect or remove"), {u"select", u"deselect", u"remove"});
    ModulePayload e;
    if (verb == 0)
        e = CleanerSelectLine{c.path(QStringLiteral("an application path"))};
    else if (verb == 1)
        e = CleanerDeselectLine{c.path(QStringLiteral("a candidate path"))};
    else
        e = CleanerRemoveLine{};
    c.end();
    return line(cleaner, e);
}

// expect overlay hidden | overlay X Y W H, then [shown N] [moved N]
Body expectOverlay(LineCursor& c) {
    ExpectSnapOverlay e;
    // When `hidden` is absent the rectangle is required; its label names both forms, so `overlay
    // gone` reports that it expected "hidden or the overlay frame x".
    if (!c.take(u"hidden"))
        e.frame = c.rect(QStringLiteral("hidden or the overlay frame"));
    while (!c.atEnd()) {
        if (c.takeOption(u"shown"))
            e.shown = static_cast<int>(count(c, QStringLiteral("a count, 0 or more")));
        else if (c.takeOption(u"moved"))
            e.moved = static_cast<int>(count(c, QStringLiteral("a count, 0 or more")));
        else
            c.fail(QStringLiteral("shown or moved"));
    }
    return line(snap, e);
}

Body expectInstalled(LineCursor& c) {
    ExpectInstalled e;
    // A line without names is accepted and gives an empty list.
    while (!c.atEnd())
        e.names.append(c.text(QStringLiteral("an application name")));
    return line(cleaner, e);
}

Body expectLeftovers(LineCursor& c) {
    ExpectLeftovers e;
    e.appPath = c.path(QStringLiteral("an application path"));
    // Read outside the loop so that at least one candidate is required; with the application path
    // alone the line fails at its end.
    e.paths.append(c.path(QStringLiteral("a candidate path")));
    while (!c.atEnd())
        e.paths.append(c.path(QStringLiteral("a candidate path")));
    return line(cleaner, e);
}

Body expectSize(LineCursor& c) {
    ExpectSize e;
    e.path = c.path(QStringLiteral("a path"));
    e.bytes = count(c, QStringLiteral("a size in bytes"));
    c.end();
    return line(cleaner, e);
}

Body expectInTrash(LineCursor& c) {
    ExpectInTrash e;
    e.path = c.path(QStringLiteral("a path"));
    e.value = c.boolean(QStringLiteral("the state"));
    c.end();
    return line(cleaner, e);
}

Body expectCleanerMessage(LineCursor& c) {
    ExpectCleanerMessage e{c.text(QStringLiteral("the message"))};
    c.end();
    return line(cleaner, e);
}

Body expectEditor(LineCursor& c) {
    // `open` is index 0, so a misread word yields true as its placeholder, unlike boolean(), which
    // yields false.
    ExpectEditor e{c.choice(QStringLiteral("open or closed"), {u"open", u"closed"}) == 0};
    c.end();
    return line(screenshots, e);
}

Body expectSelection(LineCursor& c) {
    ExpectSelection e;
    if (!c.take(u"none"))
        e.rect = c.rect(QStringLiteral("none or the selection"));
    c.end();
    return line(screenshots, e);
}

Body expectMarkups(LineCursor& c) {
    ExpectMarkups e{static_cast<int>(count(c, QStringLiteral("a count, 0 or more")))};
    c.end();
    return line(screenshots, e);
}

// `what` is completed to labels such as "the pixel width". Zero is allowed, a negative side is
// not.
Size size(LineCursor& c, const QString& what) {
    const double w = c.number(what + QStringLiteral(" width"), 0);
    const double h = c.number(what + QStringLiteral(" height"), 0);
    return {w, h};
}

// clipboard W H [points W H]
Body expectClipboard(LineCursor& c) {
    ExpectClipboard e;
    e.pixels = size(c, QStringLiteral("the pixel"));
    // `clipboard 200 100 points 100 50` fills both sizes; without `points` that field keeps its
    // default, and end() rejects a bare second pair.
    if (c.takeOption(u"points"))
        e.points = size(c, QStringLiteral("the point"));
    c.end();
    return line(screenshots, e);
}

Body expectClipboardPixel(LineCursor& c) {
    ExpectClipboardPixel e;
    e.at = c.point(QStringLiteral("the pixel"));
    e.color = color(c);
    c.end();
    return line(screenshots, e);
}

// saved "FILE NAME" W H [dpi D]
Body expectSaved(LineCursor& c) {
    ExpectSaved e;
    e.fileName = c.text(QStringLiteral("the file name"));
    e.pixels = size(c, QStringLiteral("the pixel"));
    if (c.takeOption(u"dpi"))
        e.dpi = c.number(QStringLiteral("a resolution"), 0);
    c.end();
    return line(screenshots, e);
}

Body expectBusy(LineCursor& c) {
    ExpectBusy e{c.boolean(QStringLiteral("the state"))};
    c.end();
    return line(screenshots, e);
}

// captured none | W H [full-screen true|false]
Body expectCaptured(LineCursor& c) {
    ExpectCaptured e;
    if (!c.take(u"none")) {
        e.pixels = size(c, QStringLiteral("none or the image's pixel"));
        // Accepted only after a size: in `captured none full-screen true` the option is not taken
        // and end() reports it.
        if (c.takeOption(u"full-screen"))
            e.fullScreen = c.boolean(QStringLiteral("the full-screen flag"));
    }
    c.end();
    return line(screenshots, e);
}

// candidates none | X Y W H [X Y W H …]
Body expectCandidates(LineCursor& c) {
    ExpectCandidates e;
    if (!c.take(u"none")) {
        // The first rectangle is required, so an empty list has to be written as `none`. Numbers
        // are then taken in fours: with five, the second rectangle gets its x and fails on the
        // missing y.
        e.windows.push_back(c.rect(QStringLiteral("none or a window rectangle")));
        while (!c.atEnd() && !c.failed())
            e.windows.push_back(c.rect(QStringLiteral("a window rectangle")));
    }
    c.end();
    return line(screenshots, e);
}

// The rows name the parser functions directly, so these have to be declared above the table.
// `shot-folder` is the one entry here marked for any section.
constexpr Rule lines[] = {
    {u"capture-image", Section::scene, captureImage},
    {u"shot-folder", Section::anywhere, shotFolder},
    {u"file", Section::scene, file},
    {u"folder", Section::scene, folder},
    {u"bundle", Section::scene, bundle},
    {u"capture", Section::input, capture},
    {u"overlay", Section::input, overlay},
    {u"cleaner", Section::input, cleanerLine},
};

// expect scroll-timer running|stopped
Body expectScrollTimer(LineCursor& c) {
    ExpectScrollTimer e{c.choice(QStringLiteral("running or stopped"), {u"running", u"stopped"}) == 0};
    c.end();
    return line(scroll, e);
}

// `overlay` is in both tables with different parsers: as input it is tagged for screenshots, as an
// expectation for snap. Merging the tables would make the keyword ambiguous.
constexpr Rule expectationLines[] = {
    {u"overlay", Section::expectation, expectOverlay},
    {u"installed", Section::expectation, expectInstalled},
    {u"leftovers", Section::expectation, expectLeftovers},
    {u"size", Section::expectation, expectSize},
    {u"in-trash", Section::expectation, expectInTrash},
    {u"cleaner-message", Section::expectation, expectCleanerMessage},
    {u"editor", Section::expectation, expectEditor},
    {u"selection", Section::expectation, expectSelection},
    {u"markups", Section::expectation, expectMarkups},
    {u"clipboard", Section::expectation, expectClipboard},
    {u"clipboard-pixel", Section::expectation, expectClipboardPixel},
    {u"saved", Section::expectation, expectSaved},
    {u"busy", Section::expectation, expectBusy},
    {u"captured", Section::expectation, expectCaptured},
    {u"candidates", Section::expectation, expectCandidates},
    {u"scroll-timer", Section::expectation, expectScrollTimer},
};

} // namespace

// The span refers to a static array, so callers may keep it for the whole run.
std::span<const Rule> moduleLines() {
    return lines;
}

std::span<const Rule> moduleExpectations() {
    return expectationLines;
}

} // namespace scenario::rules
