/*
 * Stacks the details, a divider and a footer row, and keeps the footer's texts current. The
 * constructor creates the button and the cost line, then ends with refresh(), which fills in texts
 * and values and passes the call on to the details. Between such calls, the model's changed signal
 * updates only the cost line here, and only while the popover is visible.
 */
#include "modules/monitor/panel/MonitorPopover.h"

#include "core/AppInfo.h"
#include "core/Localization.h"
#include "modules/monitor/MonitorDisplay.h"
#include "modules/monitor/MonitorModel.h"
#include "modules/monitor/panel/MonitorDetails.h"
#include "ui/Buttons.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MonitorPopover::MonitorPopover(MonitorModel& model, std::function<void()> openSystemMonitor, QWidget* parent)
    : QWidget(parent)
    , model_(model) {
    setFixedWidth(contentWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);

    details_ = new MonitorDetails(model, true);
    column->addWidget(details_);

    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    // The colour is read once, at construction, so a change of appearance needs a new popover.
    palette.setColor(QPalette::Window, SystemColor::separator());
    divider->setPalette(palette);
    column->addWidget(divider);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // Created without a text; refresh() supplies it in the current language.
    button_ = Buttons::standard(QString());
    connect(button_, &QPushButton::clicked, this, [open = std::move(openSystemMonitor)] {
        if (open)
            open();
    });
    row->addWidget(button_);
    row->addStretch(1);
    ownCost_ = Labels::make(AppInfo::name(), Fonts::caption(), SystemColor::tertiaryLabel());
    row->addWidget(ownCost_);
    column->addLayout(row);
    // A closed panel costs nothing per tick: showing it refreshes the line.
    connect(&model, &MonitorModel::changed, this, [this] {
        if (isVisible())
            showOwnCost();
    });
    refresh();
}

QString MonitorPopover::ownCostText(const MonitorModel& model) {
    const std::optional<ProcInfo>& own = model.ownProcess();
    if (!own)
        return AppInfo::name();
    return AppInfo::name() + QStringLiteral(" · ") + MonitorDisplay::processCpuText(own->cpu) +
           QStringLiteral(" · ") + MonitorDisplay::processMemoryText(own->memMB);
}

void MonitorPopover::showOwnCost() {
    const QString text = ownCostText(model_);
    // An unchanged text is left alone, since a new one can make the label ask for another layout.
    if (text != ownCost_->text())
        ownCost_->setText(text);
}

void MonitorPopover::refresh() {
    button_->setText(L(u"Мониторинг активности"));
    ownCost_->setToolTip(L(u"Нагрузка самого Velmora: процессор и память"));
    showOwnCost();
    details_->refresh();
}

// Includes the layout's margins and spacing: 16 + 16 around, 14 + 14 between and 1 for the divider
// make 61 points on top of the details and the footer row.
int MonitorPopover::fittingHeight() const {
    return layout()->totalSizeHint().height();
}
