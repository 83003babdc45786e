/*
 * Turns scenario text into statements by looking up each line's first word in rule tables and
 * letting the matching rule read the rest. parseScenario() splits the text and stops at the first
 * bad line; parseLine() lexes one line, picks the rule and calls its parse function with a
 * LineCursor. The rule functions do not return errors: they record a failure on the cursor, and
 * parseLine() checks it afterwards and drops the body. A new rule must therefore report bad input
 * through the cursor.
 */
#include "scenario/Parser.h"

#include "scenario/ParserRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <limits>

namespace scenario {

using rules::Body;
using Section = Statement::Section;

namespace {

// The rest of a pointer line: nothing but `mods M`.
void modifiersOnly(LineCursor& c, std::uint64_t& flags) {
    // The loop has no exit of its own after fail(): it ends when atEnd() turns true, so a failed
    // cursor has to count as being at its end. The other option loops here rely on the same.
    while (!c.atEnd()) {
        if (!takeModifiers(c, flags))
            c.fail(QStringLiteral("mods or the end of the line"));
    }
}

Body press(LineCursor& c) {
    PressLine line{c.point(QStringLiteral("the press point")), 0};
    modifiersOnly(c, line.flags);
    return InputLine(line);
}

Body drag(LineCursor& c) {
    DragLine line;
    line.to = c.point(QStringLiteral("the drag point"));
    while (!c.atEnd()) {
        if (c.takeOption(u"steps"))
            line.steps = static_cast<int>(c.integer(QStringLiteral("a step count of 1 or more"), 1, 100'000));
        else if (!takeModifiers(c, line.flags))
            c.fail(QStringLiteral("steps or mods"));
    }
    return InputLine(line);
}

Body release(LineCursor& c) {
    ReleaseLine line;
    // The point is optional and is recognised by its leading number; without one, `at` keeps its
    // default and the words are read as modifiers.
    if (c.peekNumber())
        line.at = c.point(QStringLiteral("the release point"));
    modifiersOnly(c, line.flags);
    return InputLine(line);
}

Body click(LineCursor& c) {
    ClickLine line{c.point(QStringLiteral("the click point")), 0};
    modifiersOnly(c, line.flags);
    return InputLine(line);
}

// key CODE [mods M] [repeat N]
Body key(LineCursor& c) {
    KeyLine line;
    // The range check makes the cast to 16 bits lossless.
    line.code = static_cast<std::uint16_t>(c.integer(QStringLiteral("a key code from 0 to 65535"), 0, 65535));
    while (!c.atEnd()) {
        // A repeat count of 0 is accepted, while a drag needs at least 1 step.
        if (c.takeOption(u"repeat"))
            line.repeats = static_cast<int>(c.integer(QStringLiteral("a repeat count"), 0, 100'000));
        else if (!takeModifiers(c, line.flags))
            c.fail(QStringLiteral("mods or repeat"));
    }
    return InputLine(line);
}

// line|pixel DY [DX] [continuous] [phase N] [momentum N] [mods M] [at X Y]
void scrollWords(LineCursor& c, sim::ScrollInput& in) {
    // choice() yields the index of the word found, so 0 means "line".
    in.unit = c.choice(QStringLiteral("line or pixel"), {u"line", u"pixel"}) == 0
                  ? sim::ScrollInput::Unit::line
                  : sim::ScrollInput::Unit::pixel;
    in.dy = c.number(QStringLiteral("the vertical delta"));
    // Options start with a word, so a number here can only be the horizontal delta: `line -3 2 at
    // 10 20` gives dy -3, dx 2 and the point (10, 20).
    if (c.peekNumber())
        in.dx = c.number(QStringLiteral("the horizontal delta"));
    const auto phase = [&c] {
        // The LL suffix keeps the shifts in 64 bits; the upper bound, 2147483648, would not fit a
        // 32-bit int.
        return c.integer(QStringLiteral("a whole phase number"), -(1LL << 31), 1LL << 31);
    };
    while (!c.atEnd()) {
        if (c.takeOption(u"continuous"))
            in.continuous = true;
        else if (c.takeOption(u"phase"))
            in.phase = phase();
        else if (c.takeOption(u"momentum"))
            in.momentum = phase();
        else if (c.takeOption(u"at"))
            in.at = c.point(QStringLiteral("the scroll point"));
        else if (!takeModifiers(c, in.flags))
            c.fail(QStringLiteral("continuous, phase, momentum, mods or at"));
    }
}

Body scroll(LineCursor& c) {
    ScrollLine line;
    scrollWords(c, line.input);
    return InputLine(line);
}

// scroll-user-data N line|pixel DY [DX] …: a wheel event as `scroll` makes it, with N in field 42.
Body scrollUserData(LineCursor& c) {
    ScrollLine line;
    // N stands before the unit, so it is taken first and scrollWords() then sees the same words as
    // for a plain `scroll`.
    line.input.userData =
        c.integer(QStringLiteral("a whole number for field 42"), std::numeric_limits<std::int64_t>::min(),
                  std::numeric_limits<std::int64_t>::max());
    scrollWords(c, line.input);
    return InputLine(line);
}

// open-window WID app PID frame X Y W H [options of a window line]
Body openWindow(LineCursor& c) {
    return InputLine(OpenWindowLine{rules::windowLine(c)});
}

Body wait(LineCursor& c) {
    WaitLine line{c.number(QStringLiteral("a number of seconds, 0 or more"), 0)};
    // Rules without an option loop call end() to refuse leftover words; the loops do that by
    // running to the end of the line.
    c.end();
    return InputLine(line);
}

Body move(LineCursor& c) {
    MoveLine line{c.point(QStringLiteral("the pointer position"))};
    c.end();
    return InputLine(line);
}

Body alert(LineCursor& c) {
    // True stands for the first answer: `alert second` yields index 1 and so false.
    AlertAnswerLine line{c.choice(QStringLiteral("first or second"), {u"first", u"second"}) == 0};
    c.end();
    return InputLine(line);
}

// module start [NAME ...]
Body module(LineCursor& c) {
    ModuleStartLine line;
    if (!c.take(u"start"))
        c.fail(QStringLiteral("\"start\""));
    while (!c.atEnd()) {
        const QString name = c.word(QStringLiteral("a module name"));
        // The failed() test keeps an error from word() from being replaced by this one. The name
        // is appended even after a failure, which does no harm because parseLine() then discards
        // the body.
        if (!c.failed() && !startableModules().contains(name))
            c.failWith(QStringLiteral("expected a module name (%1), found \"%2\"")
                           .arg(startableModules().join(QStringLiteral(", ")), name));
        line.names.append(name);
    }
    return InputLine(line);
}

// A keyword must not also be a scene keyword, because parseLine() searches the scene table first.
// Whole words are compared, so "scroll" does not catch "scroll-user-data" and the order of rows
// affects only the keyword list in messages.
constexpr rules::Rule inputRules[] = {
    {u"press", Section::input, press},
    {u"drag", Section::input, drag},
    {u"release", Section::input, release},
    {u"click", Section::input, click},
    {u"key", Section::input, key},
    {u"scroll", Section::input, scroll},
    {u"wait", Section::input, wait},
    {u"move", Section::input, move},
    {u"alert", Section::input, alert},
    {u"module", Section::input, module},
    {u"scroll-user-data", Section::input, scrollUserData},
    {u"open-window", Section::input, openWindow},
};

const rules::Rule* findRule(std::span<const rules::Rule> table, const QString& keyword) {
    for (const rules::Rule& rule : table) {
        if (keyword == QStringView(rule.keyword))
            return &rule;
    }
    return nullptr;
}

QString keywordList(std::initializer_list<std::span<const rules::Rule>> tables) {
    QStringList words;
    for (auto table : tables) {
        for (const rules::Rule& rule : table)
            words.append(QString::fromUtf16(rule.keyword));
    }
    return words.join(QStringLiteral(", "));
}

} // namespace

namespace rules {

std::span<const Rule> inputLines() {
    return inputRules;
}

QJsonValue parseJsonValue(LineCursor& cursor, const QString& what) {
    const QString source = cursor.rest(what);
    if (cursor.failed())
        return {};
    // The document parser takes arrays and objects only, so the value is read as an array's element.
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QStringLiteral("[%1]").arg(source).toUtf8(), &error);
    // The size test catches text that is valid inside brackets but is not one value: `1, 2`
    // becomes [1, 2] with two elements, and blank text becomes an empty array.
    if (error.error != QJsonParseError::NoError || document.array().size() != 1) {
        cursor.failWith(QStringLiteral("expected %1, found \"%2\"").arg(what, source));
        return {};
    }
    return document.array().at(0);
}

} // namespace rules

// The parser checks against this list and not the module registry, so a new startable module has
// to be added to both. A name listed here can still be refused at run time if its module was not
// built.
const QStringList& startableModules() {
    static const QStringList names{QStringLiteral("dock"), QStringLiteral("snap"), QStringLiteral("scroll"),
                                   QStringLiteral("autoquit"), QStringLiteral("screenshots")};
    return names;
}

ParsedLine parseLine(QStringView line, int number) {
    ParsedLine out;
    LexedLine lexed = lexLine(line);
    if (!lexed.error.isEmpty()) {
        out.error = lexed.error;
        return out;
    }
    // No tokens means a blank or comment line: both the statement and the error stay empty, and
    // parseScenario() skips it.
    if (lexed.tokens.empty())
        return out;
    const Token first = lexed.tokens.front();
    LineCursor cursor(line, std::vector<Token>(lexed.tokens.begin() + 1, lexed.tokens.end()));
    // A quoted first word is refused even if its text matches a keyword.
    if (first.quoted) {
        out.error = QStringLiteral("expected a keyword, found \"%1\"").arg(first.text);
        return out;
    }

    Statement statement;
    statement.line = number;
    statement.keyword = first.text;
    const rules::Rule* rule = nullptr;
    if (first.text == QStringLiteral("expect")) {
        const QString kind = cursor.word(QStringLiteral("what to expect"));
        // The kind joins the keyword, so later messages can quote both words, as in "expect busy".
        statement.keyword += u' ' + kind;
        rule = findRule(rules::expectations(), kind);
        if (!rule)
            rule = findRule(rules::moduleExpectations(), kind);
        // When the kind is missing, word() has already recorded the better error, so it is left
        // alone.
        if (!rule && !cursor.failed())
            cursor.failWith(
                QStringLiteral("expected what to expect (%1), found \"%2\"")
                    .arg(keywordList({rules::expectations(), rules::moduleExpectations()}), kind));
    } else {
        rule = findRule(rules::sceneLines(), first.text);
        if (!rule)
            rule = findRule(rules::inputLines(), first.text);
        if (!rule)
            rule = findRule(rules::moduleLines(), first.text);
        if (!rule)
            cursor.failWith(
                QStringLiteral("expected a keyword (%1, expect), found \"%2\"")
                    .arg(keywordList({rules::sceneLines(), rules::inputLines(), rules::moduleLines()}),
                         first.text));
        else if (first.text == QStringLiteral("overlay") || first.text == QStringLiteral("cleaner") ||
                 first.text == QStringLiteral("module"))
            statement.keyword += u' ' + cursor.peekText();
    }
    // This has to come before `rule` is used: a null rule always goes with a failed cursor, so
    // past this point the pointer is valid.
    if (cursor.failed()) {
        out.error = cursor.error();
        return out;
    }
    statement.section = rule->section;
    statement.body = rule->parse(cursor);
    if (cursor.failed()) {
        out.error = cursor.error();
        return out;
    }
    out.statement = std::move(statement);
    return out;
}

ParsedScenario parseScenario(QStringView text) {
    ParsedScenario out;
    int number = 0;
    int firstAction = 0; // the first input or expectation line
    for (QStringView line : text.split(u'\n')) {
        ++number;
        ParsedLine parsed = parseLine(line, number);
        if (!parsed.error.isEmpty()) {
            out.error = ParseError{number, parsed.error};
            return out;
        }
        if (!parsed.statement)
            continue;
        const Section section = parsed.statement->section;
        if (section == Section::scene && firstAction != 0) {
            out.error = ParseError{number, QStringLiteral("expected scene lines before the first input or "
                                                          "expectation line (line %1), found \"%2\"")
                                               .arg(firstAction)
                                               .arg(parsed.statement->keyword)};
            return out;
        }
        // Lines of other sections leave firstAction alone, so they do not close the scene.
        if ((section == Section::input || section == Section::expectation) && firstAction == 0)
            firstAction = number;
        out.statements.push_back(std::move(*parsed.statement));
    }
    return out;
}

} // namespace scenario
