/*
 * Builds a row once, in its constructor, from the page, its optional setting and the desktop's
 * availability. The clickable part and the switch are siblings in the row, so using the switch
 * does not open the page. Availability is read only here, so a later change needs a new row.
 */
#include "ui/ModuleRow.h"

#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/ModuleAvailability.h"
#include "ui/PageIcon.h"
#include "ui/RowButton.h"
#include "ui/SettingBinding.h"
#include "ui/Toggle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ModuleRow::ModuleRow(Page page, const std::optional<BoolSetting>& moduleSwitch,
                     std::function<void(Page)> select, const DesktopAvailability& desktop, QWidget* parent)
    : QWidget(parent)
    , page_(page) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(12);

    auto* link = new RowButton(this);
    link->setCursor(Qt::PointingHandCursor);
    // The title is drawn by a child label, so the button is given the name for assistive tools
    // itself.
    link->setAccessibleName(page.title());
    auto* label = new QHBoxLayout(link);
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(12);
    label->addWidget(new PageIcon(page, 30, link), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(Labels::make(page.title(), Fonts::body(), SystemColor::label(), link));
    texts->addWidget(
        Labels::wrapping(page.summary(), Fonts::caption(), SystemColor::secondaryLabel(), 2, link));
    // With an empty line no label is made and `availability_` stays null, which callers of
    // availabilityLine() must expect.
    if (const QString line = ModuleAvailability::rowLine(page, desktop); !line.isEmpty()) {
        availability_ = Labels::wrapping(line, Fonts::caption(), SystemColor::orange(), 2, link);
        availability_->setObjectName(QStringLiteral("availability"));
        texts->addWidget(availability_);
    }
    label->addLayout(texts, 1);
    connect(link, &QAbstractButton::clicked, this, [page, select = std::move(select)] {
        // Calling an empty std::function would throw, so a row made without a callback simply
        // ignores clicks.
        if (select)
            select(page);
    });
    link_ = link;
    row->addWidget(link, 1);

    if (moduleSwitch) {
        auto* toggle = new Toggle(Toggle::ControlSize::small, this);
        toggle->setAccessibleName(page.title());
        SettingBinding::bindBool(toggle, *moduleSwitch);
        // Greyed after binding, so a switch that can do nothing here is still tied to its setting.
        ModuleAvailability::holdSwitch(toggle, page, desktop);
        toggle_ = toggle;
        row->addWidget(toggle, 0, Qt::AlignVCenter);
    } else {
        // Inside the link, so the chevron's area opens the page as well.
        label->addWidget(
            Labels::symbol(QStringLiteral("chevron.right"), 11, SystemColor::tertiaryLabel(), link), 0,
            Qt::AlignVCenter);
    }
}
