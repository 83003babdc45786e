#include "modules/autoquit/AutoQuitModule.h"

#include "core/Log.h"
#include "platform/Scheduler.h"
#include "platform/Workspace.h"

namespace {

QString nameOf(const RunningApplication& app) {
    return app.localizedName().value_or(QStringLiteral("?"));
}

TapDescription autoQuitTap() {
    TapDescription description;
    description.placement = TapPlacement::tailAppend;
    description.options = TapOptions::listenOnly;
    description.eventsOfInterest =
        eventMaskBit(EventType::leftMouseDown) | eventMaskBit(EventType::leftMouseUp);
    description.systemWideElement = true;
    description.startLine = [] { return QStringLiteral("Автозакрытие: перехват запущен"); };
    description.failureLine = QStringLiteral("Автозакрытие: НЕ удалось создать перехват");
    return description;
}

} // namespace

AutoQuitModule::AutoQuitModule(const Platform& platform)
    : platform_(platform)
    , ax_(platform.accessibility, platform.workspace)
    , settings_(platform.settings)
    , self_(std::make_shared<AutoQuitModule*>(this))
    , tap_(
          platform, autoQuitTap(),
          [this](EventType type, Event& event) -> std::optional<Event> {
              if (type == EventType::leftMouseDown)
                  press(event);
              else if (type == EventType::leftMouseUp)
                  release();
              return event;
          },
          &Log::write) {}

AutoQuitModule::~AutoQuitModule() = default;

void AutoQuitModule::start() {
    tap_.start();
}

bool AutoQuitModule::isExcluded(const std::optional<QString>& bundleIdentifier) const {
    if (!bundleIdentifier)
        return true;
    return AutoQuitSettings::alwaysExcluded().contains(*bundleIdentifier) ||
           settings_.exclusions().contains(*bundleIdentifier) ||
           bundleIdentifier == platform_.workspace.fileManagerIdentifier();
}

void AutoQuitModule::press(const Event& event) {
    pendingPid_.reset();
    if (!settings_.enabled())
        return;
    const Point at = event.location();
    const AXElementResult hit = platform_.accessibility.copyElementAtPosition(
        tap_.systemWide(), static_cast<float>(at.x), static_cast<float>(at.y));
    if (!hit.ok())
        return;
    // Where the window manager draws the close button it is no element: its whole title bar arms,
    // and the window count after the release tells whether the window was closed.
    const bool closeButton =
        ax_.attr<QString>(hit.element, QStringLiteral("AXSubrole")) == QStringLiteral("AXCloseButton");
    if (!closeButton && !platform_.accessibility.isOnManagedTitleBar(hit.element, at))
        return;
    const std::optional<Pid> pid = platform_.accessibility.getPid(hit.element);
    if (!pid)
        return;
    const RunningApplicationRef app = platform_.workspace.runningApplication(*pid);
    // Applications without a Dock icon (accessory, background) are not ours to quit.
    if (!app || app->activationPolicy() != ActivationPolicy::regular)
        return;
    if (isExcluded(app->bundleIdentifier())) {
        Log::write(QStringLiteral("Автозакрытие: ") + nameOf(*app) +
                   QStringLiteral(" в исключениях — не трогаю"));
        return;
    }
    Log::write(QStringLiteral("Автозакрытие: нажата красная кнопка в ") + nameOf(*app));
    pendingPid_ = pid;
    // A press on the title bar may have been its minimize button: hidden windows are then
    // minimized ones, which count.
    pendingOnTitleBar_ = !closeButton;
}

void AutoQuitModule::release() {
    if (!pendingPid_)
        return;
    const Pid pid = *pendingPid_;
    const bool onTitleBar = pendingOnTitleBar_;
    pendingPid_.reset();
    // The application needs a moment to close the window before its windows are counted.
    platform_.scheduler.asyncAfter(checkDelay,
                                   [weak = std::weak_ptr<AutoQuitModule*>(self_), pid, onTitleBar] {
                                       if (const auto module = weak.lock())
                                           (*module)->check(pid, onTitleBar);
                                   });
}

void AutoQuitModule::check(Pid pid, bool onTitleBar) {
    const RunningApplicationRef app = platform_.workspace.runningApplication(pid);
    if (!app || app->isTerminated()) {
        Log::write(QStringLiteral("Автозакрытие: приложение уже закрылось само"));
        return;
    }
    if (isExcluded(app->bundleIdentifier()))
        return;
    const QString name = nameOf(*app);
    const AXElement element = platform_.accessibility.createApplication(pid);
    platform_.accessibility.setMessagingTimeout(element, AX::applicationTimeout);
    // Every entry counts: minimized windows, panels and dialogs keep the application running.
    const std::optional<AXElementList> windows =
        ax_.attr<AXElementList>(element, QStringLiteral("AXWindows"));
    if (!windows) {
        Log::write(QStringLiteral("Автозакрытие: не удалось узнать окна ") + name +
                   QStringLiteral(", не трогаю"));
        return;
    }
    if (!onTitleBar && app->isHidden()) {
        Log::write(QStringLiteral("Автозакрытие: ") + name +
                   QStringLiteral(" спряталось вместо закрытия — завершаю"));
        app->terminate();
        return;
    }
    if (!windows->empty()) {
        Log::write(QStringLiteral("Автозакрытие: у ") + name + QStringLiteral(" осталось окон: ") +
                   QString::number(windows->size()));
        return;
    }
    Log::write(QStringLiteral("Автозакрытие: последнее окно ") + name +
               QStringLiteral(" закрыто — завершаю"));
    app->terminate();
}
