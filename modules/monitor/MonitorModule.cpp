/*
 * Runs the monitor's status item from the settings: apply creates or removes the item and its
 * repeating timer, and each tick samples the model, updates an open panel and rewrites the title.
 * A click on the item opens or closes the same panel, which is made on first need and then kept.
 * Callbacks given to the timer and the item hold weak pointers, so they do nothing once the module
 * is gone.
 */
#include "modules/monitor/MonitorModule.h"

#include "core/Fmt.h"
#include "core/Localization.h"
#include "core/Log.h"
#include "modules/monitor/ReadoutFigures.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"

#include <QPointer>

namespace {

// U+26A1 HIGH VOLTAGE SIGN with VARIATION SELECTOR-15, so it draws as text, not as an emoji.
constexpr QStringView chargingMark = u"\u26A1\uFE0E";
constexpr QStringView gaugeSymbol = u"gauge.with.dots.needle.33percent";

} // namespace

MonitorModule::MonitorModule(const Platform& platform, PanelFactory makePanel, QObject* parent)
    : QObject(parent)
    , settings_(platform.settings)
    , statusBar_(platform.statusBar)
    , scheduler_(platform.scheduler)
    , makePanel_(std::move(makePanel))
    , model_(platform.hostStatistics, platform.scheduler) {}

MonitorModule::~MonitorModule() {
    if (timer_)
        timer_->invalidate();
}

bool MonitorModule::isTimerRunning() const {
    return timer_ && timer_->isValid();
}

// Can be called again after a settings change: it compares what is wanted with what exists and
// replaces only what differs.
void MonitorModule::apply() {
    if (!settings_.enabled()) {
        if (timer_)
            timer_->invalidate();
        timer_.reset();
        // Only the item and the timer go; the model stays, so its histories are still there when
        // the module is enabled again.
        item_.reset();
        return;
    }
    if (!item_) {
        item_ = statusBar_.statusItem(StatusBar::variableLength);
        QPointer<MonitorModule> weak(this);
        StatusItem* button = item_.get();
        // The pointer is compared with the current item before it is used, so an action left from
        // a removed item does nothing.
        item_->setAction([weak, button] {
            MonitorModule* module = weak.data();
            if (module && module->item_.get() == button)
                module->togglePopover(*button);
        });
        Log::write(QStringLiteral("Мониторинг: включён"));
    }
    const double interval = settings_.effectiveInterval();
    // With the same interval the running timer keeps its rhythm, and only the title is redone to
    // follow the choice of figures.
    if (isTimerRunning() && interval_ == interval) {
        updateTitle();
        return;
    }
    if (timer_)
        timer_->invalidate();
    interval_ = interval;
    QPointer<MonitorModule> weak(this);
    timer_ = scheduler_.scheduleRepeating(interval, [weak] {
        if (MonitorModule* module = weak.data())
            module->tick();
    });
    // Samples at once instead of after a full interval. On the very first pass the processor and
    // network readings only set their baselines, so those figures start with the second.
    tick();
    updateTitle();
}

void MonitorModule::tick() {
    model_.sample();
    ++ticks_;
    // This creates the panel on the first tick, even if nobody has opened it yet.
    DetailsPanel& panel = obtainPanel();
    if (panel.isShown()) {
        // The listing is the expensive part, so it runs on every second tick only.
        if (ticks_ % 2 == 0)
            model_.refreshProcesses();
        panel.relayout();
    }
    updateTitle();
}

// The factory must return a panel, as the result is dereferenced unchecked. It is called once, so
// the reference stays valid for later ticks and clicks.
DetailsPanel& MonitorModule::obtainPanel() {
    if (!panel_)
        panel_ = makePanel_(model_);
    return *panel_;
}

QStringList MonitorModule::titleParts() const {
    QStringList parts;
    if (settings_.showCPU())
        parts << QStringLiteral("CPU ") + Fmt::percent(model_.cpu());
    if (settings_.showRAM())
        parts << QStringLiteral("RAM ") + Fmt::percent(model_.memFraction());
    if (settings_.showNet())
        parts << QStringLiteral("↓") + Fmt::shortRate(model_.netIn()) + QStringLiteral(" ↑") +
                     Fmt::shortRate(model_.netOut());
    // Without a battery reading there is no part, even with the setting on. A level of 80 reads
    // "80%", with the mark in front while charging.
    if (settings_.showBattery() && model_.battery()) {
        const BatteryInfo& battery = *model_.battery();
        parts << (battery.charging ? chargingMark.toString() : QString()) + QString::number(battery.level) +
                     QStringLiteral("%");
    }
    return parts;
}

// Takes the same switches and model values that titleParts reads, so `parts` should come from a
// call just before, with no sample between.
std::vector<StatusFigure> MonitorModule::titleFigures(const QStringList& parts) const {
    return ReadoutFigures::figures({settings_.showCPU(), settings_.showRAM(), settings_.showNet(),
                                    settings_.showBattery(), model_.cpu(), model_.memFraction(),
                                    model_.netIn(), model_.netOut(), model_.battery()},
                                   parts);
}

// The item keeps what it was last given, so each branch also clears what the other sets: text
// removes the image, and the gauge removes figures and text.
void MonitorModule::updateTitle() {
    if (!item_)
        return;
    const QStringList parts = titleParts();
    if (!parts.isEmpty()) {
        item_->setImage(QString(), QString());
        item_->setFigures(titleFigures(parts));
        item_->setAttributedTitle(parts.join(QStringLiteral("  ")), StatusTitleFont{});
        return;
    }
    item_->setFigures({});
    item_->setAttributedTitle(QString(), StatusTitleFont{});
    item_->setImage(gaugeSymbol.toString(), L(u"Мониторинг"));
}

void MonitorModule::togglePopover(const StatusItem& button) {
    DetailsPanel& panel = obtainPanel();
    if (panel.isShown()) {
        panel.hide();
        return;
    }
    // Asked for here so that opening need not wait for an even tick. The listing runs in the
    // background, so the panel can appear with the previous list first.
    model_.refreshProcesses();
    panel.show(button);
}
