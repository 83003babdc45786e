/*
 * Turns the words of one expectation statement into an Expectation value for Expectations to check
 * later. A table pairs each keyword with a function that reads the words after it from a
 * LineCursor, strictly in the order they are written, and fills one struct. A word that cannot be
 * read is reported through the cursor, while the function still returns a Body, so the cursor has
 * to be asked whether the result counts. Nothing here looks at the scene: whether a window or
 * process exists is settled when the expectation is checked.
 */
#include "scenario/ParserRules.h"

namespace scenario::rules {

namespace {

using Section = Statement::Section;

// The cast to int loses nothing as long as maxCount itself fits in an int.
int count(LineCursor& c, const QString& what = QStringLiteral("a count, 0 or more")) {
    return static_cast<int>(c.integer(what, 0, maxCount));
}

// The range starts at 1, so 0 and negative ids are refused while parsing.
Pid pid(LineCursor& c) {
    return static_cast<Pid>(c.integer(QStringLiteral("a process id"), 1, maxPid));
}

Body frame(LineCursor& c) {
    ExpectFrame e;
    e.window = c.word(QStringLiteral("a window id"));
    e.frame = c.rect(QStringLiteral("the frame"));
    c.end();
    return Expectation(e);
}

// Shared by the three window keywords, which differ only in the property they pass as `what`.
Body windowState(LineCursor& c, ExpectWindowState::What what) {
    ExpectWindowState e;
    e.what = what;
    e.window = c.word(QStringLiteral("a window id"));
    e.value = c.boolean(QStringLiteral("the state"));
    c.end();
    return Expectation(e);
}
Body minimized(LineCursor& c) {
    return windowState(c, ExpectWindowState::What::minimized);
}
Body fullScreen(LineCursor& c) {
    return windowState(c, ExpectWindowState::What::fullScreen);
}
Body windowExists(LineCursor& c) {
    return windowState(c, ExpectWindowState::What::exists);
}

Body app(LineCursor& c) {
    ExpectApp e;
    e.pid = pid(c);
    // The index of the chosen word becomes the State, so this list must keep the order of the
    // enumerators: "hidden" is the third word, gives 2 and must be the State with value 2.
    e.state = static_cast<ExpectApp::State>(c.choice(
        QStringLiteral("active, inactive, hidden, visible, running, terminated or quit-requested"),
        {u"active", u"inactive", u"hidden", u"visible", u"running", u"terminated", u"quit-requested"}));
    c.end();
    return Expectation(e);
}

Body log(LineCursor& c) {
    ExpectLog e{ExpectLog::Kind::exact, c.text(QStringLiteral("the log line")), std::nullopt};
    c.end();
    return Expectation(e);
}

// Without `count`, one matching line is enough; `count 0` demands that there be none.
Body logContains(LineCursor& c) {
    ExpectLog e{ExpectLog::Kind::contains, c.text(QStringLiteral("the text")), std::nullopt};
    if (c.takeOption(u"count"))
        e.count = count(c);
    c.end();
    return Expectation(e);
}

Body noLog(LineCursor& c) {
    ExpectLog e{ExpectLog::Kind::absent, c.text(QStringLiteral("the text")), std::nullopt};
    c.end();
    return Expectation(e);
}

Body beeps(LineCursor& c) {
    ExpectBeeps e{count(c)};
    c.end();
    return Expectation(e);
}

// The fields of `last-scroll`, by number, and "flags".
std::optional<std::optional<EventField>> scrollField(QStringView name) {
    // The outer optional says whether the name is known, the inner one which field it is. "flags"
    // is known but has no number, so the inner one stays empty.
    if (name == QStringLiteral("flags"))
        return std::optional<EventField>();
    const auto number = parseInteger(name);
    // Checked before the cast, so that a number out of range never becomes an EventField.
    if (!number || *number < 0 || *number > 255)
        return std::nullopt;
    const auto field = static_cast<EventField>(*number);
    // A number within the range can still be a field for which Event has no slot; it is refused
    // like an unknown name.
    if (Event::slotOf(field) < 0)
        return std::nullopt;
    return std::optional<EventField>(field);
}

// Splits one word at its first `=`: "11=3" has it at index 2, which gives field 11, name "11" and
// value 3.
ExpectLastScroll::Field fieldValue(LineCursor& c) {
    static const QString what =
        QStringLiteral("FIELD=VALUE with a field number (11, 12, 88, 93, 94, 96, 97, 99, 123, …) or flags");
    ExpectLastScroll::Field out;
    const QString written = c.word(what);
    // Returns at once, so a word that could not be read is not reported a second time below.
    if (c.failed())
        return out;
    const qsizetype eq = written.indexOf(u'=');
    // An index of -1 means there is no `=`, and 0 means the name before it is empty; both leave
    // the field unset and end in the error below.
    const auto field = eq > 0 ? scrollField(QStringView(written).first(eq)) : std::nullopt;
    const QStringView value = eq > 0 ? QStringView(written).sliced(eq + 1) : QStringView();
    const auto hex = parseHexFlags(value);
    const auto number = parseNumber(value);
    if (!field || (!hex && !number)) {
        c.failWith(QStringLiteral("expected %1, found \"%2\"").arg(what, written));
        return out;
    }
    out.field = *field;
    out.name = written.first(eq);
    // The hexadecimal reading wins when both succeed. Flags travel as a double, exact for whole
    // numbers up to 2^53, and are cast back to 64 bits when checked.
    out.value = hex ? static_cast<double>(*hex) : *number;
    return out;
}

// received PID keys N | scroll DY [DX] | scroll-steps DY… | last-scroll FIELD=VALUE…
Body received(LineCursor& c) {
    const Pid p = pid(c);
    // The branches below test the index of the word in this list, so the two must change together.
    const int kind = c.choice(QStringLiteral("keys, scroll, scroll-steps or last-scroll"),
                              {u"keys", u"scroll", u"scroll-steps", u"last-scroll"});
    Expectation e;
    if (kind == 0) {
        e = ExpectReceivedKeys{p, count(c)};
    } else if (kind == 1) {
        ExpectReceivedScroll s{p, c.number(QStringLiteral("the vertical sum")), std::nullopt};
        // DX may be left out; the horizontal sum is then not compared at all.
        if (!c.atEnd())
            s.dx = c.number(QStringLiteral("the horizontal sum"));
        e = s;
    } else if (kind == 2) {
        ExpectScrollSteps s{p, {}};
        // An empty list is accepted and expects that no scroll event arrived.
        while (!c.atEnd())
            s.steps.push_back(c.number(QStringLiteral("a vertical pixel delta")));
        e = s;
    } else {
        ExpectLastScroll s{p, {}};
        // The first pair is read outside the loop, so at least one is required.
        s.fields.push_back(fieldValue(c));
        while (!c.atEnd())
            s.fields.push_back(fieldValue(c));
        e = s;
    }
    c.end();
    return e;
}

Body posted(LineCursor& c) {
    ExpectPosted e{count(c)};
    c.end();
    return Expectation(e);
}

// posted-key CODE flags 0xFLAGS [count N]
Body postedKey(LineCursor& c) {
    ExpectPostedKey e;
    e.code = static_cast<std::uint16_t>(c.integer(QStringLiteral("a key code from 0 to 65535"), 0, 65535));
    // The flags are not optional, because a posted key is compared by both code and flags.
    if (!c.take(u"flags"))
        c.fail(QStringLiteral("\"flags\""));
    e.flags = c.hexFlags(QStringLiteral("flags in hexadecimal (0x…)"));
    if (c.takeOption(u"count"))
        e.count = count(c);
    c.end();
    return Expectation(e);
}

Body writes(LineCursor& c) {
    ExpectWrites e;
    e.window = c.word(QStringLiteral("a window id"));
    // Takes every remaining word, so no end() call is needed. With no names, the window is
    // expected to have had no writes.
    while (!c.atEnd())
        e.attributes.append(c.text(QStringLiteral("an attribute name")));
    return Expectation(e);
}

Body setting(LineCursor& c) {
    ExpectSetting e;
    e.key = c.text(QStringLiteral("a settings key"));
    e.value = parseJsonValue(c, QStringLiteral("a JSON value"));
    return Expectation(e);
}

Body alert(LineCursor& c) {
    ExpectAlert e{c.text(QStringLiteral("the alert's message"))};
    c.end();
    return Expectation(e);
}

// A new expectation needs a row and a function here, and an overload of Expectations::operator()
// for its struct, or the visit in check() does not compile.
constexpr Rule expectationRules[] = {
    {u"frame", Section::expectation, frame},
    {u"minimized", Section::expectation, minimized},
    {u"fullscreen", Section::expectation, fullScreen},
    {u"window-exists", Section::expectation, windowExists},
    {u"app", Section::expectation, app},
    {u"log", Section::expectation, log},
    {u"log-contains", Section::expectation, logContains},
    {u"no-log", Section::expectation, noLog},
    {u"beeps", Section::expectation, beeps},
    {u"received", Section::expectation, received},
    {u"posted", Section::expectation, posted},
    {u"posted-key", Section::expectation, postedKey},
    {u"writes", Section::expectation, writes},
    {u"setting", Section::expectation, setting},
    {u"alert", Section::expectation, alert},
};

} // namespace

// The view stays valid for the whole run, since the table has static storage.
std::span<const Rule> expectations() {
    return expectationRules;
}

} // namespace scenario::rules
