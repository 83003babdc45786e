#include "modules/monitor/panel/MonitorPopover.h"

#include "core/AppInfo.h"
#include "core/Localization.h"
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
    : QWidget(parent) {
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
    palette.setColor(QPalette::Window, SystemColor::separator());
    divider->setPalette(palette);
    column->addWidget(divider);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    button_ = Buttons::standard(QString());
    connect(button_, &QPushButton::clicked, this, [open = std::move(openSystemMonitor)] {
        if (open)
            open();
    });
    row->addWidget(button_);
    row->addStretch(1);
    row->addWidget(Labels::make(AppInfo::name(), Fonts::caption(), SystemColor::tertiaryLabel()));
    column->addLayout(row);
    refresh();
}

void MonitorPopover::refresh() {
    button_->setText(L(u"Мониторинг активности"));
    details_->refresh();
}

int MonitorPopover::fittingHeight() const {
    return layout()->totalSizeHint().height();
}
