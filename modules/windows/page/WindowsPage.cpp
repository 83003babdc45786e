/*
 * Builds the settings page for window management: switches for dragging, the green button and
 * shortcuts, with rows that show each zone and key combination. The constructor adds the sections
 * first, then greys out what the desktop does not support, and only then calls refresh(), which
 * needs the rows to exist. Afterwards refresh() runs on each change of the settings store or of
 * the taken keys and derives the look of the rows from the current values. The page itself places
 * no windows.
 */
#include "modules/windows/page/WindowsPage.h"

#include "core/Localization.h"
#include "modules/windows/page/KeyCap.h"
#include "modules/windows/page/SnapPreview.h"
#include "platform/KeyNames.h"
#include "platform/TakenKeys.h"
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

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Preview, leading text, flexible space, trailing part.
QWidget* placementRow(SnapAction action, const QString& text, QWidget* trailing) {
    // Created without a parent; the section that receives the row takes it over.
    auto* row = new QWidget;
    row->setObjectName(text);
    row->setAccessibleName(text);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new SnapPreview(action.unitRect(), QColor(), row), 0, Qt::AlignVCenter);
    layout->addWidget(Labels::make(text, Fonts::body(), SystemColor::label(), row), 0, Qt::AlignVCenter);
    // The stretch takes all spare width, which pushes the trailing part to the right edge.
    layout->addStretch(1);
    // Adding it to the layout also makes the row the parent of `trailing`, which callers create
    // without one.
    layout->addWidget(trailing, 0, Qt::AlignVCenter);
    return row;
}

QWidget* keyCaps(SnapAction action) {
    auto* caps = new QWidget;
    auto* layout = new QHBoxLayout(caps);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    // The keys as the keyboard names them, from the same table the shortcuts are grabbed with.
    QStringList texts = KeyNames::modifiers(EventFlags::control | EventFlags::alternate);
    // The modifiers come first and the placement's own key last, the order in which the caps
    // appear.
    texts << KeyNames::key(action.key().label.toString());
    for (const QString& text : texts)
        layout->addWidget(new KeyCap(text, caps));
    return caps;
}

} // namespace

// `taken` may be null, in which case no row is marked as taken. Otherwise it must stay valid while
// the page exists, since refresh() reads it each time.
WindowsPage::WindowsPage(UserDefaults& store, const TakenKeys* taken, const DesktopAvailability& desktop,
                         QWidget* parent)
    : GroupedForm(parent)
    , settings_(store)
    , zones_{{L(u"К левому краю"), SnapAction::leftHalf},
             {L(u"К правому краю"), SnapAction::rightHalf},
             {L(u"К верхнему краю"), SnapAction::maximize},
             {L(u"К нижнему краю"), SnapAction::bottomHalf},
             {L(u"В левый верхний угол"), SnapAction::topLeft},
             {L(u"В правый верхний угол"), SnapAction::topRight},
             {L(u"В левый нижний угол"), SnapAction::bottomLeft},
             {L(u"В правый нижний угол"), SnapAction::bottomRight}}
    , taken_(taken) {
    addSection()->addRow(new PageHeader(Page::windows));
    banner_ = AvailabilityBanner::addTo(*this, Page::windows, desktop);
    addDragSection();
    addGreenButtonSection();
    addZonesSection();
    addShortcutsSection();
    // Greyed, not turned off: each keeps its stored value for a desktop where it works.
    if (!desktop.of(DesktopFeature::windowSnapping).available)
        Dimmed::setEnabled(drag_, false);
    if (!desktop.of(DesktopFeature::windowShortcuts).available)
        Dimmed::setEnabled(keys_, false);
    // Kept in a field because refresh() decides about the animation row again on each change.
    // Without it, switching settings could enable a row that this desktop does not support.
    greenButtonWorks_ = desktop.of(DesktopFeature::greenButton).available;
    if (!greenButtonWorks_) {
        Dimmed::setEnabled(greenButton_, false);
        Dimmed::setEnabled(animation_, false);
    }
    // Sets the first state by hand, since the signals connected below report later changes only.
    refresh();
    connect(&store, &UserDefaults::didChange, this, &WindowsPage::refresh);
    if (taken_ != nullptr)
        connect(taken_, &TakenKeys::changed, this, &WindowsPage::refresh);
}

void WindowsPage::addDragSection() {
    FormSection* section = addSection();
    const QString title = L(u"Окна прилипают к краям экрана");
    // The toggle is bound to the setting itself, so this page needs no handler to store a click.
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
    // The whole row is kept besides the toggle, so that refresh() can grey the label too.
    animationRow_ = section->addLabeledRow(animationTitle, animation_);
    section->setFooter(
        KeyNames::inText(L(u"Окно займёт весь экран, но строка меню сверху и Док останутся видны. "
                           u"Повторное нажатие вернёт прежний размер. С зажатой ⌥ кнопка работает "
                           u"как обычно.")));
}

void WindowsPage::addZonesSection() {
    FormSection* section = addSection(L(u"Куда тащить"));
    for (const Zone& zone : zones_) {
        // The left side of the row says where to drag and this label says what happens there; for
        // the top edge that is filling the screen, not a top half.
        QLabel* title = Labels::make(zone.action.title(), Fonts::body(), SystemColor::secondaryLabel());
        QWidget* row = placementRow(zone.action, zone.place, title);
        // A graphics effect belongs to a single widget, so each row gets its own, and the row owns
        // it. refresh() then only changes the opacity.
        row->setGraphicsEffect(new QGraphicsOpacityEffect(row));
        section->addRow(row);
        zoneRows_.push_back(row);
    }
}

void WindowsPage::addShortcutsSection() {
    FormSection* section = addSection();
    const QString title = KeyNames::inText(L(u"Горячие клавиши ⌃⌥ (дополнительно)"));
    keys_ = SettingBinding::boundToggle(title, settings_.shortcuts);
    section->addLabeledRow(title, keys_);
    for (SnapAction action : SnapAction::allCases) {
        QWidget* caps = keyCaps(action);
        // Where another program holds the combination, the row says so before the keys.
        QLabel* note = Labels::takenNote(caps);
        // Index 0 puts the note ahead of the first cap. The cast relies on keyCaps() giving its
        // widget a QHBoxLayout and must change along with it.
        static_cast<QHBoxLayout*>(caps->layout())->insertWidget(0, note);
        // Appended in the order of allCases, one note for each action; refresh() finds the action
        // of a note by its index.
        takenNotes_.push_back(note);
        shortcutRows_.push_back(section->addRow(placementRow(action, action.title(), caps)));
    }
}

double WindowsPage::opacityOf(const QWidget* row) {
    // A row without an opacity effect, or with another kind of effect, counts as fully opaque.
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(row->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

// Safe to repeat: everything is computed from the current settings and taken keys, and nothing
// depends on what the page showed before.
void WindowsPage::refresh() {
    // Dimmed, not hidden: the rows still explain the edges while snapping is off.
    const double opacity = settings_.dragSnap() ? 1.0 : dimmedOpacity;
    // Only the zone rows fade. The drag switch stays as it is, so snapping can be turned on again.
    for (QWidget* row : zoneRows_) {
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect()))
            effect->setOpacity(opacity);
    }
    // The animation keeps its stored value while it cannot be changed; its label greys out with it.
    Dimmed::setEnabled(animationRow_, greenButtonWorks_ && settings_.greenButton());
    // Shortcut rows are hidden while the switch is off, unlike the zone rows, which are only
    // dimmed.
    const bool keys = settings_.shortcuts();
    for (QWidget* row : shortcutRows_)
        row->setVisible(keys);
    // takenNotes_[i] belongs to allCases[i], so skipping or reordering rows in
    // addShortcutsSection() would mark the wrong keys.
    for (std::size_t i = 0; i < takenNotes_.size(); ++i) {
        const SnapAction action = SnapAction::allCases[i];
        // The null test comes first and guards the lookup. The note is set whether or not
        // shortcuts are on; while they are off, its hidden row hides it as well.
        takenNotes_[i]->setVisible(
            taken_ != nullptr &&
            taken_->contains({action.key().code, EventFlags::control | EventFlags::alternate}));
    }
}
