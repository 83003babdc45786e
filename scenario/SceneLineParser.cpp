/*
 * Parses the scene lines and the settings line into statement data. The table near the end pairs
 * each keyword with a function that reads the rest of the line from the cursor and returns the
 * statement's body. Failures are kept in the cursor, not returned, so a function reads on after
 * one and its result counts only if the cursor has not failed. Only form is checked here; whether
 * an application or window exists is decided when the line is applied.
 */
#include "scenario/ParserRules.h"

namespace scenario::rules {

namespace {

using Section = Statement::Section;

Pid pid(LineCursor& c) {
    // The lower bound keeps 0, the default in the statement structs, from being written as a
    // process id.
    return static_cast<Pid>(c.integer(QStringLiteral("a process id"), 1, maxPid));
}

// screen ID frame X Y W H visible X Y W H [scale S]
Body screen(LineCursor& c) {
    ScreenLine line;
    line.id = c.word(QStringLiteral("a screen id"));
    if (!c.take(u"frame"))
        c.fail(QStringLiteral("\"frame\""));
    line.screen.frame = c.rect(QStringLiteral("the screen frame"));
    if (!c.take(u"visible"))
        c.fail(QStringLiteral("\"visible\""));
    line.screen.visibleFrame = c.rect(QStringLiteral("the visible frame"));
    // Without the option the scale keeps the default of Screen.
    if (c.takeOption(u"scale")) {
        // The bound passed here still lets 0 through, so 0 is refused separately below.
        line.screen.scale = c.number(QStringLiteral("a positive scale"), 0);
        if (!c.failed() && line.screen.scale <= 0)
            c.failWith(QStringLiteral("expected a positive scale, found 0"));
    }
    c.end();
    return SceneLine(line);
}

// app PID BUNDLE-ID|- "NAME" [path "P"] [policy …] [hidden] [ignores-quit] [hides-on-last-close] …
Body app(LineCursor& c) {
    AppLine line;
    line.setup.pid = pid(c);
    const QString bundle = c.text(QStringLiteral("a bundle identifier or -"));
    // A dash leaves the identifier unset, which differs from an empty one.
    if (bundle != QStringLiteral("-"))
        line.setup.bundleIdentifier = bundle;
    // Peeked before the word is read, because afterwards a quoted dash looks the same as a bare
    // one: a bare - leaves the name unset, while "-" is a name.
    const bool bareDash = c.peekIs(u"-");
    const QString name = c.text(QStringLiteral("the application's name"));
    if (!bareDash)
        line.setup.name = name;
    // Options come in any order, and a repeated path or policy overrides the earlier one. The
    // policy is the index of the chosen word cast to the enum, so the words must stay in the order
    // of the enumerators. Nothing breaks out of the loop after a failure, so it depends on the
    // cursor to end it.
    while (!c.atEnd()) {
        if (c.takeOption(u"path"))
            line.setup.path = c.text(QStringLiteral("a bundle path"));
        else if (c.takeOption(u"policy"))
            line.setup.policy =
                static_cast<ActivationPolicy>(c.choice(QStringLiteral("regular, accessory or prohibited"),
                                                       {u"regular", u"accessory", u"prohibited"}));
        else if (c.takeOption(u"hidden"))
            line.setup.hidden = true;
        else if (c.takeOption(u"ignores-quit"))
            line.setup.ignoresQuit = true;
        else if (c.takeOption(u"hides-on-last-close"))
            line.setup.hidesOnLastClose = true;
        else if (c.takeOption(u"quits-on-last-close"))
            line.setup.quitsOnLastClose = true;
        else if (c.takeOption(u"unresponsive"))
            line.setup.unresponsive = true;
        else
            c.fail(
                QStringLiteral("path, policy, hidden, ignores-quit, hides-on-last-close, quits-on-last-close "
                               "or unresponsive"));
    }
    // Checked after the loop since either option may come first.
    if (!c.failed() && line.setup.hidesOnLastClose && line.setup.quitsOnLastClose)
        c.failWith(QStringLiteral("expected hides-on-last-close or quits-on-last-close, found both"));
    return SceneLine(line);
}

// Returns nothing for the word none. Otherwise the AX prefix is all that is required, so other AX
// subroles pass as well as the three the message names.
std::optional<QString> subrole(LineCursor& c) {
    const QString value =
        c.word(QStringLiteral("a subrole (AXStandardWindow, AXDialog, AXFloatingWindow or none)"));
    if (value == QStringLiteral("none"))
        return std::nullopt;
    // A word that could not be read is not judged, as that failure is already noted.
    if (!c.failed() && !value.startsWith(QStringLiteral("AX")))
        c.failWith(
            QStringLiteral("expected a subrole (AXStandardWindow, AXDialog, AXFloatingWindow or none), "
                           "found \"%1\"")
                .arg(value));
    return value;
}

// There is no c.end() here because windowLine reads options until the line is used up.
Body window(LineCursor& c) {
    return SceneLine(windowLine(c));
}

// dock "LABEL" [app PID | path "PATH"] at X Y W H [subrole SUBROLE]
Body dock(LineCursor& c) {
    DockLine line;
    line.setup.label = c.text(QStringLiteral("the item's label"));
    // The item takes an application or a path, not both: after "app 5", a following "path" fails
    // at the check for "at".
    if (c.take(u"app"))
        line.setup.app = pid(c);
    else if (c.take(u"path"))
        line.setup.path = c.text(QStringLiteral("a bundle path"));
    if (!c.take(u"at"))
        c.fail(QStringLiteral("app, path or at"));
    line.setup.frame = c.rect(QStringLiteral("the item's frame"));
    // Any word is taken as it stands, so "none" has no special meaning here, unlike in a window
    // line.
    if (c.takeOption(u"subrole"))
        line.setup.subrole = c.word(QStringLiteral("a subrole"));
    c.end();
    return SceneLine(line);
}

// Reads the process id only; SceneBuilder reports one that is not running.
Body front(LineCursor& c) {
    FrontLine line{pid(c)};
    c.end();
    return SceneLine(line);
}

Body focus(LineCursor& c) {
    FocusLine line{c.word(QStringLiteral("a window id"))};
    c.end();
    return SceneLine(line);
}

// Shared by the three on/off lines below, which exist because a rule's function takes nothing but
// the cursor.
Body switchLine(LineCursor& c, SwitchLine::Which which) {
    SwitchLine line{which, c.onOff(QStringLiteral("a state"))};
    c.end();
    return SceneLine(line);
}
Body trust(LineCursor& c) {
    return switchLine(c, SwitchLine::Which::trust);
}
Body screenRecording(LineCursor& c) {
    return switchLine(c, SwitchLine::Which::screenRecording);
}
Body systemTiling(LineCursor& c) {
    return switchLine(c, SwitchLine::Which::systemTiling);
}

// set KEY JSON-VALUE
Body set(LineCursor& c) {
    // Returned without a SceneLine around it, since a settings write is its own alternative in
    // Statement's body and is also allowed among the input lines.
    SetLine line;
    line.key = c.text(QStringLiteral("a settings key"));
    line.value = parseJsonValue(c, QStringLiteral("a JSON value"));
    return line;
}

// A new scene line needs an entry here as well as its function. Only "set" may appear outside the
// scene section.
constexpr Rule sceneRules[] = {
    {u"screen", Section::scene, screen},
    {u"app", Section::scene, app},
    {u"window", Section::scene, window},
    {u"dock", Section::scene, dock},
    {u"front", Section::scene, front},
    {u"focus", Section::scene, focus},
    {u"trust", Section::scene, trust},
    {u"screen-recording", Section::scene, screenRecording},
    {u"system-tiling", Section::scene, systemTiling},
    {u"set", Section::anywhere, set},
};

} // namespace

// window WID app PID frame X Y W H [subrole S] [minimized] [fullscreen] [green …] [layer N] [alpha A]
WindowLine windowLine(LineCursor& c) {
    // The id, app and frame must come in this order; the options after them may come in any order.
    WindowLine line;
    line.setup.id = c.word(QStringLiteral("a window id"));
    if (!c.take(u"app"))
        c.fail(QStringLiteral("\"app\""));
    line.setup.pid = pid(c);
    if (!c.take(u"frame"))
        c.fail(QStringLiteral("\"frame\""));
    line.setup.frame = c.rect(QStringLiteral("the window frame"));
    // For green, choice gives the index of the word, so 0 is fullscreen and 1 is zoom.
    while (!c.atEnd()) {
        if (c.takeOption(u"subrole"))
            line.setup.subrole = subrole(c);
        else if (c.takeOption(u"minimized"))
            line.setup.minimized = true;
        else if (c.takeOption(u"fullscreen"))
            line.setup.fullScreen = true;
        else if (c.takeOption(u"green"))
            line.setup.green = c.choice(QStringLiteral("fullscreen or zoom"), {u"fullscreen", u"zoom"}) == 0
                                   ? sim::GreenButton::fullScreen
                                   : sim::GreenButton::zoom;
        else if (c.takeOption(u"layer"))
            line.setup.layer =
                static_cast<int>(c.integer(QStringLiteral("a whole layer number"), -1'000'000, 1'000'000));
        else if (c.takeOption(u"alpha")) {
            // The cursor is given the lower bound and the upper one is checked here: 1 passes,
            // while 1.5 fails with "found 1.5".
            line.setup.alpha = c.number(QStringLiteral("an alpha from 0 to 1"), 0);
            if (!c.failed() && line.setup.alpha > 1)
                c.failWith(QStringLiteral("expected an alpha from 0 to 1, found %1").arg(line.setup.alpha));
        } else
            c.fail(QStringLiteral("subrole, minimized, fullscreen, green, layer or alpha"));
    }
    return line;
}

// The span points into a constant with static lifetime, so callers may keep it.
std::span<const Rule> sceneLines() {
    return sceneRules;
}

} // namespace scenario::rules
