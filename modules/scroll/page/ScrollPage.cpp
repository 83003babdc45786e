/*
 * Builds the mouse scrolling form once, in the constructor, and afterwards only changes which rows
 * are greyed. Each switch and slider is bound to its own setting, so there is no save step: a
 * change goes to the store, and the store's didChange leads back to refresh(). That method
 * combines the live settings with the desktop's abilities, which are noted once at construction.
 * The helpers build each row as one widget, because greying is applied to whole rows.
 */
#include "modules/scroll/page/ScrollPage.h"

#include "core/Localization.h"
#include "modules/scroll/page/SettingSlider.h"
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
#include "ui/SystemColors.h"
#include "ui/Toggle.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

// A labelled row of its own, so that the label greys out with the control.
QWidget* labeledRow(const QString& title, QWidget* trailing) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // The stretch of 1 gives the label all the spare width, so the trailing control keeps its own
    // size and a long title wraps.
    layout->addWidget(Labels::wrapping(title, Fonts::body(), SystemColor::label(), 0, row), 1);
    layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

// A row of its own with a switch bound to `setting`; the switch is handed out through `toggle`.
QWidget* addSwitchRow(FormSection* section, const QString& title, const BoolSetting& setting,
                      QAbstractButton*& toggle) {
    // No parent is passed here; the row's layout adopts the toggle, so the pointer handed out
    // lives as long as the row does.
    toggle = SettingBinding::boundToggle(title, setting);
    QWidget* row = labeledRow(title, toggle);
    section->addRow(row);
    return row;
}

// A slider between two end marks (symbols or short texts), for a labelled row. The marks sit in
// columns of a common width, so that the sliders of several rows line up.
QWidget* sliderBetween(QWidget* leading, SettingSlider* slider, QWidget* trailing, const QString& title,
                       int markWidth) {
    auto* stack = new QWidget;
    auto* layout = new QHBoxLayout(stack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The visible title is a separate label in the outer row, so assistive software needs the name
    // on the slider itself.
    slider->setAccessibleName(title);
    slider->setFixedWidth(200);
    // With a slider of 200 and two gaps of 8, a stack asks for 216 plus twice `markWidth`, whether
    // its marks are symbols or words.
    leading->setFixedWidth(markWidth);
    trailing->setFixedWidth(markWidth);
    layout->addWidget(leading, 0, Qt::AlignVCenter);
    layout->addWidget(slider);
    layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return stack;
}

// `alignment` gives the horizontal side only. Callers pass right for the leading mark and left for
// the trailing one, so that both texts sit against the slider.
QLabel* endText(const QString& text, Qt::Alignment alignment) {
    QLabel* label = Labels::make(text, Fonts::caption(), SystemColor::secondaryLabel());
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// sliderBetween() fixes the width of whatever mark it is given. The box takes that width, while
// the symbol inside keeps its size and moves to the side asked for.
QWidget* endSymbol(const QString& symbol, Qt::Alignment alignment) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Labels::symbol(symbol, 16, SystemColor::secondaryLabel(), box), 0,
                      alignment | Qt::AlignVCenter);
    return box;
}

} // namespace

// All rows that refresh() touches must be built before it is called at the end, since it uses
// their pointers unconditionally.
ScrollPage::ScrollPage(UserDefaults& store, const DesktopAvailability& desktop, QWidget* parent)
    : GroupedForm(parent)
    , settings_(store) {
    // Copied into members because refresh() runs long after `desktop` was passed in.
    reversalWorks_ = desktop.of(DesktopFeature::scrollReversal).available;
    smoothingWorks_ = desktop.of(DesktopFeature::scrollSmoothing).available;
    // Reversal in the device counts only where reversal works at all. Otherwise the direction rows
    // are grey anyway, and a footer about the driver would contradict that.
    reversedByDevice_ = reversalWorks_ && desktop.wheelReversedByDevice;
    addSection()->addRow(new PageHeader(Page::scroll));
    banner_ = AvailabilityBanner::addTo(*this, Page::scroll, desktop);

    FormSection* module = addSection();
    const QString enableTitle = L(u"Включить модуль");
    enabled_ = SettingBinding::boundToggle(enableTitle, settings_.enabled);
    // The module's switch gets its availability here and is left out of refresh(): if it greyed
    // with the rows below, a module once switched off could not be switched on again.
    ModuleAvailability::holdSwitch(enabled_, Page::scroll, desktop);
    module->addLabeledRow(enableTitle, enabled_);
    module->setFooter(L(u"Работает только для колеса мыши. Трекпад не затрагивается."));

    direction_ = addSection(L(u"Направление"));
    reverseRow_ = addSwitchRow(direction_, L(u"Обратное направление для мыши"), settings_.reverse, reverse_);
    reverseZoomRow_ =
        addSwitchRow(direction_, KeyNames::inText(L(u"Переворачивать и масштаб (⌘ / ⌃ / ⌥ + колесо)")),
                     settings_.reverseZoom, reverseZoom_);
    // Tells the user why the zoom row above stays grey: refresh() disables it whenever
    // `reversedByDevice_` is set.
    if (reversedByDevice_)
        direction_->setFooter(
            KeyNames::inText(L(u"Здесь направление меняется в драйвере мыши, поэтому вместе с "
                               u"прокруткой переворачивается и масштаб (⌘ / ⌃ / ⌥ + колесо).")));

    smoothing_ = addSection(L(u"Плавность"));
    smoothRow_ = addSwitchRow(smoothing_, L(u"Плавная прокрутка"), settings_.smooth, smooth_);

    const QString sharp = L(u"резко");
    const QString soft = L(u"мягко");
    const QFontMetrics caption(Fonts::caption());
    // Measured on the translated words in the font endText() uses, with the symbol size of 16 as
    // the floor. Words 30 and 36 wide, for example, give all four marks a width of 36.
    const int markWidth = std::max({16, caption.horizontalAdvance(sharp), caption.horizontalAdvance(soft)});

    const QString speedTitle = L(u"Скорость");
    // The slider has 1000 steps, so one step here is 0.0025, and a stored speed of 1.0 sits at
    // position 200.
    speed_ = new SettingSlider(settings_.speed, 0.5, 3.0);
    speedRow_ = labeledRow(speedTitle, sliderBetween(endSymbol(QStringLiteral("tortoise"), Qt::AlignRight),
                                                     speed_, endSymbol(QStringLiteral("hare"), Qt::AlignLeft),
                                                     speedTitle, markWidth));
    smoothing_->addRow(speedRow_);

    const QString smoothnessTitle = L(u"Плавность");
    // The low end is the sharp one: 0.0 stands at the left text and 1.0 at the soft right one.
    smoothness_ = new SettingSlider(settings_.smoothness, 0.0, 1.0);
    smoothnessRow_ =
        labeledRow(smoothnessTitle, sliderBetween(endText(sharp, Qt::AlignRight), smoothness_,
                                                  endText(soft, Qt::AlignLeft), smoothnessTitle, markWidth));
    smoothing_->addRow(smoothnessRow_);

    const QColor secondary = SystemColor::secondaryLabel();
    auto* note = new QWidget;
    auto* noteLayout = new QHBoxLayout(note);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->setSpacing(8);
    noteLayout->addWidget(Labels::symbol(QStringLiteral("info.circle"), 14, secondary), 0, Qt::AlignTop);
    noteLayout->addWidget(
        Labels::wrapping(L(u"Мыши Logitech через Logi Options+ тоже поддерживаются. Направление настраивайте "
                           u"здесь, а в Logi Options+ оставьте «Naturalne» и выключите «Płynne przewijanie», "
                           u"чтобы настройки не накладывались друг на друга."),
                         Fonts::callout(), secondary, 0, note),
        1);
    // refresh() leaves the note alone, so it stays readable while the module is off.
    note_ = addSection()->addRow(note);

    refresh();
    // The signal reports later changes only, hence the direct call before it. With the page as
    // receiver, Qt drops the connection when the page is destroyed, even if the store lives on.
    connect(&store, &UserDefaults::didChange, this, &ScrollPage::refresh);
}

// Works out every row's state afresh from the settings, so it can run at any time and in any
// number. It writes no setting itself, so answering didChange does not set off another change.
void ScrollPage::refresh() {
    // Greyed controls keep their stored values; the module ignores what does not apply.
    // What this desktop cannot do stays greyed whatever the switches say.
    const bool on = settings_.enabled();
    const bool reverse = on && reversalWorks_;
    Dimmed::setEnabled(reverseRow_, reverse);
    // With the module on and reversal available but switched off, the row above stays usable and
    // only this one greys.
    Dimmed::setEnabled(reverseZoomRow_, reverse && !reversedByDevice_ && settings_.reverse());
    Dimmed::setEnabled(smoothRow_, on && smoothingWorks_);
    // Both sliders need the module, the desktop's support and the smoothing switch. The switch's
    // own row ignores the last of these, so smoothing can be turned on again.
    const bool smooth = on && smoothingWorks_ && settings_.smooth();
    Dimmed::setEnabled(speedRow_, smooth);
    Dimmed::setEnabled(smoothnessRow_, smooth);
}
