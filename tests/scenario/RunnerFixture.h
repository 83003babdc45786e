/*
 * Lets tests give a Runner fake modules whose behaviour and call record sit in a ModuleProbe.
 * fakeEntry makes a registry entry whose factory builds a FakeModule; that module appends "<name>
 * start" or "<name> line" to the probe and then runs the test's hook. Fakes given the same probe
 * write to one list, so its order shows the order of calls across modules.
 */
#pragma once

#include "scenario/Modules.h"
#include "scenario/Runner.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// A stand-in for a real module: it records its calls and does what the test tells it to.
struct ModuleProbe {
    QStringList calls;
    std::function<void(const Platform&)> onStart;
    std::function<std::optional<QString>(const scenario::ModuleLine&, scenario::World&)> onLine;
};

class FakeModule final : public scenario::WiredModule {
public:
    FakeModule(QString name, ModuleProbe& probe, const Platform& platform)
        : name_(std::move(name))
        , probe_(probe)
        , platform_(platform) {}

    void start() override {
        probe_.calls.append(name_ + QStringLiteral(" start"));
        if (probe_.onStart)
            probe_.onStart(platform_);
    }

    std::optional<QString> perform(const scenario::ModuleLine& line, scenario::World& world) override {
        probe_.calls.append(name_ + QStringLiteral(" line"));
        // nullopt means the line succeeded, and so does a missing hook; a returned string is the
        // failure text.
        return probe_.onLine ? probe_.onLine(line, world) : std::nullopt;
    }

private:
    QString name_;
    ModuleProbe& probe_;
    Platform platform_;
};

// The factory copies the name but refers to the probe, so the probe must outlive the entry and the
// modules built from it.
inline scenario::ModuleEntry fakeEntry(const QString& name, ModuleProbe& probe,
                                       bool startsWithDelegate = true) {
    return {name, startsWithDelegate, [name, &probe](const Platform& platform, scenario::World&) {
                return std::make_unique<FakeModule>(name, probe, platform);
            }};
}

// The scene most runner tests start from.
inline const QString basicScene = QStringLiteral("screen main frame 0 0 1440 900 visible 0 60 1440 815\n"
                                                 "app 501 com.example.editor \"Editor\"\n"
                                                 "window w1 app 501 frame 200 200 600 400\n"
                                                 "front 501\n");

inline QString dataFile(const char* name) {
    return QStringLiteral(VELMORA_RUNNER_TEST_DATA "/") + QString::fromUtf8(name);
}
