#include "modules/windows/page/WindowsPage.h"

#include "core/Localization.h"
#include "modules/windows/page/KeyCap.h"
#include "modules/windows/page/SnapPreview.h"
#include "platform/UserDefaults.h"
#include "ui/Fonts.h"
#include "ui/FormSection.h"
#include "ui/Labels.h"
#include "ui/Page.h"
#include "ui/PageHeader.h"
#include "ui/SettingBinding.h"
#include "ui/Toggle.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Preview, leading text, flexible space, trailing part.
QWidget* placementRow(SnapAction action, const QString& text, QWidget* trailing) {
    auto* row = new QWidget;
    row->setObjectName(text);
    row->setAccessibleName(text);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new SnapPreview(action.unitRect(), QColor(), row), 0, Qt::AlignVCenter);
    layout->addWidget(Labels::make(text, Fonts::body(), SystemColor::label(), row), 0, Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

QWidget* keyCaps(SnapAction action) {
    auto* caps = new QWidget;
    auto* layout = new QHBoxLayout(caps);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    for (const QString& text : {QStringLiteral("⌃"), QStringLiteral("⌥"), action.key().label.toString()})
        layout->addWidget(new KeyCap(text, caps));
    return caps;
}

} // namespace

WindowsPage::WindowsPage(UserDefaults& store, QWidget* parent)
    : GroupedForm(parent)
    , settings_(store)
    , zones_{{L(u"К левому краю"), SnapAction::leftHalf},
             {L(u"К правому краю"), SnapAction::rightHalf},
             {L(u"К верхнему краю"), SnapAction::maximize},
             {L(u"К нижнему краю"), SnapAction::bottomHalf},
             {L(u"В левый верхний угол"), SnapAction::topLeft},
             {L(u"В правый верхний угол"), SnapAction::topRight},
             {L(u"В левый нижний угол"), SnapAction::bottomLeft},
             {L(u"В правый нижний угол"), SnapAction::bottomRight}} {
    addSection()->addRow(new PageHeader(Page::windows));
    addDragSection();
    addGreenButtonSection();
    addZonesSection();
    addShortcutsSection();
    refresh();
    connect(&store, &UserDefaults::didChange, this, &WindowsPage::refresh);
}

void WindowsPage::addDragSection() {
    FormSection* section = addSection();
    const QString title = L(u"Окна прилипают к краям экрана");
    drag_ = SettingBinding::boundToggle(title, settings_.dragSnap);
    section->addLabeledRow(title, drag_);
    section->setFooter(
        L(u"Тащите окно за заголовок. Когда курсор коснётся края или угла, появится подсветка. "
          u"Отпустите, и окно встанет на это место."));
}

void WindowsPage::addGreenButtonSection() {
    FormSection* section = addSection(L(u"Зелёная кнопка"));
    const QString greenTitle = L(u"Зелёная кнопка разворачивает окно, не скрывая строку меню и Док");
    greenButton_ = SettingBinding::boundToggle(greenTitle, settings_.greenButton);
    section->addLabeledRow(greenTitle, greenButton_);
    const QString animationTitle = L(u"Анимация, как в системе");
    animation_ = SettingBinding::boundToggle(animationTitle, settings_.animation);
    section->addLabeledRow(animationTitle, animation_);
    section->setFooter(L(u"Окно займёт весь экран, но строка меню сверху и Док останутся видны. Повторное "
                         u"нажатие вернёт прежний размер. С зажатой ⌥ кнопка работает как обычно."));
}

void WindowsPage::addZonesSection() {
    FormSection* section = addSection(L(u"Куда тащить"));
    for (const Zone& zone : zones_) {
        QLabel* title = Labels::make(zone.action.title(), Fonts::body(), SystemColor::secondaryLabel());
        QWidget* row = placementRow(zone.action, zone.place, title);
        row->setGraphicsEffect(new QGraphicsOpacityEffect(row));
        section->addRow(row);
        zoneRows_.push_back(row);
    }
}

void WindowsPage::addShortcutsSection() {
    FormSection* section = addSection();
    const QString title = L(u"Горячие клавиши ⌃⌥ (дополнительно)");
    keys_ = SettingBinding::boundToggle(title, settings_.shortcuts);
    section->addLabeledRow(title, keys_);
    for (SnapAction action : SnapAction::allCases)
        shortcutRows_.push_back(section->addRow(placementRow(action, action.title(), keyCaps(action))));
}

double WindowsPage::opacityOf(const QWidget* row) {
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(row->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void WindowsPage::refresh() {
    // Dimmed, not hidden: the rows still explain the edges while snapping is off.
    const double opacity = settings_.dragSnap() ? 1.0 : dimmedOpacity;
    for (QWidget* row : zoneRows_) {
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect()))
            effect->setOpacity(opacity);
    }
    // The animation keeps its stored value while it cannot be changed.
    animation_->setEnabled(settings_.greenButton());
    const bool keys = settings_.shortcuts();
    for (QWidget* row : shortcutRows_)
        row->setVisible(keys);
}
