/*
 * Compares one parsed expectation with the state of the simulated world: its desktop, log,
 * settings and alerts. check() hands the expectation to the overload for its type, which returns
 * nothing when it holds and otherwise a sentence naming what was expected and what was found.
 * Overloads that name a window or an application first ask the scene whether it was declared, so a
 * mistyped id is reported as such and not mistaken for a closed window or a terminated
 * application. Positions, sizes and scroll distances are compared with a tolerance; counts, flags,
 * texts and settings must match exactly.
 */
#include "scenario/Expectations.h"

#include "platform/UserDefaults.h"
#include "scenario/SceneBuilder.h"
#include "sim/Desktop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace scenario {

namespace {

// The tolerance is inclusive, and the extra 1e-9 keeps a difference of exactly that size from
// failing through rounding. A NaN on either side is never near anything.
bool near(double a, double b) {
    return std::abs(a - b) <= tolerance + 1e-9;
}

QString rectText(const Rect& r) {
    return QStringList{numberText(r.x), numberText(r.y), numberText(r.width), numberText(r.height)}.join(
        u' ');
}

QString numbersText(const std::vector<double>& values) {
    QStringList words;
    for (double v : values)
        words.append(numberText(v));
    return words.isEmpty() ? QStringLiteral("none") : words.join(u' ');
}

// Writes lower-case digits without padding: 256 becomes "0x100" and 0 becomes "0x0".
QString hexText(std::uint64_t flags) {
    return QStringLiteral("0x") + QString::number(flags, 16);
}

// Only exactly 1 takes the singular, so 0 gives "0 beeps".
QString plural(qsizetype n, const QString& one, const QString& many) {
    return QString::number(n) + u' ' + (n == 1 ? one : many);
}

// The most recent lines, enough to see what happened without flooding the terminal.
QString recentLines(const QStringList& lines) {
    if (lines.isEmpty())
        return QStringLiteral("no log lines");
    // With 10 lines, 8 are shown and the loop starts at index 2; with 3 lines, all are shown from
    // index 0.
    const qsizetype shown = std::min<qsizetype>(lines.size(), 8);
    QStringList quoted;
    for (qsizetype i = lines.size() - shown; i < lines.size(); ++i)
        quoted.append(u'"' + lines[i] + u'"');
    // Both texts go into a single arg() call, which replaces the markers in one pass, so a "%2"
    // inside a log line is left as it is.
    return QStringLiteral("%1 (last: %2)")
        .arg(plural(lines.size(), QStringLiteral("log line"), QStringLiteral("log lines")),
             quoted.join(QStringLiteral(", ")));
}

// Takes the vertical delta of each event and keeps the order of arrival, which the step-by-step
// comparison depends on.
std::vector<double> pixelSteps(const std::vector<Event>& scrolls) {
    std::vector<double> steps;
    for (const Event& e : scrolls)
        steps.push_back(e.doubleValueField(EventField::scrollWheelEventPointDeltaAxis1));
    return steps;
}

// Names the running, hidden and active states whichever one was asked for, so a failed "active"
// also shows, for example, that the application had terminated.
QString appStateText(const sim::Desktop& desktop, Pid pid) {
    QStringList words{desktop.isRunning(pid) ? QStringLiteral("running") : QStringLiteral("terminated"),
                      desktop.isHidden(pid) ? QStringLiteral("hidden") : QStringLiteral("not hidden"),
                      desktop.isActive(pid) ? QStringLiteral("active") : QStringLiteral("inactive")};
    if (desktop.quitRequested(pid))
        words.append(QStringLiteral("quit requested"));
    return words.join(QStringLiteral(", "));
}

} // namespace

QString numberText(double value) {
    return QString::number(value, 'g', 12);
}

// Compares by recursion, so numbers nested in arrays and objects follow the same rule as those at
// the top.
bool sameJson(const QJsonValue& a, const QJsonValue& b) {
    // Numbers are compared as doubles, so it does not matter whether a value is stored as an
    // integer or not: 1 equals 1.0. No tolerance applies here.
    if (a.isDouble() && b.isDouble())
        return a.toDouble() == b.toDouble();
    if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        // Equal sizes are needed before the loop, which indexes both arrays by the length of the
        // first.
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i) {
            if (!sameJson(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        // keys() returns the names sorted, so the order in which they were written has no effect.
        // Once the lists are equal, each key looked up below exists in both objects.
        if (x.keys() != y.keys())
            return false;
        for (const QString& key : x.keys()) {
            if (!sameJson(x.value(key), y.value(key)))
                return false;
        }
        return true;
    }
    // Reached by strings, booleans, null and values of different kinds; a string "1" and the
    // number 1 are not equal.
    return a == b;
}

// A JSON document holds an array or an object at its top, so the value is wrapped in an array and
// the two brackets are cut off again: `[true]` is 6 bytes, and the middle 4 give `true`.
QString jsonText(const QJsonValue& value) {
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// The overload is chosen at compile time for each type the variant can hold, so a type without one
// breaks the build instead of passing unnoticed.
std::optional<QString> Expectations::check(const Expectation& expectation) const {
    return std::visit([this](const auto& e) { return (*this)(e); }, expectation);
}

// Returns a message when the process was not declared and nothing when the check may go on;
// callers return the message as their own result.
std::optional<QString> Expectations::unknownApp(Pid pid) const {
    if (scene_.declaredApp(pid))
        return std::nullopt;
    return QStringLiteral("expected an application %1 declared in the scene, found none").arg(pid);
}

// The counterpart of unknownApp for window ids, used in the same way.
std::optional<QString> Expectations::unknownWindow(const QString& id) const {
    if (scene_.declaredWindow(id))
        return std::nullopt;
    return QStringLiteral("expected a window \"%1\" declared in the scene, found none").arg(id);
}

std::optional<QString> Expectations::operator()(const ExpectFrame& e) const {
    if (auto unknown = unknownWindow(e.window))
        return unknown;
    const auto frame = world_.desktop.windowFrame(e.window);
    // A declared window may have been closed since, and then it has no frame to compare. This must
    // come before the frame is dereferenced below.
    if (!frame)
        return QStringLiteral("expected window %1 at %2, found it closed").arg(e.window, rectText(e.frame));
    // The tolerance applies to each of the four numbers separately, so small errors in position
    // and size do not add up.
    if (near(frame->x, e.frame.x) && near(frame->y, e.frame.y) && near(frame->width, e.frame.width) &&
        near(frame->height, e.frame.height))
        return std::nullopt;
    return QStringLiteral("expected window %1 at %2, found %3")
        .arg(e.window, rectText(e.frame), rectText(*frame));
}

std::optional<QString> Expectations::operator()(const ExpectWindowState& e) const {
    if (auto unknown = unknownWindow(e.window))
        return unknown;
    const sim::Desktop& desktop = world_.desktop;
    bool actual = false;
    QString what;
    // Each case sets both the actual state and the word for it, which the message uses for the
    // expected and the found side.
    switch (e.what) {
    case ExpectWindowState::What::minimized:
        actual = desktop.isMinimized(e.window);
        what = QStringLiteral("minimized");
        break;
    case ExpectWindowState::What::fullScreen:
        actual = desktop.isFullScreen(e.window);
        what = QStringLiteral("full screen");
        break;
    case ExpectWindowState::What::exists:
        actual = desktop.windowExists(e.window);
        what = QStringLiteral("open");
        break;
    }
    if (actual == e.value)
        return std::nullopt;
    // With `value` false and a minimized window, the message reads "expected window … not
    // minimized, found it minimized".
    const auto state = [&what](bool on) { return on ? what : QStringLiteral("not ") + what; };
    return QStringLiteral("expected window %1 %2, found it %3").arg(e.window, state(e.value), state(actual));
}

std::optional<QString> Expectations::operator()(const ExpectApp& e) const {
    if (auto unknown = unknownApp(e.pid))
        return unknown;
    const sim::Desktop& d = world_.desktop;
    bool holds = false;
    QString state;
    switch (e.state) {
    case ExpectApp::State::active:
        holds = d.isActive(e.pid);
        state = QStringLiteral("active");
        break;
    // Only the opposite of active; unlike visible, it does not also require the application to be
    // running.
    case ExpectApp::State::inactive:
        holds = !d.isActive(e.pid);
        state = QStringLiteral("inactive");
        break;
    case ExpectApp::State::hidden:
        holds = d.isHidden(e.pid);
        state = QStringLiteral("hidden");
        break;
    case ExpectApp::State::visible:
        // Not being hidden is not enough: an application that has terminated must not count as
        // visible.
        holds = d.isRunning(e.pid) && !d.isHidden(e.pid);
        state = QStringLiteral("visible");
        break;
    case ExpectApp::State::running:
        holds = d.isRunning(e.pid);
        state = QStringLiteral("running");
        break;
    case ExpectApp::State::terminated:
        holds = !d.isRunning(e.pid);
        state = QStringLiteral("terminated");
        break;
    // Independent of running and terminated: an application may have been asked to quit and still
    // be running.
    case ExpectApp::State::quitRequested:
        holds = d.quitRequested(e.pid);
        state = QStringLiteral("asked to quit");
        break;
    }
    if (holds)
        return std::nullopt;
    return QStringLiteral("expected application %1 %2, found it %3")
        .arg(e.pid)
        .arg(state, appStateText(d, e.pid));
}

std::optional<QString> Expectations::operator()(const ExpectLog& e) const {
    const QStringList& log = world_.log;
    switch (e.kind) {
    case ExpectLog::Kind::exact:
        // The whole line must match, including case, but it may stand anywhere in the log.
        if (log.contains(e.text))
            return std::nullopt;
        return QStringLiteral("expected the log line \"%1\", found %2").arg(e.text, recentLines(log));
    case ExpectLog::Kind::contains: {
        // Counts lines, not occurrences: a line that has the text twice adds 1.
        const auto n =
            std::count_if(log.begin(), log.end(), [&e](const QString& l) { return l.contains(e.text); });
        // A given count must match exactly, so 2 fails when 3 lines match; without one, any number
        // above 0 will do.
        if (e.count ? n == *e.count : n > 0)
            return std::nullopt;
        const QString wanted = e.count ? QString::number(*e.count) : QStringLiteral("some");
        return QStringLiteral("expected %1 log lines containing \"%2\", found %3 among %4")
            .arg(wanted, e.text)
            .arg(n)
            .arg(recentLines(log));
    }
    case ExpectLog::Kind::absent:
        // Stops at the first line that has the text and quotes it, which shows where the
        // expectation broke.
        for (const QString& line : log) {
            if (line.contains(e.text))
                return QStringLiteral("expected no log line containing \"%1\", found \"%2\"")
                    .arg(e.text, line);
        }
        return std::nullopt;
    }
    // Every case above returns, so this is reached only by a value outside the enumerators.
    return std::nullopt;
}

std::optional<QString> Expectations::operator()(const ExpectBeeps& e) const {
    // This is the desktop's total, not tied to an application, and it must match exactly: extra
    // beeps fail as well as missing ones.
    const int beeps = world_.desktop.beeps();
    if (beeps == e.count)
        return std::nullopt;
    return QStringLiteral("expected %1, found %2")
        .arg(plural(e.count, QStringLiteral("beep"), QStringLiteral("beeps")))
        .arg(beeps);
}

std::optional<QString> Expectations::operator()(const ExpectReceivedKeys& e) const {
    if (auto unknown = unknownApp(e.pid))
        return unknown;
    // Only key downs are counted, so a press and its release add 1, not 2.
    const int keys = world_.desktop.receivedKeyDowns(e.pid);
    if (keys == e.count)
        return std::nullopt;
    return QStringLiteral("expected application %1 to receive %2, found %3")
        .arg(e.pid)
        .arg(plural(e.count, QStringLiteral("key down"), QStringLiteral("key downs")))
        .arg(keys);
}

std::optional<QString> Expectations::operator()(const ExpectReceivedScroll& e) const {
    if (auto unknown = unknownApp(e.pid))
        return unknown;
    // The deltas are summed with their signs: 30 followed by -10 gives 20. With no events both
    // sums stay 0, so an expected sum of 0 also holds when nothing arrived; use scroll-steps to
    // tell these cases apart.
    double dy = 0, dx = 0;
    for (const Event& scroll : world_.desktop.receivedScrolls(e.pid)) {
        dy += scroll.doubleValueField(EventField::scrollWheelEventPointDeltaAxis1);
        dx += scroll.doubleValueField(EventField::scrollWheelEventPointDeltaAxis2);
    }
    // The horizontal sum counts only when one was expected.
    if (near(dy, e.dy) && (!e.dx || near(dx, *e.dx)))
        return std::nullopt;
    // Both texts show the horizontal sum under the same condition, so the expected and found
    // numbers line up.
    const QString wanted = e.dx ? numberText(e.dy) + u' ' + numberText(*e.dx) : numberText(e.dy);
    const QString found = e.dx ? numberText(dy) + u' ' + numberText(dx) : numberText(dy);
    return QStringLiteral("expected application %1 to receive a scroll of %2 pixels, found %3")
        .arg(e.pid)
        .arg(wanted, found);
}

std::optional<QString> Expectations::operator()(const ExpectScrollSteps& e) const {
    if (auto unknown = unknownApp(e.pid))
        return unknown;
    const std::vector<double> steps = pixelSteps(world_.desktop.receivedScrolls(e.pid));
    // Sizes are compared first because the loop indexes both lists. `same` in the loop condition
    // stops it at the first step that differs.
    bool same = steps.size() == e.steps.size();
    for (std::size_t i = 0; same && i < steps.size(); ++i)
        same = near(steps[i], e.steps[i]);
    if (same)
        return std::nullopt;
    return QStringLiteral("expected application %1 to receive scroll steps %2, found %3")
        .arg(e.pid)
        .arg(numbersText(e.steps), numbersText(steps));
}

std::optional<QString> Expectations::operator()(const ExpectLastScroll& e) const {
    if (auto unknown = unknownApp(e.pid))
        return unknown;
    // Kept in a local variable because `last` below refers to an element of it.
    const std::vector<Event> scrolls = world_.desktop.receivedScrolls(e.pid);
    // back() must not be called on an empty vector, so having no scroll at all gets its own
    // message.
    if (scrolls.empty())
        return QStringLiteral("expected application %1 to have received a scroll event, found none")
            .arg(e.pid);
    const Event& last = scrolls.back();
    // Fields are checked in the order written, and the first that differs ends the check with its
    // message.
    for (const ExpectLastScroll::Field& f : e.fields) {
        // An empty field stands for "flags". These are bits, so they are compared exactly, while
        // the numbered fields below use the tolerance.
        if (!f.field) {
            if (last.flags() == static_cast<std::uint64_t>(f.value))
                continue;
            return QStringLiteral("expected the last scroll event of %1 to have flags %2, found %3")
                .arg(e.pid)
                .arg(hexText(static_cast<std::uint64_t>(f.value)), hexText(last.flags()));
        }
        const double actual = last.doubleValueField(*f.field);
        if (!near(actual, f.value))
            return QStringLiteral("expected the last scroll event of %1 to have field %2 = %3, found %4")
                .arg(e.pid)
                .arg(f.name, numberText(f.value), numberText(actual));
    }
    return std::nullopt;
}

std::optional<QString> Expectations::operator()(const ExpectPosted& e) const {
    // Counts posted events of every type; ExpectPostedKey is the one that looks at key downs
    // alone.
    const auto posted = static_cast<int>(world_.desktop.posted().size());
    if (posted == e.count)
        return std::nullopt;
    return QStringLiteral("expected %1 posted, found %2")
        .arg(plural(e.count, QStringLiteral("event"), QStringLiteral("events")))
        .arg(posted);
}

std::optional<QString> Expectations::operator()(const ExpectPostedKey& e) const {
    int matching = 0;
    QStringList keys;
    for (const sim::PostedEvent& p : world_.desktop.posted()) {
        // Other events are skipped, so a key up with the same code does not count as a match.
        if (p.event.type() != EventType::keyDown)
            continue;
        const auto code = p.event.integerValueField(EventField::keyboardEventKeycode);
        // Each key down is listed, matching or not, so that a failure shows which codes and flags
        // were really posted.
        keys.append(QStringLiteral("%1 flags %2").arg(code).arg(hexText(p.event.flags())));
        // The flags must be equal as a whole: one extra modifier bit makes the event a mismatch.
        if (code == e.code && p.event.flags() == e.flags)
            ++matching;
    }
    if (e.count ? matching == *e.count : matching > 0)
        return std::nullopt;
    const QString wanted = e.count ? QString::number(*e.count) : QStringLiteral("some");
    return QStringLiteral("expected %1 posted key downs %2 flags %3, found %4 (posted key downs: %5)")
        .arg(wanted)
        .arg(e.code)
        .arg(hexText(e.flags))
        .arg(matching)
        .arg(keys.isEmpty() ? QStringLiteral("none") : keys.join(QStringLiteral(", ")));
}

std::optional<QString> Expectations::operator()(const ExpectWrites& e) const {
    if (auto unknown = unknownWindow(e.window))
        return unknown;
    QStringList written;
    for (const sim::AttributeWrite& w : world_.desktop.writes(e.window))
        written.append(w.attribute);
    // Order and repeats count: writes of A then B differ from B then A, and a second write of A
    // must be listed too. Two empty lists are equal.
    if (written == e.attributes)
        return std::nullopt;
    const auto listed = [](const QStringList& l) {
        return l.isEmpty() ? QStringLiteral("none") : l.join(u' ');
    };
    return QStringLiteral("expected writes to window %1: %2, found %3")
        .arg(e.window, listed(e.attributes), listed(written));
}

std::optional<QString> Expectations::operator()(const ExpectSetting& e) const {
    // The stored variant is turned into JSON so that both sides have the same form and sameJson
    // can compare them.
    const QJsonValue actual = QJsonValue::fromVariant(world_.platform.settings.value(e.key));
    if (sameJson(actual, e.value))
        return std::nullopt;
    return QStringLiteral("expected setting %1 = %2, found %3")
        .arg(e.key, jsonText(e.value), jsonText(actual));
}

std::optional<QString> Expectations::operator()(const ExpectAlert& e) const {
    QStringList shown;
    for (const AlertRequest& request : world_.alerts.shown()) {
        // One alert with exactly this message is enough, whatever else was shown before or after
        // it.
        if (request.message == e.message)
            return std::nullopt;
        // Collected only for the failure message, which lists every alert in the order of shown().
        shown.append(u'"' + request.message + u'"');
    }
    return QStringLiteral("expected an alert \"%1\", found %2")
        .arg(e.message, shown.isEmpty() ? QStringLiteral("no alerts") : shown.join(QStringLiteral(", ")));
}

} // namespace scenario
