/*
 * Builds the whole form once in the constructor and afterwards only brings its controls up to
 * date. A click on a mode choice writes the setting and calls refresh; a change reported by the
 * store reaches the same refresh through didChange, so stored values decide what is shown. refresh
 * uses the picker and both choices without checking them, so makePicker has to run first.
 */
#include "modules/dock/page/DockPage.h"

#include "core/Localization.h"
#include "modules/dock/page/StepBadge.h"
#include "platform/KeyNames.h"
#include "platform/UserDefaults.h"
#include "ui/AvailabilityBanner.h"
#include "ui/Dimmed.h"
#include "ui/Fonts.h"
#include "ui/FormSection.h"
#include "ui/Labels.h"
#include "ui/ModuleAvailability.h"
#include "ui/Page.h"
#include "ui/PageHeader.h"
#include "ui/SettingBinding.h"
#include "ui/Toggle.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// These strings are what the store holds, not labels. Changing one would leave a mode saved
// earlier matching neither choice, and "minimize" must also equal the default in DockSettings.
const QString minimizeMode = QStringLiteral("minimize");
const QString hideMode = QStringLiteral("hide");
} // namespace

DockPage::DockPage(UserDefaults& store, const DesktopAvailability& desktop, QWidget* parent)
    : GroupedForm(parent)
    , settings_(store) {
    // Set before any control is made, because the switch below and refresh both depend on it.
    available_ = ModuleAvailability::switchWorks(Page::dock, desktop);
    addSection()->addRow(new PageHeader(Page::dock));
    banner_ = AvailabilityBanner::addTo(*this, Page::dock, desktop);

    FormSection* module = addSection();
    const QString title = L(u"Включить модуль");
    enabled_ = SettingBinding::boundToggle(title, settings_.enabled);
    if (!available_)
        Dimmed::setEnabled(enabled_, false);
    module->addLabeledRow(title, enabled_);
    module->addRow(makePicker());

    FormSection* how = addSection(L(u"Как это работает"));
    how->addRow(step(1, L(u"Нажмите на значок активного приложения в Доке: его окна свернутся.")));
    how->addRow(step(2, L(u"Нажмите ещё раз: все окна развернутся обратно.")));
    how->addRow(step(3, KeyNames::inText(L(u"С зажатой ⌘, ⌥, ⌃ или ⇧ Док работает как обычно."))));

    // The first fill is done by hand, since didChange tells only of later changes.
    refresh();
    connect(&store, &UserDefaults::didChange, this, &DockPage::refresh);
}

// Makes the row with the title on the left and the choices stacked on the right, and sets picker_,
// minimize_ and hide_ on the way.
QWidget* DockPage::makePicker() {
    picker_ = new QWidget;
    auto* row = new QHBoxLayout(picker_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const QString title = L(u"При первом клике");
    picker_->setAccessibleName(title);
    row->addWidget(Labels::make(title, Fonts::body()), 0, Qt::AlignTop);
    row->addStretch(1);

    auto* choices = new QVBoxLayout;
    choices->setSpacing(6);
    const auto choice = [this, choices](const QString& text, const QString& value) {
        auto* button = new QRadioButton(text, picker_);
        button->setFont(Fonts::body());
        // Managed by hand, so that a stored value neither choice offers can select neither.
        button->setAutoExclusive(false);
        // clicked comes from the user and not from setChecked, so refresh can set the buttons
        // without writing the mode again. The value is captured by copy because the handler
        // outlives this call.
        connect(button, &QRadioButton::clicked, this, [this, value] {
            settings_.mode.set(value);
            // A click on the chosen one would otherwise leave it unchecked.
            refresh();
        });
        choices->addWidget(button);
        return button;
    };
    minimize_ = choice(L(u"Свернуть окна в Док"), minimizeMode);
    hide_ = choice(KeyNames::inText(L(u"Скрыть приложение (как ⌘H)")), hideMode);
    row->addLayout(choices);
    return picker_;
}

QWidget* DockPage::step(int number, const QString& text) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* badge = new StepBadge(number, row);
    QLabel* label = Labels::wrapping(text, Fonts::body(), SystemColor::label(), 0, row);
    // Layouts have no baseline alignment: shift whichever sits higher so the first baselines meet.
    const int shift = badge->baseline() - QFontMetrics(label->font()).ascent();
    // A positive shift lowers the text, a negative one lowers the badge, and the other margin is
    // 0. With the badge's baseline at 14 and a text ascent of 12 the text moves down 2; with an
    // ascent of 17 the badge moves down 3.
    label->setContentsMargins(0, std::max(shift, 0), 0, 0);
    badge->setContentsMargins(0, 0, 0, 0);
    auto* badgeColumn = new QVBoxLayout;
    badgeColumn->setContentsMargins(0, std::max(-shift, 0), 0, 0);
    badgeColumn->addWidget(badge);
    // Takes up the height left over when the text wraps, so the badge stays beside the first line.
    badgeColumn->addStretch(1);
    layout->addLayout(badgeColumn);
    layout->addWidget(label, 1, Qt::AlignTop);
    return row;
}

void DockPage::refresh() {
    const QString mode = settings_.mode();
    // setChecked emits toggled when the state changes; the blockers keep both buttons silent until
    // this function returns.
    const QSignalBlocker quietMinimize(minimize_);
    const QSignalBlocker quietHide(hide_);
    minimize_->setChecked(mode == minimizeMode);
    hide_->setChecked(mode == hideMode);
    // Shown but fixed while the module is off or cannot work here; the stored mode stays as it is.
    picker_->setEnabled(available_ && settings_.enabled());
}
