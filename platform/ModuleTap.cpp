/*
 * Installs one event tap for a module and stands between it and the module's handler. Starting
 * creates and enables the tap, then claims the keys it must swallow and claims them again on
 * settings changes. Incoming events go through one dispatch step, which answers disable notices
 * itself and passes the rest to the handler. The tap's callback captures the object, so
 * destruction disconnects the settings watch and invalidates the tap.
 */
#include "platform/ModuleTap.h"

#include "platform/AX.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

std::function<std::optional<QString>(EventType)> TapDescription::disabledLineWithType(const QString& prefix) {
    return [prefix](EventType type) -> std::optional<QString> {
        return prefix + QStringLiteral("система отключила перехват (") +
               QString::number(static_cast<std::uint32_t>(type)) + QStringLiteral("), включаю снова");
    };
}

std::function<std::optional<QString>(EventType)> TapDescription::disabledLineFixed(const QString& line) {
    return [line](EventType) -> std::optional<QString> { return line; };
}

ModuleTap::ModuleTap(const Platform& platform, TapDescription description, Handler handler, LogWriter log)
    : accessibility_(platform.accessibility)
    , taps_(platform.eventTaps)
    , settings_(platform.settings)
    , description_(std::move(description))
    , handler_(std::move(handler))
    , log_(std::move(log)) {
    // Reads the member, because the parameter of the same name has already been moved from.
    if (description_.systemWideElement)
        systemWide_ = accessibility_.createSystemWide();
}

ModuleTap::~ModuleTap() {
    QObject::disconnect(settingsWatch_);
    // Taps live for the run; an owner that goes away (in tests) must not be called back.
    if (tap_)
        taps_.tapInvalidate(*tap_);
}

bool ModuleTap::start() {
    if (tap_)
        return true;
    if (description_.systemWideElement)
        accessibility_.setMessagingTimeout(systemWide_, AX::systemWideTimeout);
    tap_ = taps_.tapCreate(TapLocation::session, description_.placement, description_.options,
                           description_.eventsOfInterest,
                           [this](EventType type, Event& event) { return dispatch(type, event); });
    if (!tap_) {
        if (log_)
            log_(description_.failureLine);
        return false;
    }
    taps_.tapEnable(*tap_, true);
    if (log_ && description_.startLine)
        log_(description_.startLine());
    if (description_.swallowedKeys) {
        // Runs only once the tap is stored, since without a handle the update returns early.
        updateKeys();
        // Shortcuts and their switches are settings: a change claims the new keys at once.
        settingsWatch_ =
            QObject::connect(&settings_, &UserDefaults::didChange, &taken_, [this] { updateKeys(); });
    }
    return true;
}

void ModuleTap::updateKeys() {
    if (!tap_ || !description_.swallowedKeys)
        return;
    std::vector<KeyCombo> keys = description_.swallowedKeys();
    // Unchanged keys are registered again while some are still taken, so a key its other holder
    // has released can be claimed then.
    if (keys == registered_ && taken_.list().empty())
        return;
    registered_ = keys;
    std::vector<KeyCombo> taken = taps_.tapSetKeys(*tap_, keys);
    if (log_ && description_.takenLine) {
        for (const KeyCombo& key : taken) {
            // `taken_` still holds the previous result here: if it had A and the new result is A
            // and B, only B is logged. Replacing it before this loop would silence every line.
            if (!taken_.contains(key))
                log_(description_.takenLine(key));
        }
    }
    taken_.set(std::move(taken));
}

std::optional<Event> ModuleTap::dispatch(EventType type, Event& event) {
    if (type == EventType::tapDisabledByTimeout || type == EventType::tapDisabledByUserInput) {
        if (tap_) {
            taps_.tapEnable(*tap_, true);
            if (log_ && description_.disabledLine) {
                if (auto line = description_.disabledLine(type))
                    log_(*line);
            }
        }
        // The handler never sees a disable notice; it is returned unchanged.
        return event;
    }
    // Without a handler events pass through, as returning nothing would swallow them.
    if (!handler_)
        return event;
    return handler_(type, event);
}
