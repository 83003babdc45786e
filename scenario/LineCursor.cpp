/*
 * Walks the tokens of one line with a single index and converts them on demand. The typed readers
 * check the token at next_ first and advance only when it fits, so the error can still quote the
 * offending word. The first error sticks: atEnd() then reports true, peeks and takes say no, and
 * value readers return placeholders, which ends loops that run until atEnd(). The view given to
 * the constructor is used again by rest(), so its text has to outlive the cursor.
 */
#include "scenario/LineCursor.h"

namespace scenario {

LineCursor::LineCursor(QStringView line, std::vector<Token> tokens)
    : line_(line)
    , tokens_(std::move(tokens)) {}

// found() describes the token at next_, so call this before advancing past the bad word.
void LineCursor::fail(const QString& expected) {
    failWith(QStringLiteral("expected %1, found %2").arg(expected, found()));
}

void LineCursor::failWith(const QString& message) {
    if (error_.isEmpty())
        error_ = message;
}

QString LineCursor::found() const {
    if (next_ >= tokens_.size())
        return QStringLiteral("the end of the line");
    return u'"' + tokens_[next_].text + u'"';
}

QString LineCursor::peekText() const {
    return atEnd() ? QString() : tokens_[next_].text;
}

bool LineCursor::peekIs(QStringView word) const {
    return !atEnd() && !tokens_[next_].quoted && tokens_[next_].text == word;
}

bool LineCursor::take(QStringView word) {
    if (!peekIs(word))
        return false;
    ++next_;
    return true;
}

// A repeat is reported and not taken. The false result may send the caller on to its own fail(),
// which changes nothing because the first error stays.
bool LineCursor::takeOption(QStringView word) {
    if (!peekIs(word))
        return false;
    if (options_.contains(word.toString())) {
        failWith(QStringLiteral("expected \"%1\" at most once, found it again").arg(word));
        return false;
    }
    options_.append(word.toString());
    ++next_;
    return true;
}

bool LineCursor::peekNumber() const {
    return !atEnd() && !tokens_[next_].quoted && parseNumber(tokens_[next_].text).has_value();
}

const Token* LineCursor::takeToken(const QString& what) {
    if (failed())
        return nullptr;
    if (next_ >= tokens_.size()) {
        fail(what);
        return nullptr;
    }
    return &tokens_[next_++];
}

QString LineCursor::word(const QString& what) {
    if (failed())
        return {};
    // Checked before takeToken(), which would accept a quoted string and step past it.
    if (next_ < tokens_.size() && tokens_[next_].quoted) {
        fail(what);
        return {};
    }
    const Token* token = takeToken(what);
    return token ? token->text : QString();
}

QString LineCursor::text(const QString& what) {
    const Token* token = takeToken(what);
    return token ? token->text : QString();
}

double LineCursor::number(const QString& what) {
    if (failed())
        return 0;
    if (!peekNumber()) {
        fail(what);
        return 0;
    }
    return *parseNumber(tokens_[next_++].text);
}

double LineCursor::number(const QString& what, double minimum) {
    if (failed())
        return minimum;
    // Looks ahead without taking, so a value that is too small is still next when the error quotes
    // it. Text that is no number falls through to the plain reader, which reports it.
    if (peekNumber() && *parseNumber(tokens_[next_].text) < minimum) {
        fail(what);
        return minimum;
    }
    return number(what);
}

std::int64_t LineCursor::integer(const QString& what, std::int64_t minimum, std::int64_t maximum) {
    if (failed())
        return minimum;
    const auto value = atEnd() || tokens_[next_].quoted ? std::nullopt : parseInteger(tokens_[next_].text);
    // With limits 1 and 100, both 0 and 2.5 end here; the placeholder returned is the minimum, so
    // it stays within the range.
    if (!value || *value < minimum || *value > maximum) {
        fail(what);
        return minimum;
    }
    ++next_;
    return *value;
}

std::uint64_t LineCursor::hexFlags(const QString& what) {
    if (failed())
        return 0;
    const auto value = atEnd() || tokens_[next_].quoted ? std::nullopt : parseHexFlags(tokens_[next_].text);
    if (!value) {
        fail(what);
        return 0;
    }
    ++next_;
    return *value;
}

std::uint64_t LineCursor::modifiers() {
    static const QString what = QStringLiteral("modifiers joined by + (ctrl, opt, shift, cmd, caps, fn)");
    if (failed())
        return 0;
    const auto value = atEnd() || tokens_[next_].quoted ? std::nullopt : parseModifiers(tokens_[next_].text);
    if (!value) {
        fail(what);
        return 0;
    }
    ++next_;
    return *value;
}

bool LineCursor::boolean(const QString& what) {
    // "false" comes first so that the index 0 from a failed choice() reads as false.
    return choice(what + QStringLiteral(" (true or false)"), {u"false", u"true"}) == 1;
}

bool LineCursor::onOff(const QString& what) {
    return choice(what + QStringLiteral(" (on or off)"), {u"off", u"on"}) == 1;
}

int LineCursor::choice(const QString& what, std::initializer_list<const char16_t*> words) {
    int index = 0;
    for (const char16_t* word : words) {
        if (take(QStringView(word)))
            return index;
        ++index;
    }
    // Reached once no word in the list has matched. Callers can tell this 0 from the first word
    // only through failed().
    fail(what);
    return 0;
}

Point LineCursor::point(const QString& what) {
    const double x = number(what + QStringLiteral(" x"));
    const double y = number(what + QStringLiteral(" y"));
    return {x, y};
}

Rect LineCursor::rect(const QString& what) {
    const double x = number(what + QStringLiteral(" x"));
    const double y = number(what + QStringLiteral(" y"));
    const double w = number(what + QStringLiteral(" width"), 0);
    const double h = number(what + QStringLiteral(" height"), 0);
    return {x, y, w, h};
}

QString LineCursor::path(const QString& what) {
    const QString expected = what + QStringLiteral(" beginning with / or ~/");
    if (failed())
        return {};
    const QString value = atEnd() ? QString() : tokens_[next_].text;
    if (!value.startsWith(u'/') && !value.startsWith(QStringLiteral("~/"))) {
        fail(expected);
        return {};
    }
    ++next_;
    return value;
}

QString LineCursor::rest(const QString& what) {
    if (failed())
        return {};
    if (next_ >= tokens_.size()) {
        fail(what);
        return {};
    }
    // Cut from the source line and not joined from tokens, so quotes and inner blanks survive,
    // while a trailing comment lies beyond the last token's end and is left out.
    const qsizetype begin = tokens_[next_].begin;
    const qsizetype end = tokens_.back().end;
    next_ = tokens_.size();
    return line_.sliced(begin, end - begin).toString();
}

void LineCursor::end() {
    if (!atEnd())
        fail(QStringLiteral("the end of the line"));
}

bool takeModifiers(LineCursor& cursor, std::uint64_t& flags) {
    // Without `mods`, flags keeps the caller's value; when the list after it is bad, flags becomes
    // 0 and the cursor has failed.
    if (!cursor.takeOption(u"mods"))
        return false;
    flags = cursor.modifiers();
    return true;
}

} // namespace scenario
