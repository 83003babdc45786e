/*
 * Feeds scenario text to the parser and checks the statements or error messages that come back. A
 * single line goes through parseLine, which gives a statement, an error, or neither for a blank or
 * comment line; parsed() unwraps the statement, and body() or moduleBody() then takes the wanted
 * line type out of its nested variants. Two tables hold the well-formed and the malformed lines,
 * and separate tests check the values read. The last three tests run whole texts through
 * parseScenario, which adds line numbers and the rule that scene lines come first.
 */
#include "scenario/Parser.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using scenario::parseLine;
using scenario::Statement;
using Section = Statement::Section;

// Reports a failed parse with the text of the line and still returns an empty Statement, so the
// calling test goes on without reading an empty optional. The line number passed along is a
// constant, since the callers check keywords, sections and values but not positions.
Statement parsed(const char* line) {
    const auto result = parseLine(QString::fromUtf8(line), 1);
    EXPECT_TRUE(result.error.isEmpty()) << line << ": " << result.error.toStdString();
    return result.statement.value_or(Statement{});
}

// Takes a line type out of two nested variants: Statement::body holds a group such as SceneLine,
// InputLine or Expectation, and the group holds the line itself. Both types have to be named at
// the call, as neither can be deduced from the argument. T must be default constructible for the
// failure path.
template <class T, class Group> T body(const Statement& s) {
    const Group* group = std::get_if<Group>(&s.body);
    // The null test has to come first, since the second test dereferences the group. A mismatch is
    // recorded as a failure and a default T is returned, so the test keeps running instead of
    // being cut short by the std::bad_variant_access that std::get would throw.
    if (!group || !std::holds_alternative<T>(*group)) {
        ADD_FAILURE() << "line " << s.keyword.toStdString() << " parsed into another kind";
        return T{};
    }
    return std::get<T>(*group);
}

// Does the same for lines that belong to a module. ModuleLine sits directly in Statement::body and
// carries the module's name beside the payload, so there is no group to name and the line type is
// the one template argument.
template <class T> T moduleBody(const Statement& s, const char* module) {
    const auto* line = std::get_if<scenario::ModuleLine>(&s.body);
    if (!line || !std::holds_alternative<T>(line->payload)) {
        ADD_FAILURE() << "line " << s.keyword.toStdString() << " parsed into another kind";
        return T{};
    }
    // A wrong module name is a failure of its own. The payload is returned all the same, so the
    // caller's checks of its values still run.
    EXPECT_EQ(line->module, QString::fromUtf8(module));
    return std::get<T>(line->payload);
}

// Every kind of line the format has, as written there: it parses, with its keyword and section.
struct LineRow {
    const char* name;
    const char* line;
    // One or two words: overlay, cleaner, module and expect lines are recorded with their second
    // word, so "expect received 501 keys 3" has the keyword "expect received". What follows is not
    // part of it.
    const char* keyword;
    // Tells where in a file the line may stand: scene lines belong before the first input or
    // expectation, while lines marked anywhere, such as set, aren't bound by that.
    Section section;
};

// Printed by its name in test listings.
void PrintTo(const LineRow& row, std::ostream* os) {
    *os << row.name;
}

class WellFormedLine : public ::testing::TestWithParam<LineRow> {};

// Compares the keyword and section alone; the values are checked for chosen lines in the Reads...
// tests. When a line doesn't parse, parsed() reports its text and error first, and the comparisons
// below then run on an empty statement.
TEST_P(WellFormedLine, Parses) {
    const Statement s = parsed(GetParam().line);
    EXPECT_EQ(s.keyword, QString::fromUtf8(GetParam().keyword));
    EXPECT_EQ(s.section, GetParam().section);
}

// The keyword names the kind of line, not its form: a file line with link is still "file", and the
// four "expect received" forms share one keyword. set and shot-folder are the two rows marked
// anywhere. open-window takes the words of a window line, yet it is input and not scene. A new
// kind of line is covered once it has a row here. GoogleTest builds the test names from the row
// names, so these must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Parser, WellFormedLine,
    ::testing::Values(
        LineRow{"screen", "screen main frame 0 0 1440 900 visible 0 60 1440 815 scale 2", "screen",
                Section::scene},
        LineRow{"app", "app 501 com.example.editor \"Editor\" path \"/A/E.app\" policy accessory hidden",
                "app", Section::scene},
        LineRow{"window", "window w1 app 501 frame 200 200 600 400 subrole AXDialog minimized green zoom",
                "window", Section::scene},
        LineRow{"dockApp", "dock \"Editor\" app 501 at 600 850 50 50", "dock", Section::scene},
        LineRow{"dockPath",
                "dock \"Old\" path \"/Applications/Old.app\" at 0 0 10 10 subrole AXFolderDockItem", "dock",
                Section::scene},
        LineRow{"front", "front 501", "front", Section::scene},
        LineRow{"focus", "focus w1", "focus", Section::scene},
        LineRow{"trust", "trust off", "trust", Section::scene},
        LineRow{"screenRecording", "screen-recording on", "screen-recording", Section::scene},
        LineRow{"systemTiling", "system-tiling off", "system-tiling", Section::scene},
        LineRow{"set", "set autoquit.exclusions [\"com.example.a\"]", "set", Section::anywhere},
        LineRow{"captureImage", "capture-image #336699", "capture-image", Section::scene},
        LineRow{"captureChecker", "capture-image checker 8", "capture-image", Section::scene},
        LineRow{"file", "file ~/Library/Caches/x size 8192 readonly", "file", Section::scene},
        LineRow{"link", "file /tmp/l link ~/target", "file", Section::scene},
        LineRow{"folder", "folder \"~/Library/Application Support\" readonly", "folder", Section::scene},
        LineRow{"bundle", "bundle /Applications/E.app id com.example.editor", "bundle", Section::scene},
        LineRow{"press", "press 400 210 mods ctrl+opt", "press", Section::input},
        LineRow{"drag", "drag 200 330 steps 10", "drag", Section::input},
        LineRow{"release", "release", "release", Section::input},
        LineRow{"click", "click 10 10 mods cmd", "click", Section::input},
        LineRow{"key", "key 3 mods ctrl+fn repeat 2", "key", Section::input},
        LineRow{"scroll", "scroll pixel 5 1 continuous phase 1 momentum 2 mods shift at 4 5", "scroll",
                Section::input},
        LineRow{"scrollUserData", "scroll-user-data 1447842627 line -3 at 4 5", "scroll-user-data",
                Section::input},
        LineRow{"openWindow", "open-window w2 app 501 frame 10 20 300 200 subrole AXDialog", "open-window",
                Section::input},
        LineRow{"shotFolder", "shot-folder \"~/Pictures/My Shots\"", "shot-folder", Section::anywhere},
        LineRow{"wait", "wait 0.1", "wait", Section::input},
        LineRow{"move", "move 1 2", "move", Section::input},
        LineRow{"capture", "capture area delay 0.25", "capture", Section::input},
        LineRow{"alert", "alert first", "alert", Section::input},
        LineRow{"overlayPress", "overlay press 10 20", "overlay press", Section::input},
        LineRow{"overlayTool", "overlay tool arrow", "overlay tool", Section::input},
        LineRow{"overlayColor", "overlay color purple", "overlay color", Section::input},
        LineRow{"overlayWidth", "overlay width 4", "overlay width", Section::input},
        LineRow{"overlayType", "overlay type \"Hello there\"", "overlay type", Section::input},
        LineRow{"overlaySubmit", "overlay submit", "overlay submit", Section::input},
        LineRow{"overlayKey", "overlay key cmd+s", "overlay key", Section::input},
        LineRow{"overlayButton", "overlay button undo", "overlay button", Section::input},
        LineRow{"cleanerSelect", "cleaner select \"/Applications/Text Edit.app\"", "cleaner select",
                Section::input},
        LineRow{"cleanerDeselect", "cleaner deselect ~/Library/Caches/x", "cleaner deselect", Section::input},
        LineRow{"cleanerRemove", "cleaner remove", "cleaner remove", Section::input},
        LineRow{"moduleStart", "module start dock snap", "module start", Section::input},
        LineRow{"expectFrame", "expect frame w1 0 25 720 815", "expect frame", Section::expectation},
        LineRow{"expectMinimized", "expect minimized w1 true", "expect minimized", Section::expectation},
        LineRow{"expectFullScreen", "expect fullscreen w1 false", "expect fullscreen", Section::expectation},
        LineRow{"expectExists", "expect window-exists w1 false", "expect window-exists",
                Section::expectation},
        LineRow{"expectApp", "expect app 501 quit-requested", "expect app", Section::expectation},
        LineRow{"expectOverlayHidden", "expect overlay hidden", "expect overlay", Section::expectation},
        LineRow{"expectOverlay", "expect overlay 6 66 708 803", "expect overlay", Section::expectation},
        LineRow{"expectLog", "expect log \"Окна: перетаскивание → Левая половина\"", "expect log",
                Section::expectation},
        LineRow{"expectLogContains", "expect log-contains \"Док\" count 2", "expect log-contains",
                Section::expectation},
        LineRow{"expectNoLog", "expect no-log \"ошибка\"", "expect no-log", Section::expectation},
        LineRow{"expectBeeps", "expect beeps 1", "expect beeps", Section::expectation},
        LineRow{"expectKeys", "expect received 501 keys 3", "expect received", Section::expectation},
        LineRow{"expectScroll", "expect received 501 scroll -30 10", "expect received", Section::expectation},
        LineRow{"expectSteps", "expect received 501 scroll-steps -10 -20.5", "expect received",
                Section::expectation},
        LineRow{"expectLastScroll", "expect received 501 last-scroll 96=-30 flags=0x20000", "expect received",
                Section::expectation},
        LineRow{"expectPosted", "expect posted 2", "expect posted", Section::expectation},
        LineRow{"expectPostedKey", "expect posted-key 3 flags 0x840000 count 1", "expect posted-key",
                Section::expectation},
        LineRow{"expectWrites", "expect writes w1 AXSize AXPosition AXSize", "expect writes",
                Section::expectation},
        LineRow{"expectSetting", "expect setting dock.mode \"hide\"", "expect setting", Section::expectation},
        LineRow{"expectInstalled", "expect installed \"Editor\" \"Notes\"", "expect installed",
                Section::expectation},
        LineRow{"expectLeftovers", "expect leftovers \"/Applications/E.app\" /Applications/E.app ~/Library/E",
                "expect leftovers", Section::expectation},
        LineRow{"expectSize", "expect size ~/Library/E 8192", "expect size", Section::expectation},
        LineRow{"expectInTrash", "expect in-trash /Applications/E.app true", "expect in-trash",
                Section::expectation},
        LineRow{"expectCleanerMessage", "expect cleaner-message \"Готово\"", "expect cleaner-message",
                Section::expectation},
        LineRow{"expectEditor", "expect editor open", "expect editor", Section::expectation},
        LineRow{"expectSelection", "expect selection none", "expect selection", Section::expectation},
        LineRow{"expectMarkups", "expect markups 2", "expect markups", Section::expectation},
        LineRow{"expectClipboard", "expect clipboard 200 100 points 100 50", "expect clipboard",
                Section::expectation},
        LineRow{"expectClipboardPixel", "expect clipboard-pixel 3 4 #FF0000", "expect clipboard-pixel",
                Section::expectation},
        LineRow{"expectSaved", "expect saved \"Скриншот 2025-01-31 в 14.05.09.png\" 200 100 dpi 144",
                "expect saved", Section::expectation},
        LineRow{"expectBusy", "expect busy false", "expect busy", Section::expectation},
        LineRow{"expectAlert", "expect alert \"Не удалось\"", "expect alert", Section::expectation}),
    [](const auto& row) { return std::string(row.param.name); });

// Neither a statement nor an error is a valid third outcome, so a caller must not take a missing
// statement for a failure. Leading blanks before the # make no difference.
TEST(Parser, BlankAndCommentLinesGiveNoStatement) {
    for (const char* line : {"", "   ", "# comment", "  # indented comment"}) {
        const auto result = parseLine(QString::fromUtf8(line), 3);
        EXPECT_FALSE(result.statement.has_value()) << line;
        EXPECT_TRUE(result.error.isEmpty()) << line;
    }
}

TEST(Parser, ReadsTheSceneLinesValues) {
    const auto screen = body<scenario::ScreenLine, scenario::SceneLine>(
        parsed("screen side frame 1440 0 1920 1080 visible 1440 0 1920 1055 scale 2"));
    EXPECT_EQ(screen.id, QStringLiteral("side"));
    // The frame and the visible frame differ in height alone, 1080 against 1055, so swapping the
    // two would fail here.
    EXPECT_EQ(screen.screen.frame, Rect(1440, 0, 1920, 1080));
    EXPECT_EQ(screen.screen.visibleFrame, Rect(1440, 0, 1920, 1055));
    EXPECT_EQ(screen.screen.scale, 2);

    const auto app = body<scenario::AppLine, scenario::SceneLine>(
        parsed("app 77 - - policy prohibited ignores-quit quits-on-last-close unresponsive"));
    EXPECT_EQ(app.setup.pid, 77);
    // A bare - stands for "no value": the identifier and the name both come back unset, not as the
    // text "-".
    EXPECT_FALSE(app.setup.bundleIdentifier.has_value());
    EXPECT_FALSE(app.setup.name.has_value());
    EXPECT_EQ(app.setup.policy, ActivationPolicy::prohibited);
    EXPECT_TRUE(app.setup.ignoresQuit);
    EXPECT_TRUE(app.setup.quitsOnLastClose);
    EXPECT_TRUE(app.setup.unresponsive);
    // The word hidden isn't on the line, so the default has to hold. This catches an option word
    // that sets a flag other than its own.
    EXPECT_FALSE(app.setup.hidden);

    // In quotes the dash is an ordinary name. The lexer gives the same text for both spellings, so
    // its quoted mark is what separates an app without a name from one called "-".
    const auto named = body<scenario::AppLine, scenario::SceneLine>(parsed("app 78 com.x \"-\""));
    EXPECT_EQ(named.setup.name, QStringLiteral("-"));

    const auto window = body<scenario::WindowLine, scenario::SceneLine>(
        parsed("window w2 app 501 frame -10 20.5 300 200 subrole none fullscreen layer 3 alpha 0.5"));
    EXPECT_EQ(window.setup.id, QStringLiteral("w2"));
    // A position may be negative or fractional. Sizes are stricter: the malformed table has a
    // screen width of -10 refused.
    EXPECT_EQ(window.setup.frame, Rect(-10, 20.5, 300, 200));
    // "subrole none" leaves the subrole unset. That differs from leaving the option out, which
    // gives AXStandardWindow, as the window w3 below shows.
    EXPECT_FALSE(window.setup.subrole.has_value());
    EXPECT_TRUE(window.setup.fullScreen);
    // There is no green word on this line, so this value comes without being asked for by name.
    EXPECT_EQ(window.setup.green, sim::GreenButton::fullScreen);
    EXPECT_EQ(window.setup.layer, 3);
    EXPECT_EQ(window.setup.alpha, 0.5);

    const auto defaults =
        body<scenario::WindowLine, scenario::SceneLine>(parsed("window w3 app 1 frame 0 0 1 1"));
    // The shortest window line, with an id, an app and a frame. A parser that treated a missing
    // subrole like "none" would fail here.
    EXPECT_EQ(defaults.setup.subrole, QStringLiteral("AXStandardWindow"));

    const auto dock = body<scenario::DockLine, scenario::SceneLine>(
        parsed("dock \"Old App\" path \"/A/O.app\" at 1 2 3 4"));
    EXPECT_EQ(dock.setup.label, QStringLiteral("Old App"));
    // A dock item given by path has no process id, so app stays unset and isn't filled with 0,
    // which is no valid process id on a front line either.
    EXPECT_FALSE(dock.setup.app.has_value());
    EXPECT_EQ(dock.setup.path, QStringLiteral("/A/O.app"));
    EXPECT_EQ(dock.setup.frame, Rect(1, 2, 3, 4));
}

// The lexer cuts this value into several words at its blanks, so reading it takes the source text
// from the first of them to the last. The blank inside "x y" has to survive that, and the comment
// after the closing brace must not end up in the JSON.
TEST(Parser, SetTakesTheRestOfTheLineAsJson) {
    // SetLine sits directly in Statement::body, outside the groups, so body() doesn't fit it. With
    // another kind of line std::get throws std::bad_variant_access, which ends this test as
    // failed.
    const auto set =
        std::get<scenario::SetLine>(parsed("set k {\"a\": [1, \"x y\"], \"b\": true} # note").body);
    EXPECT_EQ(set.key, QStringLiteral("k"));
    ASSERT_TRUE(set.value.isObject());
    EXPECT_EQ(set.value.toObject().value(QStringLiteral("a")).toArray().at(1).toString(),
              QStringLiteral("x y"));
    EXPECT_TRUE(set.value.toObject().value(QStringLiteral("b")).toBool());

    // A single string, number or null is a complete value as well. The string needs its quotes:
    // the malformed table has the bare word hide refused.
    EXPECT_EQ(std::get<scenario::SetLine>(parsed("set dock.mode \"hide\"").body).value.toString(),
              QStringLiteral("hide"));
    EXPECT_EQ(std::get<scenario::SetLine>(parsed("set scroll.speed 1.5").body).value.toDouble(), 1.5);
    // null is a value that was given. It is not the same as ending the line after the key, which
    // is an error.
    EXPECT_TRUE(std::get<scenario::SetLine>(parsed("set x null").body).value.isNull());
}

TEST(Parser, ReadsTheInputLinesValues) {
    const auto press = body<scenario::PressLine, scenario::InputLine>(parsed("press 400 210 mods ctrl+opt"));
    // The inner parentheses keep the comma in Point{400, 210} from splitting the macro's
    // arguments, because the preprocessor pays no heed to braces. The calls of body<...> inside an
    // EXPECT macro are wrapped for the same reason: angle brackets don't protect a comma either.
    EXPECT_EQ(press.at, (Point{400, 210}));
    EXPECT_EQ(press.flags, EventFlags::control | EventFlags::alternate);

    const auto drag = body<scenario::DragLine, scenario::InputLine>(parsed("drag 3 450 mods shift steps 10"));
    EXPECT_EQ(drag.to, (Point{3, 450}));
    EXPECT_EQ(drag.steps, 10);
    EXPECT_EQ(drag.flags, EventFlags::shift);
    // A drag without the steps option has one step. As "steps 0" is refused, no drag line yields a
    // count below 1.
    EXPECT_EQ((body<scenario::DragLine, scenario::InputLine>(parsed("drag 1 1")).steps), 1);

    // Without coordinates the point stays unset and doesn't become 0,0, so releasing with no point
    // given remains distinct from releasing at the origin.
    EXPECT_FALSE(
        (body<scenario::ReleaseLine, scenario::InputLine>(parsed("release mods cmd")).at.has_value()));
    // An unset optional never equals a Point, so this comparison also proves that the point was
    // read.
    EXPECT_EQ((body<scenario::ReleaseLine, scenario::InputLine>(parsed("release 5 6")).at), (Point{5, 6}));

    // The options stand in the reverse of the order used by the key row of the table above, so the
    // two lines together show that either order is accepted.
    const auto key = body<scenario::KeyLine, scenario::InputLine>(parsed("key 15 repeat 3 mods ctrl+fn"));
    EXPECT_EQ(key.code, 15);
    EXPECT_EQ(key.repeats, 3);
    EXPECT_EQ(key.flags, EventFlags::control | EventFlags::secondaryFn);

    const auto line = body<scenario::ScrollLine, scenario::InputLine>(parsed("scroll line -3")).input;
    EXPECT_EQ(line.unit, sim::ScrollInput::Unit::line);
    // The first number after the unit is dy and the second is dx. A line with one number scrolls
    // vertically and leaves dx at 0.
    EXPECT_EQ(line.dy, -3);
    EXPECT_EQ(line.dx, 0);
    EXPECT_FALSE(line.continuous);
    EXPECT_FALSE(line.at.has_value());

    // The options come in another order than in the scroll row of the table. phase and momentum
    // have different values, 4 and 3, so mixing them up would show.
    const auto pixel = body<scenario::ScrollLine, scenario::InputLine>(
                           parsed("scroll pixel 2.5 -1 at 10 20 momentum 3 continuous phase 4 mods shift"))
                           .input;
    EXPECT_EQ(pixel.unit, sim::ScrollInput::Unit::pixel);
    EXPECT_EQ(pixel.dy, 2.5);
    EXPECT_EQ(pixel.dx, -1);
    EXPECT_TRUE(pixel.continuous);
    EXPECT_EQ(pixel.phase, 4);
    EXPECT_EQ(pixel.momentum, 3);
    EXPECT_EQ(pixel.flags, EventFlags::shift);
    EXPECT_EQ(pixel.at, (Point{10, 20}));
    // A plain scroll line leaves this at 0; the scroll-user-data form below is what sets it.
    EXPECT_EQ(pixel.userData, 0);

    // The same words as a scroll line after the value of field 42.
    const auto marked = body<scenario::ScrollLine, scenario::InputLine>(
                            parsed("scroll-user-data -1447842627 pixel 2.5 -1 continuous mods shift"))
                            .input;
    // The value stands before the unit and keeps its sign. It can't be left out: with "line" in
    // its place the malformed table expects an error.
    EXPECT_EQ(marked.userData, -1447842627);
    EXPECT_EQ(marked.unit, sim::ScrollInput::Unit::pixel);
    EXPECT_EQ(marked.dy, 2.5);
    EXPECT_EQ(marked.dx, -1);
    EXPECT_TRUE(marked.continuous);
    EXPECT_EQ(marked.flags, EventFlags::shift);

    // The same words as a window line.
    const auto opened = body<scenario::OpenWindowLine, scenario::InputLine>(
                            parsed("open-window w3 app 502 frame 1 2 300 200 minimized green zoom"))
                            .window.setup;
    // OpenWindowLine wraps a whole window line, so the setup compared here has the same type and
    // fields as the one a scene's window line fills in. A change to the window options therefore
    // reaches both kinds of line.
    EXPECT_EQ(opened.id, QStringLiteral("w3"));
    EXPECT_EQ(opened.pid, 502);
    EXPECT_EQ(opened.frame, Rect(1, 2, 300, 200));
    EXPECT_TRUE(opened.minimized);
    // The word after green wins over the fullScreen value that window w2 above gets without one.
    EXPECT_EQ(opened.green, sim::GreenButton::zoom);

    EXPECT_EQ((body<scenario::WaitLine, scenario::InputLine>(parsed("wait 0.05")).seconds), 0.05);
    // A start without names is accepted and gives an empty list, so code that uses the line has to
    // handle that case. A name that isn't known is an error instead.
    EXPECT_TRUE(
        (body<scenario::ModuleStartLine, scenario::InputLine>(parsed("module start")).names.isEmpty()));
    // QStringList compares element by element, so this also checks that the names keep their
    // written order and aren't sorted.
    EXPECT_EQ((body<scenario::ModuleStartLine, scenario::InputLine>(parsed("module start snap dock")).names),
              (QStringList{QStringLiteral("snap"), QStringLiteral("dock")}));
    // Both answers are checked, since a flag stuck at true would pass the first line alone.
    EXPECT_TRUE((body<scenario::AlertAnswerLine, scenario::InputLine>(parsed("alert first")).first));
    EXPECT_FALSE((body<scenario::AlertAnswerLine, scenario::InputLine>(parsed("alert second")).first));
}

TEST(Parser, ReadsTheExpectationsValues) {
    const auto last = body<scenario::ExpectLastScroll, scenario::Expectation>(
        parsed("expect received 501 last-scroll 11=-3 96=-30 88=1 flags=0x20000"));
    // Ends the test on a wrong count, because the entries are indexed below.
    ASSERT_EQ(last.fields.size(), 4u);
    // The number before the = becomes an EventField: 11 gives the axis 1 delta and 88 the
    // continuous mark. Entries keep their written order, so index 0 is 11=-3, index 2 is 88=1 and
    // index 3 is the flags.
    EXPECT_EQ(last.fields[0].field, EventField::scrollWheelEventDeltaAxis1);
    EXPECT_EQ(last.fields[0].value, -3);
    EXPECT_EQ(last.fields[2].field, EventField::scrollWheelEventIsContinuous);
    // flags is no numbered field, so its entry carries an unset field, and code that walks the
    // entries must test for that before using it. The value is read as hexadecimal.
    EXPECT_FALSE(last.fields[3].field.has_value());
    EXPECT_EQ(last.fields[3].value, 0x20000);

    const auto scroll =
        body<scenario::ExpectReceivedScroll, scenario::Expectation>(parsed("expect received 7 scroll -30"));
    EXPECT_EQ(scroll.dy, -30);
    // Here an omitted dx stays unset, while the scroll input line turns it into 0. An expectation
    // has to keep "not stated" apart from "stated as 0".
    EXPECT_FALSE(scroll.dx.has_value());

    const auto postedKey =
        body<scenario::ExpectPostedKey, scenario::Expectation>(parsed("expect posted-key 3 flags 0x840000"));
    EXPECT_EQ(postedKey.code, 3);
    // 0x840000 is fn, 0x800000, together with ctrl, 0x40000. The prefix is required: 8650752 is
    // the same value in decimal, and the malformed table has it refused.
    EXPECT_EQ(postedKey.flags, 0x840000u);
    // Without the count option no number is filled in, so a missing count can be told from a
    // stated one.
    EXPECT_FALSE(postedKey.count.has_value());

    const auto contains =
        body<scenario::ExpectLog, scenario::Expectation>(parsed("expect log-contains \"a b\" count 0"));
    EXPECT_EQ(contains.kind, scenario::ExpectLog::Kind::contains);
    EXPECT_EQ(contains.text, QStringLiteral("a b"));
    // Zero is a count that can be asked for, so it has to be read as given and not taken as "no
    // count".
    EXPECT_EQ(contains.count, 0);

    // A window with no attributes behind it is a complete line and gives an empty list, not an
    // error about a missing word.
    EXPECT_TRUE((body<scenario::ExpectWrites, scenario::Expectation>(parsed("expect writes w1"))
                     .attributes.isEmpty()));
    EXPECT_EQ((body<scenario::ExpectApp, scenario::Expectation>(parsed("expect app 5 visible")).state),
              scenario::ExpectApp::State::visible);
}

// The module follows from the kind of line and isn't written on it. The same word can lead to
// different modules: "overlay release" belongs to screenshots, whereas "expect overlay" belongs to
// snap.
TEST(Parser, ReadsTheModuleLinesAndNamesTheirModule) {
    // "hidden" comes out as an unset frame and four numbers as a set one, so one optional covers
    // both forms of the line.
    EXPECT_FALSE(moduleBody<scenario::ExpectSnapOverlay>(parsed("expect overlay hidden"), "snap").frame);
    EXPECT_EQ(moduleBody<scenario::ExpectSnapOverlay>(parsed("expect overlay 6 66 708 803"), "snap").frame,
              Rect(6, 66, 708, 803));
    EXPECT_EQ(moduleBody<scenario::CaptureLine>(parsed("capture screen delay 0.3"), "screenshots").delay,
              0.3);
    EXPECT_EQ(
        moduleBody<scenario::CaptureImageLine>(parsed("capture-image checker 4"), "screenshots").checker, 4);
    // The payload type alone doesn't tell which pointer action was written; kind does, so code
    // that handles this line has to look at it.
    EXPECT_EQ(moduleBody<scenario::OverlayPointerLine>(parsed("overlay release 1 2"), "screenshots").kind,
              scenario::OverlayPointerLine::Kind::release);
    const auto file =
        moduleBody<scenario::FileLine>(parsed("file \"~/Library/My App/x\" size 4096 readonly"), "cleaner");
    // The quotes keep the blank in the path, and they aren't part of it. The ~ is passed on as
    // written, so turning it into a home folder is left to whoever uses the path.
    EXPECT_EQ(file.path, QStringLiteral("~/Library/My App/x"));
    EXPECT_EQ(file.size, 4096);
    EXPECT_TRUE(file.readOnly);
    // The line gives a size and no link target, so link has to stay unset; that is how the two
    // forms of a file line differ.
    EXPECT_FALSE(file.link.has_value());
    EXPECT_EQ(moduleBody<scenario::ShotFolderLine>(parsed("shot-folder \"~/My Shots\""), "screenshots").path,
              QStringLiteral("~/My Shots"));
    EXPECT_EQ(
        moduleBody<scenario::ExpectSaved>(parsed("expect saved \"a b.png\" 10 20"), "screenshots").fileName,
        QStringLiteral("a b.png"));
    // The first path is kept out of paths: /A/E.app is written twice, and the list holds the
    // second one and ~/L. A scenario that expects the app itself among its leftovers therefore has
    // to name it again.
    EXPECT_EQ(
        moduleBody<scenario::ExpectLeftovers>(parsed("expect leftovers /A/E.app /A/E.app ~/L"), "cleaner")
            .paths,
        (QStringList{QStringLiteral("/A/E.app"), QStringLiteral("~/L")}));
}

// Malformed lines: the message says what was expected and what was found.
struct MalformedRow {
    const char* name;
    const char* line;
    // The whole message and not an excerpt. Adding a keyword, an option or a module name to one of
    // the parser's lists therefore means changing the row that quotes the list.
    const char* message;
};

// Printed by its name in test listings.
void PrintTo(const MalformedRow& row, std::ostream* os) {
    *os << row.name;
}

class MalformedLine : public ::testing::TestWithParam<MalformedRow> {};

TEST_P(MalformedLine, IsRejectedWithWhatWasExpected) {
    // The number 9 appears in none of the expected messages: parseLine's text speaks of the words
    // alone, and the line is reported separately by parseScenario.
    const auto result = parseLine(QString::fromUtf8(GetParam().line), 9);
    // An error must come without a statement, so a half-read line can't be taken for a good one.
    EXPECT_FALSE(result.statement.has_value());
    EXPECT_EQ(result.error.toStdString(), std::string(GetParam().message));
}

// The first thing that doesn't fit is reported. Found words are printed without the quotes they
// had in the line, so the quotedNumber row shows "400" although its digits are fine: a quoted word
// is no number. The alpha and scale rows show the value bare, as in "found 2". An unquoted log
// text ends at the first blank, which leaves the x over in unquotedLogWithBlanks. The unterminated
// row expects the lexer's own message, passed on unchanged. "mods" twice is an error, not a merge.
INSTANTIATE_TEST_SUITE_P(
    Parser, MalformedLine,
    ::testing::Values(
        MalformedRow{
            "unknownKeyword", "jump 1 2",
            "expected a keyword (screen, app, window, dock, front, focus, trust, screen-recording, "
            "system-tiling, set, press, drag, release, click, key, scroll, wait, move, alert, module, "
            "scroll-user-data, open-window, capture-image, shot-folder, file, folder, bundle, capture, "
            "overlay, "
            "cleaner, expect), found \"jump\""},
        MalformedRow{"quotedKeyword", "\"press\" 1 2", "expected a keyword, found \"press\""},
        MalformedRow{"userDataMissing", "scroll-user-data line -3",
                     "expected a whole number for field 42, found \"line\""},
        MalformedRow{"userDataFraction", "scroll-user-data 1.5 line -3",
                     "expected a whole number for field 42, found \"1.5\""},
        MalformedRow{"openWindowWithoutFrame", "open-window w2 app 501",
                     "expected \"frame\", found the end of the line"},
        MalformedRow{"shotFolderRelative", "shot-folder Pictures",
                     "expected a folder beginning with / or ~/, found \"Pictures\""},
        MalformedRow{"shotFolderTwoPaths", "shot-folder ~/a ~/b",
                     "expected the end of the line, found \"~/b\""},
        MalformedRow{"missingNumber", "press 400", "expected the press point y, found the end of the line"},
        MalformedRow{"wordForNumber", "press 400 top", "expected the press point y, found \"top\""},
        MalformedRow{"quotedNumber", "press \"400\" 1", "expected the press point x, found \"400\""},
        MalformedRow{"trailingWord", "move 1 2 3", "expected the end of the line, found \"3\""},
        MalformedRow{"pressOption", "press 1 2 steps 3",
                     "expected mods or the end of the line, found \"steps\""},
        MalformedRow{"unknownModifier", "click 1 2 mods ctrl+alt",
                     "expected modifiers joined by + (ctrl, opt, shift, cmd, caps, fn), found \"ctrl+alt\""},
        MalformedRow{"modsTwice", "press 1 2 mods cmd mods ctrl",
                     "expected \"mods\" at most once, found it again"},
        MalformedRow{"zeroSteps", "drag 1 2 steps 0", "expected a step count of 1 or more, found \"0\""},
        MalformedRow{"fractionalSteps", "drag 1 2 steps 2.5",
                     "expected a step count of 1 or more, found \"2.5\""},
        MalformedRow{"negativeWait", "wait -1", "expected a number of seconds, 0 or more, found \"-1\""},
        MalformedRow{"keyOutOfRange", "key 70000", "expected a key code from 0 to 65535, found \"70000\""},
        MalformedRow{"scrollUnit", "scroll wheel 3", "expected line or pixel, found \"wheel\""},
        MalformedRow{"scrollOption", "scroll line 1 2 smooth",
                     "expected continuous, phase, momentum, mods or at, found \"smooth\""},
        MalformedRow{"pidZero", "front 0", "expected a process id, found \"0\""},
        MalformedRow{"trustValue", "trust yes", "expected a state (on or off), found \"yes\""},
        MalformedRow{"screenWithoutVisible", "screen main frame 0 0 10 10",
                     "expected \"visible\", found the end of the line"},
        MalformedRow{"negativeWidth", "screen main frame 0 0 -10 10 visible 0 0 1 1",
                     "expected the screen frame width, found \"-10\""},
        MalformedRow{"zeroScale", "screen main frame 0 0 10 10 visible 0 0 1 1 scale 0",
                     "expected a positive scale, found 0"},
        MalformedRow{"windowWithoutApp", "window w1 frame 0 0 1 1", "expected \"app\", found \"frame\""},
        MalformedRow{
            "badSubrole", "window w1 app 1 frame 0 0 1 1 subrole dialog",
            "expected a subrole (AXStandardWindow, AXDialog, AXFloatingWindow or none), found \"dialog\""},
        MalformedRow{"alphaAboveOne", "window w1 app 1 frame 0 0 1 1 alpha 2",
                     "expected an alpha from 0 to 1, found 2"},
        MalformedRow{
            "appOption", "app 5 com.x \"X\" sleepy",
            "expected path, policy, hidden, ignores-quit, hides-on-last-close, quits-on-last-close or "
            "unresponsive, found \"sleepy\""},
        MalformedRow{"appBothLastClose", "app 5 com.x \"X\" hides-on-last-close quits-on-last-close",
                     "expected hides-on-last-close or quits-on-last-close, found both"},
        MalformedRow{"dockWithoutAt", "dock \"E\" app 5 0 0 1 1", "expected app, path or at, found \"0\""},
        MalformedRow{"setWithoutValue", "set dock.mode", "expected a JSON value, found the end of the line"},
        MalformedRow{"setBareWord", "set dock.mode hide", "expected a JSON value, found \"hide\""},
        MalformedRow{"setTwoValues", "set k 1 2", "expected a JSON value, found \"1 2\""},
        MalformedRow{
            "unterminated", "expect log \"open",
            "expected a closing quote for the string opened in column 12, found the end of the line"},
        MalformedRow{"expectNothing", "expect", "expected what to expect, found the end of the line"},
        MalformedRow{
            "expectUnknown", "expect colour w1",
            "expected what to expect (frame, minimized, fullscreen, window-exists, app, log, "
            "log-contains, no-log, beeps, received, posted, posted-key, writes, setting, alert, overlay, "
            "installed, leftovers, size, in-trash, cleaner-message, editor, selection, markups, "
            "clipboard, clipboard-pixel, saved, busy, captured, candidates, scroll-timer), found \"colour\""},
        MalformedRow{"unquotedLogWithBlanks", "expect log Окна: x",
                     "expected the end of the line, found \"x\""},
        MalformedRow{
            "appState", "expect app 501 sleeping",
            "expected active, inactive, hidden, visible, running, terminated or quit-requested, found "
            "\"sleeping\""},
        MalformedRow{"boolean", "expect minimized w1 yes",
                     "expected the state (true or false), found \"yes\""},
        MalformedRow{"receivedKind", "expect received 501 clicks 1",
                     "expected keys, scroll, scroll-steps or last-scroll, found \"clicks\""},
        MalformedRow{
            "lastScrollField", "expect received 501 last-scroll 13=1",
            "expected FIELD=VALUE with a field number (11, 12, 88, 93, 94, 96, 97, 99, 123, …) or flags, "
            "found \"13=1\""},
        MalformedRow{
            "lastScrollNothing", "expect received 501 last-scroll",
            "expected FIELD=VALUE with a field number (11, 12, 88, 93, 94, 96, 97, 99, 123, …) or flags, "
            "found the end of the line"},
        MalformedRow{"postedKeyDecimalFlags", "expect posted-key 3 flags 8650752",
                     "expected flags in hexadecimal (0x…), found \"8650752\""},
        MalformedRow{"negativeCount", "expect beeps -1", "expected a count, 0 or more, found \"-1\""},
        MalformedRow{"moduleName", "module start cleaner",
                     "expected a module name (dock, snap, scroll, autoquit, screenshots), found \"cleaner\""},
        MalformedRow{"moduleVerb", "module stop", "expected \"start\", found \"stop\""},
        MalformedRow{
            "colour", "overlay color pink",
            "expected a colour (red, orange, yellow, green, blue, purple, white, black or #RRGGBB), found "
            "\"pink\""},
        MalformedRow{"overlayKey", "overlay key cmd+x",
                     "expected return, enter, escape, cmd+c, cmd+s or cmd+z, found \"cmd+x\""},
        MalformedRow{"relativePath", "file Library/x",
                     "expected a path beginning with / or ~/, found \"Library/x\""},
        MalformedRow{"captureMode", "capture window", "expected area or screen, found \"window\""},
        MalformedRow{"overlayFrame", "expect overlay 1 2 3",
                     "expected hidden or the overlay frame height, found the end of the line"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Parser, AFileReportsTheLineNumberOfTheFirstMalformedLine) {
    // This local hides the helper function parsed() for the rest of the test.
    const auto parsed = scenario::parseScenario(u"# scene\nscreen main frame 0 0 10 10 visible 0 0 10 10\n\n"
                                                u"press 1 2\nexpect frame w1 1 2 3\nexpect beeps nine\n");
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(parsed.error.has_value());
    EXPECT_EQ(parsed.error->line, 5);
    EXPECT_EQ(parsed.error->message, QStringLiteral("expected the frame height, found the end of the line"));
}

TEST(Parser, SceneLinesMustComeBeforeTheFirstInputOrExpectation) {
    const auto afterInput = scenario::parseScenario(u"app 1 - \"A\"\nset k 1\nwait 1\nset k 2\nfront 1\n");
    ASSERT_TRUE(afterInput.error.has_value());
    EXPECT_EQ(afterInput.error->line, 5);
    EXPECT_EQ(
        afterInput.error->message,
        QStringLiteral("expected scene lines before the first input or expectation line (line 3), found "
                       "\"front\""));

    // An expectation closes the scene just as an input does, even when it is the first line.
    // capture-image belongs to a module, and it is bound by the rule like any other scene line.
    const auto afterExpectation = scenario::parseScenario(u"expect beeps 0\ncapture-image red\n");
    ASSERT_TRUE(afterExpectation.error.has_value());
    EXPECT_EQ(afterExpectation.error->line, 2);
}

TEST(Parser, AWellFormedFileKeepsItsStatementsWithLineNumbers) {
    const auto parsed = scenario::parseScenario(u"# c\r\nfront 501\r\n\r\nset k 1\r\nwait 1\r\nset k 2\r\n");
    // The message is streamed only when the assertion fails, that is, when there is an error to
    // dereference.
    ASSERT_FALSE(parsed.error.has_value()) << parsed.error->message.toStdString();
    ASSERT_EQ(parsed.statements.size(), 4u);
    EXPECT_EQ(parsed.statements[0].line, 2);
    EXPECT_EQ(parsed.statements[1].line, 4);
    EXPECT_EQ(parsed.statements[3].line, 6);
    // This set comes after the wait and is still accepted, which is what the section anywhere
    // allows.
    EXPECT_EQ(parsed.statements[3].section, Section::anywhere);
}

} // namespace
