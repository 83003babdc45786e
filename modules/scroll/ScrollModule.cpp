/*
 * Changes how mouse wheels scroll, by one of two routes picked in start. If the platform offers
 * wheelDevices, the direction is set there and follows the settings. Otherwise a tap hands scroll
 * events to handleScroll, which passes them on, inverts them in place or swallows them. Swallowed
 * distance collects in vertical_ and horizontal_, and a timer drains it through tick and post
 * until both axes settle. Posted events come back through the same tap and are recognised by their
 * marker.
 */
#include "modules/scroll/ScrollModule.h"

#include "core/Log.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"

namespace {

// Shift is left out on purpose: handleScroll treats it as a change of axis, not as zooming.
constexpr std::uint64_t zoomModifiers = EventFlags::control | EventFlags::alternate | EventFlags::command;
// At most this many lines of each diagnostic kind per run.
constexpr int diagnosticLines = 25;
// A separate, smaller allowance for zoom lines, counted by zoomLogged_, so ordinary scrolling
// cannot use it up.
constexpr int zoomLines = 6;

QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString field(const Event& event, EventField which) {
    return QString::number(event.integerValueField(which));
}

QString hex(std::uint64_t flags) {
    return QString::number(flags, 16).toUpper();
}

// Describes a tap that may alter or drop events, which swallowing a wheel event requires; a
// listen-only tap could not. The mask limits it to scroll-wheel events.
TapDescription scrollTap() {
    TapDescription description;
    description.placement = TapPlacement::headInsert;
    description.options = TapOptions::defaultTap;
    description.eventsOfInterest = eventMaskBit(EventType::scrollWheel);
    description.startLine = [] { return QStringLiteral("Прокрутка: перехват запущен"); };
    description.failureLine = QStringLiteral("Прокрутка: НЕ удалось создать перехват");
    description.disabledLine = TapDescription::disabledLineWithType(QStringLiteral("Прокрутка: "));
    return description;
}

} // namespace

ScrollModule::ScrollModule(const Platform& platform)
    : platform_(platform)
    , settings_(platform.settings)
    , tap_(
          platform, scrollTap(),
          [this](EventType type, Event& event) -> std::optional<Event> {
              // handleScroll reads scroll fields and counts what it sees, so other event types
              // turn back before it.
              if (type != EventType::scrollWheel)
                  return event;
              return handleScroll(event);
          },
          &Log::write) {}

ScrollModule::~ScrollModule() {
    // The connection was made without a receiver object, so Qt would not end it with the module,
    // and its lambda would be left with a dangling pointer. If start never connected, this does
    // nothing.
    QObject::disconnect(settingsWatch_);
    stopTimer();
}

// Chooses between the tap and the driver route. On the driver route followsSettings_ makes a
// second call return early, so the settings are not watched twice.
void ScrollModule::start() {
    if (platform_.wheelDevices == nullptr) {
        tap_.start();
        return;
    }
    if (followsSettings_)
        return;
    followsSettings_ = true;
    Log::write(QStringLiteral("Прокрутка: направление колеса меняется в драйвере мыши, обратное=") +
               flag(settings_.enabled() && settings_.reverse()));
    // The signal reports later changes only, so the stored values have to be applied once by hand.
    applyToDevices();
    settingsWatch_ =
        QObject::connect(&platform_.settings, &UserDefaults::didChange, [this] { applyToDevices(); });
}

// Dereferences wheelDevices unchecked; start reaches it, and connects it, only after ruling out
// null.
void ScrollModule::applyToDevices() {
    // The module's switch and the reverse switch together: either off gives every mouse its own value.
    const bool reversed = settings_.enabled() && settings_.reverse();
    // The signal also arrives for settings that have nothing to do with scrolling, so the devices
    // are written only when the direction really differs.
    if (platform_.wheelDevices->isReversed() != reversed)
        platform_.wheelDevices->setReversed(reversed);
}

// The order of the checks is the logic: own events, disabled module, trackpad, zoom modifiers,
// smoothing, plain reversal. Each earlier case returns before a later one could change the event.
std::optional<Event> ScrollModule::handleScroll(Event& event) {
    // Our own output goes through the same tap; it must come out exactly as posted.
    if (event.integerValueField(EventField::eventSourceUserData) == marker)
        return event;

    const bool enabled = settings_.enabled();
    // Placed before the enabled and trackpad checks, so events the module leaves alone are logged,
    // and counted, too.
    if (diagnosed_ < diagnosticLines) {
        ++diagnosed_;
        logDiagnostics(event, enabled, settings_.smooth());
    }
    if (!enabled)
        return event;

    const bool continuous = event.integerValueField(EventField::scrollWheelEventIsContinuous) != 0;
    // A trackpad (continuous, with a gesture or momentum phase) is never touched.
    if (continuous && (event.integerValueField(EventField::scrollWheelEventScrollPhase) != 0 ||
                       event.integerValueField(EventField::scrollWheelEventMomentumPhase) != 0))
        return event;

    // Trackpad gestures have already returned, so this one-time line describes the first wheel
    // event met while the module is enabled.
    if (!loggedWheel_) {
        loggedWheel_ = true;
        Log::write(QStringLiteral("Прокрутка: колесо мыши обнаружено (") +
                   (continuous ? QStringLiteral("через Logi") : QStringLiteral("щелчки")) +
                   QStringLiteral(", плавность=") + flag(settings_.smooth()) + QStringLiteral(", обратное=") +
                   flag(settings_.reverse()) + QLatin1Char(')'));
    }

    const std::uint64_t keyboard = platform_.eventTaps.flagsState();
    const std::uint64_t held = (event.flags() | keyboard) & zoomModifiers;
    // Modified events skip smoothing, because the replayed events carry no flags and the zoom
    // would turn into ordinary scrolling.
    if (held != 0)
        return passWithModifiers(event, held, keyboard);

    if (settings_.smooth()) {
        // Continuous devices report pixels and are scaled by 2, while notched wheels report lines
        // and are scaled by 48. At speed 1.5 one notch becomes 1 * 1.5 * 48 = 72 pixels, and a
        // continuous delta of 5 becomes 15.
        const double gain = settings_.speed() * (continuous ? 2.0 : 48.0);
        double dy = static_cast<double>(
                        event.integerValueField(continuous ? EventField::scrollWheelEventPointDeltaAxis1
                                                           : EventField::scrollWheelEventDeltaAxis1)) *
                    gain;
        double dx = static_cast<double>(
                        event.integerValueField(continuous ? EventField::scrollWheelEventPointDeltaAxis2
                                                           : EventField::scrollWheelEventDeltaAxis2)) *
                    gain;
        // Shift turns a vertical wheel into a horizontal one.
        if ((event.flags() & EventFlags::shift) != 0 && dx == 0) {
            // Done only when dx is zero, so an event that already scrolls sideways keeps both of
            // its axes.
            dx = dy;
            dy = 0;
        }
        // Applied after the swap, so a wheel turned sideways by Shift is reversed as well.
        const double sign = settings_.reverse() ? -1.0 : 1.0;
        ScrollSmoothing::add(vertical_, dy * sign);
        ScrollSmoothing::add(horizontal_, dx * sign);
        // A running timer is kept, so further notches join the motion in progress. An event with
        // zero deltas also gets here; the next tick then stops the timer if nothing else is left.
        startTimer();
        return std::nullopt;
    }

    if (settings_.reverse())
        invert(event);
    return event;
}

void ScrollModule::logDiagnostics(const Event& event, bool enabled, bool smooth) {
    QString source = QStringLiteral("железо");
    // Process id 0 keeps the hardware label set above; otherwise the sender's name is used, or its
    // bare pid when no name can be found.
    if (const auto pid = event.integerValueField(EventField::eventSourceUnixProcessID); pid != 0) {
        const auto app = platform_.workspace.runningApplication(static_cast<Pid>(pid));
        const std::optional<QString> name = app ? app->localizedName() : std::nullopt;
        source = name ? *name : QStringLiteral("pid ") + QString::number(pid);
    }
    Log::write(QStringLiteral("Прокрутка[диаг]: непрерывная=") +
               field(event, EventField::scrollWheelEventIsContinuous) + QStringLiteral(" строки=") +
               field(event, EventField::scrollWheelEventDeltaAxis1) + QStringLiteral(" пиксели=") +
               field(event, EventField::scrollWheelEventPointDeltaAxis1) + QStringLiteral(" фаза=") +
               field(event, EventField::scrollWheelEventScrollPhase) + QStringLiteral(" инерция=") +
               field(event, EventField::scrollWheelEventMomentumPhase) + QStringLiteral(" источник=") +
               source + QStringLiteral(" модуль=") + flag(enabled) + QStringLiteral(" плавно=") +
               flag(smooth));
}

std::optional<Event> ScrollModule::passWithModifiers(Event& event, std::uint64_t held,
                                                     std::uint64_t keyboard) {
    // Zooming follows the reversed direction only when the user asked for both.
    const bool flip = settings_.reverse() && settings_.reverseZoom();
    // Logged before the inversion, so the pixel value in the line is the one that arrived.
    if (zoomLogged_ < zoomLines) {
        ++zoomLogged_;
        const auto front = platform_.workspace.frontmostApplication();
        const std::optional<QString> name = front ? front->localizedName() : std::nullopt;
        Log::write(QStringLiteral("Прокрутка[масштаб]: флаги события=") + hex(event.flags()) +
                   QStringLiteral(" клавиатура=") + hex(keyboard) + QStringLiteral(" пиксели=") +
                   field(event, EventField::scrollWheelEventPointDeltaAxis1) + QStringLiteral(" переворот=") +
                   flag(flip) + QStringLiteral(" приложение=") + name.value_or(QStringLiteral("?")));
    }
    if (flip)
        invert(event);
    // Some mice report the wheel without the modifiers held on the keyboard; applications zoom
    // only when the event itself carries them.
    event.setFlags(event.flags() | held);
    return event;
}

// Negates both axes in all three forms, lines, pixels and fixed point, so that a receiver gets the
// same direction whichever it reads. Touches no module state.
void ScrollModule::invert(Event& event) {
    const auto negateInteger = [&event](EventField which) {
        event.setIntegerValueField(which, -event.integerValueField(which));
    };
    const auto negateDouble = [&event](EventField which) {
        event.setDoubleValueField(which, -event.doubleValueField(which));
    };
    negateInteger(EventField::scrollWheelEventDeltaAxis1);
    negateInteger(EventField::scrollWheelEventPointDeltaAxis1);
    negateDouble(EventField::scrollWheelEventFixedPtDeltaAxis1);
    negateInteger(EventField::scrollWheelEventDeltaAxis2);
    negateInteger(EventField::scrollWheelEventPointDeltaAxis2);
    negateDouble(EventField::scrollWheelEventFixedPtDeltaAxis2);
}

// A non-null timer_ means running. A second timer would drain the same axes twice as fast.
void ScrollModule::startTimer() {
    if (timer_)
        return;
    timer_ = platform_.scheduler.scheduleRepeating(tickInterval, [this] { tick(); });
}

void ScrollModule::tick() {
    // Read again on every tick, so moving the slider affects motion under way. At smoothness 0.5
    // the share is 0.24: with 48 pixels left, the first tick releases 11.52, posts 11 and carries
    // 0.52; the next releases 8.7552 of the remaining 36.48 and posts 9.
    const double share = ScrollSmoothing::releaseShare(settings_.smoothness());
    const std::int32_t ty = ScrollSmoothing::drain(vertical_, share);
    const std::int32_t tx = ScrollSmoothing::drain(horizontal_, share);
    if (ty != 0 || tx != 0)
        post(ty, tx);
    // Checked after posting, so the last whole pixels still go out before the axes are cleared.
    if (ScrollSmoothing::settled(vertical_, horizontal_)) {
        // A fraction of a pixel left in the carry is dropped with the motion.
        vertical_ = {};
        horizontal_ = {};
        stopTimer();
    }
}

void ScrollModule::post(std::int32_t vertical, std::int32_t horizontal) {
    Event event = Event::createScrollWheelEvent2(ScrollEventUnit::pixel, vertical, horizontal);
    // Without the marker handleScroll would take this for a wheel event, since it is continuous
    // and has no phase, and would smooth it again without end.
    event.setIntegerValueField(EventField::eventSourceUserData, marker);
    event.setIntegerValueField(EventField::scrollWheelEventIsContinuous, 1);
    // The pointer may have moved since the notch, so the event goes where it is now.
    event.setLocation(platform_.eventTaps.pointerLocation());
    // Cleared so that a held Shift, already turned into horizontal distance, is not applied a
    // second time by the receiver.
    event.setFlags(0);
    platform_.eventTaps.post(TapLocation::session, event);
}

// Does nothing without a timer, so the destructor can call it at any time. The reset lets
// startTimer create a new one; the axes are left for tick to clear.
void ScrollModule::stopTimer() {
    if (!timer_)
        return;
    timer_->invalidate();
    timer_.reset();
}
