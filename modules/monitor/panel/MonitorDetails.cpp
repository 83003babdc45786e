/*
 * Builds a column of metric blocks once and afterwards rewrites their contents from the model. The
 * model's `changed` signal leads to `refresh()`: through a zero-delay timer while the view is
 * visible, or through `showEvent()` if the change came while it was hidden. Two flags carry this
 * state, `refreshPending_` for a queued redraw and `stale_` for a missed one. After rewriting,
 * `refresh()` emits `contentChanged` if the height or the presence of an optional block differs
 * from before.
 */
#include "modules/monitor/panel/MonitorDetails.h"

#include "core/Fmt.h"
#include "core/Localization.h"
#include "modules/monitor/MonitorDisplay.h"
#include "modules/monitor/MonitorModel.h"
#include "modules/monitor/panel/MonitorViews.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int cpuGraphHeight = 34;
constexpr int netGraphHeight = 28;
constexpr int processCpuWidth = 44;
constexpr int processMemoryWidth = 70;

QColor tint(MonitorDisplay::BatteryTint tint) {
    return tint == MonitorDisplay::BatteryTint::red ? SystemColor::red() : SystemColor::green();
}

// A column of `first` above a row of further widgets, spaced like the blocks' content.
QWidget* stacked(QWidget* first, std::initializer_list<QWidget*> row, int rowSpacing = 12) {
    // The box starts without a parent; the layouts reparent the widgets they receive, so ownership
    // settles once the caller places the box.
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(first);
    // An empty row adds no inner layout. The network block uses this and appends its own line of
    // rates.
    if (row.size() > 0) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(rowSpacing);
        for (QWidget* widget : row)
            line->addWidget(widget);
        // The stretch takes the spare width and keeps the row's widgets together at the leading
        // edge.
        line->addStretch(1);
        column->addLayout(line);
    }
    return box;
}

// A label with an arrow symbol and a rate, in the callout font with fixed-width digits.
QWidget* rateLabel(const QString& symbol, const QColor& color, TextLine*& text) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    row->addWidget(Labels::symbol(symbol, 12, color));
    // The text line is handed back through the reference so that `refresh()` can change it later;
    // its parent is the box.
    text = new TextLine(Fonts::callout(), color);
    row->addWidget(text);
    return box;
}

} // namespace

MonitorDetails::MonitorDetails(MonitorModel& model, bool showProcesses, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , showProcesses_(showProcesses) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    cpuHistory_ = new Sparkline(SystemColor::blue(), 1.0, cpuGraphHeight);
    cpuUser_ = new Legend(SystemColor::blue());
    cpuSystem_ = new Legend(SystemColor::red());
    cpu_ = new MetricBlock(QStringLiteral("cpu"), QString(), SystemColor::blue(),
                           stacked(cpuHistory_, {cpuUser_, cpuSystem_}));
    column->addWidget(cpu_);

    memoryBar_ = new BarView(SystemColor::purple());
    memApp_ = new Legend(SystemColor::purple());
    memWired_ = new Legend(SystemColor::orange());
    memCompressed_ = new Legend(SystemColor::gray());
    memory_ = new MetricBlock(QStringLiteral("memorychip"), QString(), SystemColor::purple(),
                              stacked(memoryBar_, {memApp_, memWired_, memCompressed_}, 10));
    column->addWidget(memory_);

    // Rates have no natural upper bound, unlike the CPU shares, so this graph is not given the 1.0
    // that the CPU graph gets.
    netHistory_ = new Sparkline(SystemColor::green(), std::nullopt, netGraphHeight);
    auto* rates = new QWidget;
    auto* ratesRow = new QHBoxLayout(rates);
    ratesRow->setContentsMargins(0, 0, 0, 0);
    ratesRow->addWidget(rateLabel(QStringLiteral("arrow.down"), SystemColor::green(), netIn_));
    // The stretch between the two labels pushes download and upload to opposite edges.
    ratesRow->addStretch(1);
    ratesRow->addWidget(rateLabel(QStringLiteral("arrow.up"), SystemColor::orange(), netOut_));
    network_ =
        new MetricBlock(QStringLiteral("network"), QString(), SystemColor::green(), stacked(netHistory_, {}));
    // This needs the block's content to have a layout already, which the box from `stacked()`
    // does.
    network_->content()->layout()->addWidget(rates);
    column->addWidget(network_);

    diskBar_ = new BarView(SystemColor::teal());
    disk_ = new MetricBlock(QStringLiteral("internaldrive"), QString(), SystemColor::teal(), diskBar_);
    column->addWidget(disk_);

    batteryBar_ = new BarView(SystemColor::green());
    batteryStatus_ = Labels::make(QString(), Fonts::caption(), SystemColor::secondaryLabel());
    battery_ = new MetricBlock(QStringLiteral("battery.100"), QString(), SystemColor::green(),
                               stacked(batteryBar_, {batteryStatus_}));
    column->addWidget(battery_);

    // The list is built on request; `refresh()` tests `processes_` and `processHeading_` before it
    // touches them.
    if (showProcesses_) {
        buildProcessList();
        column->addWidget(processes_);
    }

    // Passing `this` as context ends the connection when the view is destroyed. The model is held
    // by reference and must outlive the view.
    connect(&model_, &MonitorModel::changed, this, [this] {
        // Hidden views catch up when they are shown, so a closed panel costs nothing per tick.
        if (!isVisible()) {
            stale_ = true;
            return;
        }
        // A sampling pass assigns many properties; one redraw after the pass is enough.
        if (refreshPending_)
            return;
        refreshPending_ = true;
        // A zero delay runs the redraw once control returns to the event loop, after the current
        // pass has assigned its values. The timer is bound to `this` and does not fire into a
        // destroyed view.
        QTimer::singleShot(0, this, [this] { refresh(); });
    });
    // The blocks were created with empty titles and values, so they are filled here without
    // waiting for the first change.
    refresh();
}

void MonitorDetails::buildProcessList() {
    processes_ = new QWidget;
    auto* column = new QVBoxLayout(processes_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    QFont heading = Fonts::caption();
    heading.setWeight(QFont::DemiBold);
    processHeading_ = Labels::make(QString(), heading, SystemColor::secondaryLabel());
    column->addWidget(processHeading_);
    // The rows are created once and reused; `refresh()` fills or hides them instead of rebuilding
    // widgets on each update.
    for (ProcessRow& entry : processRows_) {
        entry.row = new QWidget;
        auto* line = new QHBoxLayout(entry.row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        entry.name = new TextLine(Fonts::callout(), SystemColor::label(), TextLine::Digits::proportional);
        // The name takes all spare width. The two figures have fixed widths, so their columns line
        // up from row to row.
        line->addWidget(entry.name, 1);
        entry.cpu = new TextLine(Fonts::callout(), SystemColor::secondaryLabel(), TextLine::Digits::tabular,
                                 Qt::AlignRight);
        entry.cpu->setFixedWidth(processCpuWidth);
        line->addWidget(entry.cpu);
        entry.memory = new TextLine(Fonts::callout(), SystemColor::secondaryLabel(),
                                    TextLine::Digits::tabular, Qt::AlignRight);
        entry.memory->setFixedWidth(processMemoryWidth);
        line->addWidget(entry.memory);
        column->addWidget(entry.row);
    }
}

void MonitorDetails::showEvent(QShowEvent* event) {
    // Refreshing before the base handler brings the figures up to date as the view appears.
    if (stale_)
        refresh();
    QWidget::showEvent(event);
}

void MonitorDetails::refresh() {
    // The flags are cleared first, so a change reported from here on can queue another redraw.
    refreshPending_ = false;
    stale_ = false;
    // The height and both visibility states must be recorded before anything below alters them,
    // because the final comparison depends on them.
    const int heightBefore = sizeHint().height();
    // `isHidden()` reflects the widget's own show or hide state even while a parent is off screen,
    // where `isVisible()` would be false regardless.
    const bool batteryBefore = !battery_->isHidden();
    const bool processesBefore = processes_ && !processes_->isHidden();

    // Titles too: the language may have changed since the panel was built.
    cpu_->setTitle(L(u"Процессор"));
    memory_->setTitle(L(u"Память"));
    network_->setTitle(L(u"Сеть"));
    disk_->setTitle(L(u"Диск"));
    battery_->setTitle(L(u"Батарея"));
    if (processHeading_)
        processHeading_->setText(L(u"Больше всего нагружают"));

    cpu_->setValue(Fmt::percent(model_.cpu()));
    cpuHistory_->setValues(model_.cpuHistory());
    cpuUser_->setText(L(u"Программы %@", Fmt::percent(model_.cpuUser())));
    cpuSystem_->setText(L(u"Система %@", Fmt::percent(model_.cpuSystem())));

    memory_->setValue(L(u"%@ из %@", Fmt::bytes(model_.memUsed()), Fmt::bytes(model_.memTotal())));
    memoryBar_->setFraction(model_.memFraction());
    memApp_->setText(L(u"Программы %@", Fmt::bytes(model_.memApp())));
    memWired_->setText(L(u"Ядро %@", Fmt::bytes(model_.memWired())));
    memCompressed_->setText(L(u"Сжато %@", Fmt::bytes(model_.memCompressed())));

    netHistory_->setValues(model_.netHistory());
    netIn_->setText(Fmt::rate(model_.netIn()));
    netOut_->setText(Fmt::rate(model_.netOut()));

    disk_->setValue(L(u"свободно %@", Fmt::bytes(model_.diskFree())));
    diskBar_->setFraction(model_.diskUsedFraction());

    // A machine without a readable battery has no value here, and the whole block disappears
    // rather than showing zeros.
    if (const auto& battery = model_.battery()) {
        // One colour, chosen from the level, serves both the icon and the bar, so the two cannot
        // disagree.
        const QColor color = tint(MonitorDisplay::batteryTint(battery->level));
        battery_->setIcon(MonitorDisplay::batterySymbol(*battery), color);
        battery_->setValue(QString::number(battery->level) + QStringLiteral("%"));
        batteryBar_->setColor(color);
        // The divisor is a double: level 84 gives 0.84, where integer division would give 0.
        batteryBar_->setFraction(battery->level / 100.0);
        batteryStatus_->setText(MonitorDisplay::batteryStatusLine(*battery));
        battery_->show();
    } else {
        battery_->hide();
    }

    if (processes_) {
        const auto& top = model_.topProcesses();
        // The loop runs over the rows, not the processes, so rows left from a longer list are
        // hidden. With three processes, rows from index 3 on disappear; processes beyond the last
        // row are ignored.
        for (std::size_t i = 0; i < processRows_.size(); ++i) {
            const ProcessRow& entry = processRows_[i];
            if (i >= top.size()) {
                entry.row->hide();
                continue;
            }
            entry.name->setText(top[i].name);
            entry.cpu->setText(MonitorDisplay::processCpuText(top[i].cpu));
            entry.memory->setText(MonitorDisplay::processMemoryText(top[i].memMB));
            entry.row->show();
        }
        // An empty list hides the container as well, which takes the heading with it.
        processes_->setVisible(!top.empty());
    }

    // Updates that change just text or graphs stay silent. Visibility is compared separately from
    // height, so a block that comes or goes is reported even if the size hint happens to be equal.
    if (batteryBefore != !battery_->isHidden() ||
        processesBefore != (processes_ && !processes_->isHidden()) || heightBefore != sizeHint().height())
        emit contentChanged();
}
