/*
 * Turns the availability of single desktop features into what the interface and the log say about
 * each module. Fixed lists tie pages to features; helpers pick out the unavailable ones and group
 * them by explanation. The texts take a short form when one explanation covers a whole module, and
 * otherwise name the parts concerned. Nothing is stored between calls: each answer is worked out
 * from the availability passed in.
 */
#include "ui/ModuleAvailability.h"

#include "core/AvailabilityText.h"
#include "core/Localization.h"
#include "ui/Dimmed.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace ModuleAvailability {
namespace {

using AvailabilityText::explanation;
using AvailabilityText::featureTitle;
using AvailabilityText::shortReason;
using AvailabilityText::shortSource;
using AvailabilityText::titleSource;

using F = DesktopFeature;

// featuresOf() and switchFeaturesOf() return spans into these arrays, so the arrays must live as
// long as the program.
constexpr std::array dockFeatures{F::dock};
constexpr std::array windowFeatures{F::windowSnapping, F::windowShortcuts, F::greenButton};
constexpr std::array windowSwitch{F::windowSnapping};
constexpr std::array scrollFeatures{F::scrollReversal, F::scrollSmoothing};
constexpr std::array autoQuitFeatures{F::autoQuit};
constexpr std::array screenshotFeatures{F::screenshotShortcuts, F::screenCapture};
constexpr std::array screenshotSwitch{F::screenshotShortcuts};

// The module pages in the order their start lines are written, with the log's module prefix.
struct Module {
    Page page;
    const char16_t* logPrefix;
};
constexpr std::array<Module, 5> modules{{{Page::dock, u"Док: "},
                                         {Page::windows, u"Окна: "},
                                         {Page::scroll, u"Прокрутка: "},
                                         {Page::autoquit, u"Автозакрытие: "},
                                         {Page::screenshots, u"Скриншоты: "}}};

QString lowerFirst(QString text) {
    // Feature titles begin with a capital; inside a list they follow other text. Indexing an empty
    // string would be out of range, hence the check.
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// Keeps the order of featuresOf(), which sets the order of the parts in every text below. A page
// without features gives an empty list.
std::vector<DesktopFeature> unavailableOf(Page page, const DesktopAvailability& availability) {
    std::vector<DesktopFeature> result;
    for (DesktopFeature feature : featuresOf(page)) {
        if (!availability.of(feature).available)
            result.push_back(feature);
    }
    return result;
}

// Features that fail for the same reason, explained once.
struct Group {
    std::vector<DesktopFeature> features;
    QString explanation;
};

// Groups come in the order of their first feature. If the first and third of three features share
// an explanation and the second has its own, the result is {first, third}, {second}.
std::vector<Group> groupsOf(Page page, const DesktopAvailability& availability) {
    std::vector<Group> groups;
    for (DesktopFeature feature : unavailableOf(page, availability)) {
        // Compared as finished text, so two features belong together exactly when the user would
        // read the same words for both.
        const QString text = explanation(availability.of(feature), availability);
        const auto same = std::find_if(groups.begin(), groups.end(),
                                       [&](const Group& group) { return group.explanation == text; });
        if (same != groups.end())
            same->features.push_back(feature);
        else
            groups.push_back({{feature}, text});
    }
    return groups;
}

QString logReason(const FeatureAvailability& feature, const DesktopAvailability& availability) {
    QString reason = QString::fromUtf16(shortSource(feature, availability));
    // Appends what is missing in brackets, so two entries "a" and "b" add " (a, b)"; an empty list
    // adds nothing.
    if (!feature.missing.isEmpty())
        reason += QStringLiteral(" (") + feature.missing.join(QStringLiteral(", ")) + QLatin1Char(')');
    return reason;
}

} // namespace

std::span<const DesktopFeature> featuresOf(Page page) {
    switch (page.value()) {
    case Page::dock:
        return dockFeatures;
    case Page::windows:
        return windowFeatures;
    case Page::scroll:
        return scrollFeatures;
    case Page::autoquit:
        return autoQuitFeatures;
    case Page::screenshots:
        return screenshotFeatures;
    default:
        return {};
    }
}

std::span<const DesktopFeature> switchFeaturesOf(Page page) {
    switch (page.value()) {
    case Page::windows:
        return windowSwitch;
    case Page::screenshots:
        return screenshotSwitch;
    // Modules without a narrower list let any of their features keep the switch usable.
    default:
        return featuresOf(page);
    }
}

State stateOf(Page page, const DesktopAvailability& availability) {
    const std::size_t out = unavailableOf(page, availability).size();
    // Has to come before the comparison below: a page without features has 0 unavailable out of 0
    // and would otherwise count as unavailable. For the three window features, one or two missing
    // give `partly` and three give `unavailable`.
    if (out == 0)
        return State::available;
    return out == featuresOf(page).size() ? State::unavailable : State::partly;
}

bool switchWorks(Page page, const DesktopAvailability& availability) {
    const auto features = switchFeaturesOf(page);
    // The empty case is tested separately because any_of is false for an empty range, which would
    // grey the switch of a module with no desktop features. For windows only snapping counts: if
    // the shortcuts work but snapping does not, the result is false.
    return features.empty() || std::any_of(features.begin(), features.end(), [&](DesktopFeature feature) {
               return availability.of(feature).available;
           });
}

void holdSwitch(QWidget* toggle, Page page, const DesktopAvailability& availability) {
    // Works in one direction only: a usable switch is left in the state it already has.
    if (!switchWorks(page, availability))
        Dimmed::setEnabled(toggle, false);
}

QString rowLine(Page page, const DesktopAvailability& availability) {
    const State state = stateOf(page, availability);
    if (state == State::available)
        return {};
    const std::vector<Group> groups = groupsOf(page, availability);
    // Needs both conditions. With every feature out but for different reasons, a single reason
    // would be wrong for some of them, so that case goes on to the list. Here the first feature's
    // short reason stands for the whole module.
    if (state == State::unavailable && groups.size() == 1)
        return L(u"Недоступно — %@",
                 shortReason(availability.of(groups.front().features.front()), availability));
    QStringList parts;
    // Listed by feature rather than by group, so a shared reason is repeated after each title. If
    // one of the two scroll features is out, the line is "Частично: " and that single part; if
    // both are out for different reasons, it is "Недоступно — " and two parts joined by "; ".
    for (DesktopFeature feature : unavailableOf(page, availability))
        parts << lowerFirst(featureTitle(feature)) + QStringLiteral(" — ") +
                     shortReason(availability.of(feature), availability);
    return state == State::unavailable ? L(u"Недоступно — %@", parts.join(QStringLiteral("; ")))
                                       : L(u"Частично: %@", parts.join(QStringLiteral("; ")));
}

std::vector<Paragraph> pageParagraphs(Page page, const DesktopAvailability& availability) {
    const State state = stateOf(page, availability);
    const std::vector<Group> groups = groupsOf(page, availability);
    std::vector<Paragraph> paragraphs;
    for (const Group& group : groups) {
        // One explanation for the whole module needs no heading. A partly working module gets
        // headings even with a single group, since the reader must learn which parts are meant. An
        // available module has no groups and so no paragraphs.
        if (state == State::unavailable && groups.size() == 1) {
            paragraphs.push_back({QString(), group.explanation});
            continue;
        }
        QStringList titles;
        for (DesktopFeature feature : group.features)
            titles << featureTitle(feature);
        paragraphs.push_back({titles.join(QStringLiteral(", ")), group.explanation});
    }
    return paragraphs;
}

QString pageTitle(Page page, const DesktopAvailability& availability) {
    switch (stateOf(page, availability)) {
    case State::available:
        return {};
    case State::partly:
        return L(u"Работает не всё");
    case State::unavailable:
        return L(u"Не работает на этом рабочем столе");
    }
    // Reached only by a value outside the enum, since the switch handles each state.
    return {};
}

QStringList logLines(const DesktopAvailability& availability) {
    QStringList lines;
    for (const Module& module : modules) {
        const std::vector<DesktopFeature> out = unavailableOf(module.page, availability);
        if (out.empty())
            continue;
        const QString prefix = QString::fromUtf16(module.logPrefix);
        const std::vector<Group> groups = groupsOf(module.page, availability);
        // The same test as for the short form in rowLine(). The grouping compares explanations,
        // but the line itself is written with logReason().
        if (out.size() == featuresOf(module.page).size() && groups.size() == 1) {
            lines << prefix + QStringLiteral("модуль недоступен — ") +
                         logReason(availability.of(out.front()), availability);
            continue;
        }
        QStringList parts;
        for (DesktopFeature feature : out)
            parts << lowerFirst(QString::fromUtf16(titleSource(feature))) + QStringLiteral(" — ") +
                         logReason(availability.of(feature), availability);
        lines << prefix + QStringLiteral("недоступно: ") + parts.join(QStringLiteral("; "));
    }
    return lines;
}

} // namespace ModuleAvailability
