#pragma once

#include "platform/Geometry.h"
#include "scenario/Lexer.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <optional>

// Reads the tokens of one line in order. Every reader takes one value and names what it wanted;
// the first mismatch is kept as the line's error ("expected …, found …") and later reads only
// return placeholders, so a line parser reads straight through and checks `failed()` once.
namespace scenario {

class LineCursor {
public:
    LineCursor(QStringView line, std::vector<Token> tokens);

    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }
    // Records an error unless one is already there.
    void fail(const QString& expected);
    void failWith(const QString& message);

    bool atEnd() const { return failed() || next_ >= tokens_.size(); }
    // The next token as written, without taking it; empty at the end.
    QString peekText() const;
    // The next token is this bare word (takes it when so).
    bool take(QStringView word);
    bool peekIs(QStringView word) const;
    // An optional keyword such as "mods" or "steps": takes it when next; a second one is an error.
    bool takeOption(QStringView word);
    // The next token is a number.
    bool peekNumber() const;

    // A bare word.
    QString word(const QString& what);
    // One token, quoted or not, as text.
    QString text(const QString& what);
    double number(const QString& what);
    // A number at or above `minimum`.
    double number(const QString& what, double minimum);
    std::int64_t integer(const QString& what, std::int64_t minimum, std::int64_t maximum);
    std::uint64_t hexFlags(const QString& what);
    std::uint64_t modifiers();
    bool boolean(const QString& what); // true|false
    bool onOff(const QString& what);   // on|off
    // One of the words; the chosen index (0 on error).
    int choice(const QString& what, std::initializer_list<const char16_t*> words);
    Point point(const QString& what);
    Rect rect(const QString& what);
    // A path in the scenario's tree: it begins with "/" or "~/".
    QString path(const QString& what);
    // The source of everything left on the line (blanks inside kept), taking it all.
    QString rest(const QString& what);
    // Nothing may follow.
    void end();

private:
    const Token* takeToken(const QString& what);
    QString found() const;

    QStringView line_;
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    QString error_;
    QStringList options_;
};

// Reads `mods M` when it comes next; returns whether it did.
bool takeModifiers(LineCursor& cursor, std::uint64_t& flags);

} // namespace scenario
