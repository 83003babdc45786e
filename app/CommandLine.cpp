/*
 * Answers --help, --version and faulty arguments with plain text. handle decodes argv, picks a
 * language and passes both to parse, which walks the arguments once and returns an Outcome without
 * printing; handle then writes its texts and hands back the status. The first argument that
 * settles the result ends the walk.
 */
#include "app/CommandLine.h"

#include "core/Localization.h"
#include "platform/linux/LinuxHost.h"
#include "ui/Page.h"

#include <array>
#include <cstdio>

namespace {

constexpr int usageError = 2;

// Qt's own command-line options (QGuiApplication, QApplication), with or without a value. Qt reads
// them with one dash or two, and a value also after "=".
struct QtOption {
    QStringView name;
    // When true and no "=" is present, parse skips the following argument as the value.
    bool takesValue;
};
constexpr std::array<QtOption, 20> qtOptions{{
    {u"platform", true},
    {u"platformpluginpath", true},
    {u"platformtheme", true},
    {u"plugin", true},
    {u"qwindowgeometry", true},
    {u"qwindowicon", true},
    {u"qwindowtitle", true},
    {u"display", true},
    {u"geometry", true},
    {u"title", true},
    {u"icon", true},
    {u"style", true},
    {u"stylesheet", true},
    {u"session", true},
    {u"qmljsdebugger", true},
    {u"reverse", false},
    {u"widgetcount", false},
    {u"nograb", false},
    {u"dograb", false},
    {u"sync", false},
}};

// The Qt option `argument` names, if any; `inlineValue` tells whether it carries its value after "=".
const QtOption* qtOption(const QString& argument, bool& inlineValue) {
    QStringView name(argument);
    // Two dashes are tested first, since such an argument also starts with one.
    if (name.startsWith(u"--"))
        name = name.mid(2);
    else if (name.startsWith(u'-'))
        name = name.mid(1);
    else
        return nullptr;
    // For --style=fusion the name here is style=fusion and equals is 5, so inlineValue becomes
    // true and the name is cut to style.
    const qsizetype equals = name.indexOf(u'=');
    inlineValue = equals >= 0;
    if (inlineValue)
        name = name.left(equals);
    for (const QtOption& option : qtOptions) {
        // Names have to match in full and in case, so a shortened form such as -plat finds nothing
        // and parse reports it as unknown.
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

QString pageIds() {
    QStringList ids;
    for (Page::Value page : Page::allCases)
        ids << Page(page).rawValue();
    return ids.join(QStringLiteral(", "));
}

class Texts {
public:
    Texts(QString language, QString name) : language_(std::move(language)), name_(std::move(name)) {}

    QString operator()(QStringView russian, std::initializer_list<QStringView> args = {}) const {
        return Localization::translate(russian, language_, name_, args);
    }

private:
    QString language_;
    QString name_;
};

QString help(const Texts& text, const QString& program) {
    const auto option = [](const QString& left, const QString& right) {
        // Two spaces, a left-aligned field of 20 and two more spaces put the description after 24
        // characters, which is why the page ids below are indented by 24 spaces. A longer left
        // part is not cut and pushes its description to the right.
        return QStringLiteral("  %1  %2\n").arg(left, -20).arg(right);
    };
    return text(u"Использование: %@ [--page СТРАНИЦА] [--snapshot ФАЙЛ]", {program}) +
           QStringLiteral("\n\n") +
           text(u"Утилиты для рабочего стола в системном трее: окна, мониторинг, скриншоты и другое.") +
           QStringLiteral("\n\n") + text(u"Параметры:") + QStringLiteral("\n") +
           option(QStringLiteral("--page ") + text(u"СТРАНИЦА"),
                  text(u"открыть окно настроек на этой странице:")) +
           QStringLiteral("%1%2\n").arg(QString(24, QLatin1Char(' ')), pageIds()) +
           option(QStringLiteral("--snapshot ") + text(u"ФАЙЛ"),
                  text(u"через 2 с записать окно настроек в ФАЙЛ (PNG) и выйти")) +
           option(QStringLiteral("-h, --help"), text(u"показать эту справку и выйти")) +
           option(QStringLiteral("--version"), text(u"показать версию и выйти")) + QStringLiteral("\n") +
           text(u"Параметры Qt (-platform, -display, -style и другие) передаются Qt.") + QStringLiteral("\n");
}

CommandLine::Outcome mistake(const Texts& text, const QString& program, const QString& first,
                             const QString& second) {
    return {usageError, QString(),
            QStringLiteral("%1: %2\n%3\n%4\n")
                .arg(program, first, second, text(u"Справка: %@ --help", {program}))};
}

} // namespace

CommandLine::Outcome CommandLine::parse(const QStringList& arguments, const QString& language,
                                        const QString& name, const QString& version) {
    const Texts text(language, name);
    // Keeps the part after the last slash: /opt/bin/tool gives tool. An empty list falls back to
    // the lower-cased name.
    const QString program =
        arguments.isEmpty() ? name.toLower() : arguments.first().section(QLatin1Char('/'), -1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool hasNext = i + 1 < arguments.size();
        // Takes effect only if no earlier argument was faulty: an unknown page followed by --help
        // reports the page mistake.
        if (argument == u"--help" || argument == u"-h")
            return {0, help(text, program), QString()};
        if (argument == u"--version")
            return {0, QStringLiteral("%1 %2\n").arg(name, version), QString()};
        if (argument == u"--page") {
            if (!hasNext)
                return mistake(text, program, text(u"После --page нужна страница."),
                               text(u"Допустимые страницы: %@", {pageIds()}));
            // Steps over the value, so that the loop does not go on to examine the page id as an
            // option.
            const QString& page = arguments.at(++i);
            if (!Page::fromRawValue(page))
                return mistake(text, program, text(u"Неизвестная страница: %@", {page}),
                               text(u"Допустимые страницы: %@", {pageIds()}));
            continue;
        }
        if (argument == u"--snapshot") {
            // A path may look like anything, even like an option.
            ++i;
            // When the option is last, i now equals the size and the loop simply ends.
            continue;
        }
        bool inlineValue = false;
        if (const QtOption* option = qtOption(argument, inlineValue)) {
            // So -platform offscreen uses up two arguments and -platform=offscreen one.
            if (option->takesValue && !inlineValue)
                ++i;
            continue;
        }
        return mistake(
            text, program, text(u"Неизвестный параметр: %@", {argument}),
            text(u"Допустимые параметры: %@", {QStringLiteral("--page, --snapshot, --help, --version")}));
    }
    // No exit status and no texts: the application should start.
    return {};
}

std::optional<int> CommandLine::handle(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CompiledBundleInfo bundle;
    // No explicit language choice is passed, so the environment's preferred languages are what the
    // result is resolved from.
    const QString language = Lang::resolve(std::nullopt, EnvironmentLanguages().preferredLanguages());
    const Outcome outcome =
        parse(arguments, language, bundle.infoString(QStringLiteral("CFBundleName")).value_or(QString()),
              bundle.infoString(QStringLiteral("CFBundleShortVersionString")).value_or(QString()));
    if (!outcome.output.isEmpty())
        std::fputs(outcome.output.toLocal8Bit().constData(), stdout);
    if (!outcome.error.isEmpty())
        std::fputs(outcome.error.toLocal8Bit().constData(), stderr);
    return outcome.exitStatus;
}
