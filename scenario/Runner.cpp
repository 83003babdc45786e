/*
 * Parses a scenario, plays its statements against a simulated desktop and reports the outcome as
 * one message. Runner::runText() parses the whole text, then feeds the statements in order to a
 * fresh Run until one returns a failure. Run owns the clock, desktop, modules and settings, and
 * picks a handler by the type of the statement's body. The first input or expectation ends scene
 * setup and may start the modules, so statement order matters. runCommandLine() turns the results
 * into output and an exit code.
 */
#include "scenario/Runner.h"

#include "platform/UserDefaults.h"
#include "platform/VirtualScheduler.h"
#include "scenario/Expectations.h"
#include "scenario/InputDispatcher.h"
#include "scenario/Parser.h"
#include "scenario/ScenarioHost.h"
#include "scenario/SceneBuilder.h"
#include "sim/Desktop.h"

#include <QFile>
#include <QTextStream>

#include <ctime>

namespace scenario {

namespace {

// One scenario from its first line to its last. Members are built in the order declared and go in
// reverse, so the modules go before the desktop they use and the desktop before the clock.
class Run {
public:
    // The module factories run here, before any statement is performed, so they see a desktop
    // without the scenario's scene lines or settings.
    explicit Run(const std::vector<ModuleEntry>& modules)
        : world_{clock_,       desktop_,     desktop_.platform(host_.services()),
                 alerts_,      host_.log(),  host_.root(),
                 host_.home(), host_.files()}
        , scene_(desktop_)
        , expectations_(world_, scene_)
        , modules_(modules, world_)
        , input_(desktop_, clock_, modules_, alerts_, scene_) {}

    std::optional<QString> perform(const Statement& statement) {
        const bool action = statement.section == Statement::Section::input ||
                            statement.section == Statement::Section::expectation;
        // Scene and settings lines pass by without ending the setup, so settings written above the
        // first action are in place when the modules start.
        if (action && !sceneFinished_)
            finishScene();
        return std::visit([this, &statement](const auto& body) { return (*this)(statement, body); },
                          statement.body);
    }

    int expectationCount = 0;
    double virtualTime() const { return clock_.now(); }

private:
    // What the delegate does once launched: with accessibility trusted, it starts the modules.
    void finishScene() {
        // Set whether or not the process is trusted, so trust is looked at once; if it is missing
        // now, this function does not start the modules later.
        sceneFinished_ = true;
        if (world_.platform.accessibility.isProcessTrusted())
            modules_.startAll();
    }

    std::optional<QString> operator()(const Statement&, const SceneLine& line) { return scene_.apply(line); }
    std::optional<QString> operator()(const Statement&, const SetLine& line) {
        // A JSON null deletes the key instead of storing a null value.
        if (line.value.isNull() || line.value.isUndefined())
            host_.defaults().removeValue(line.key);
        else
            host_.defaults().setValue(line.key, line.value.toVariant());
        return std::nullopt;
    }
    std::optional<QString> operator()(const Statement&, const InputLine& line) {
        return input_.dispatch(line);
    }
    std::optional<QString> operator()(const Statement&, const Expectation& e) {
        ++expectationCount;
        return expectations_.check(e);
    }
    std::optional<QString> operator()(const Statement& statement, const ModuleLine& line) {
        // Module lines can be input or expectations, so the section decides whether one counts
        // towards the total.
        if (statement.section == Statement::Section::expectation)
            ++expectationCount;
        return modules_.perform(statement.keyword, line, world_);
    }

    ScenarioHost host_;
    VirtualScheduler clock_;
    sim::Desktop desktop_{clock_};
    ScriptedAlerts alerts_;
    World world_;
    SceneBuilder scene_;
    Expectations expectations_;
    ModuleSet modules_;
    InputDispatcher input_;
    bool sceneFinished_ = false;
};

} // namespace

Runner::Runner(std::vector<ModuleEntry> modules) : modules_(std::move(modules)) {}

RunResult Runner::runFile(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {
            false,
            QStringLiteral("%1: expected a readable scenario file, found %2").arg(path, file.errorString())};
    return runText(path, QString::fromUtf8(file.readAll()));
}

RunResult Runner::runText(const QString& fileName, const QString& text) const {
    const ParsedScenario parsed = parseScenario(text);
    if (parsed.error)
        return {false,
                QStringLiteral("%1:%2: %3").arg(fileName).arg(parsed.error->line).arg(parsed.error->message)};

    // Each call builds its own Run, so nothing carries over from one scenario to the next. It
    // borrows the runner's entries, which outlive this local object.
    Run run(modules_);
    for (const Statement& statement : parsed.statements) {
        if (auto failure = run.perform(statement))
            return {false, QStringLiteral("%1:%2: %3").arg(fileName).arg(statement.line).arg(*failure)};
    }
    const auto count = [](qsizetype n, const char* one, const char* many) {
        return QString::number(n) + u' ' + QLatin1String(n == 1 ? one : many);
    };
    // Passing the four strings in one arg() call fills the places in a single pass, so a "%2"
    // inside the file name is not replaced.
    return {true, QStringLiteral("%1: passed (%2, %3, %4 s of virtual time)")
                      .arg(fileName, count(static_cast<qsizetype>(parsed.statements.size()), "line", "lines"),
                           count(run.expectationCount, "expectation", "expectations"),
                           numberText(run.virtualTime()))};
}

// Returns 0 when all files pass, 1 at the first failure, leaving later files unrun, and 2 when no
// file is given.
int runCommandLine(const QStringList& files, QTextStream& out, QTextStream& err) {
    if (files.isEmpty()) {
        err << "usage: velmora-scenario FILE.scn [FILE.scn …]\n";
        err.flush();
        return 2;
    }
    const Runner runner;
    for (const QString& file : files) {
        const RunResult result = runner.runFile(file);
        if (!result.passed) {
            err << result.message << '\n';
            err.flush();
            return 1;
        }
        out << result.message << '\n';
        out.flush();
    }
    return 0;
}

void useUtcTimeZone() {
    // The C library keeps its own copy of the zone, so tzset() is needed to make it read TZ again.
    // The change affects the whole process.
    qputenv("TZ", "UTC");
    tzset();
}

} // namespace scenario
