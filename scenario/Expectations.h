#pragma once

#include "scenario/Statements.h"
#include "scenario/World.h"

#include <QJsonValue>
#include <QString>

#include <optional>

// Checks the expectation lines against the desktop, the log, the settings store and the alerts.
namespace scenario {

class SceneBuilder;

class Expectations {
public:
    Expectations(const World& world, const SceneBuilder& scene) : world_(world), scene_(scene) {}

    // Nothing when the expectation holds, else "expected …, found …".
    std::optional<QString> check(const Expectation& expectation) const;

private:
    std::optional<QString> operator()(const ExpectFrame& e) const;
    std::optional<QString> operator()(const ExpectWindowState& e) const;
    std::optional<QString> operator()(const ExpectApp& e) const;
    std::optional<QString> operator()(const ExpectLog& e) const;
    std::optional<QString> operator()(const ExpectBeeps& e) const;
    std::optional<QString> operator()(const ExpectReceivedKeys& e) const;
    std::optional<QString> operator()(const ExpectReceivedScroll& e) const;
    std::optional<QString> operator()(const ExpectScrollSteps& e) const;
    std::optional<QString> operator()(const ExpectLastScroll& e) const;
    std::optional<QString> operator()(const ExpectPosted& e) const;
    std::optional<QString> operator()(const ExpectPostedKey& e) const;
    std::optional<QString> operator()(const ExpectWrites& e) const;
    std::optional<QString> operator()(const ExpectSetting& e) const;
    std::optional<QString> operator()(const ExpectAlert& e) const;

    std::optional<QString> unknownApp(Pid pid) const;
    std::optional<QString> unknownWindow(const QString& id) const;

    const World& world_;
    const SceneBuilder& scene_;
};

// Geometry and numbers are equal when they differ by at most this much.
inline constexpr double tolerance = 0.01;

// JSON values compared as the store keeps them: numbers by value, whatever their integer or
// floating kind, arrays and objects member by member.
bool sameJson(const QJsonValue& a, const QJsonValue& b);
QString jsonText(const QJsonValue& value);
// 720, 0.25, -30: numbers as a scenario writes them.
QString numberText(double value);

} // namespace scenario
