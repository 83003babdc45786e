/*
 * Builds the settings form once, top to bottom, and then keeps it current along two separate
 * paths. A repeating timer runs refreshAccess, which redraws the permission row, while changes of
 * the settings or of the taken keys run refresh, which redraws the mode rows and the folder label.
 * Controls don't update their neighbours directly: the folder button, for one, writes the setting,
 * and the label follows through refresh. The vectors of rows, recorders, notes and capture buttons
 * run parallel, with an index meaning the same capture mode in all of them.
 */
#include "modules/screenshots/page/ScreenshotPage.h"

#include "core/AvailabilityText.h"
#include "core/Localization.h"
#include "modules/screenshots/page/KeyRecorder.h"
#include "platform/KeyNames.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "ui/AvailabilityBanner.h"
#include "ui/Buttons.h"
#include "ui/Fonts.h"
#include "ui/FormSection.h"
#include "ui/HomePath.h"
#include "ui/Labels.h"
#include "ui/ModuleAvailability.h"
#include "ui/Page.h"
#include "ui/PageHeader.h"
#include "ui/SettingBinding.h"
#include "ui/SystemColors.h"
#include "ui/Toggle.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr double accessRefreshInterval = 2;
constexpr double captureDelay = 0.3;
// Widest the folder path may be drawn, in the pixels QFontMetrics measures, before refresh
// shortens it.
constexpr int folderTextWidth = 260;

// The default FolderChooser. It runs a modal dialog, so the call returns once the user has closed
// it, and cancelling gives nothing instead of an empty path.
std::optional<QString> openPanel(QWidget* parent, const QString& start) {
    QFileDialog dialog(parent, QString(), start);
    // Set before the other properties, because Qt wants this option chosen before the dialog is
    // configured or shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt honours this option only in Directory mode, which the line above selects.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, L(u"Выбрать"));
    // The selection is checked as well as the result, since constFirst below must not be called on
    // an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// A pink symbol and a wrapping text.
QWidget* tip(const QString& text, const QString& icon) {
    // The row starts without a parent and owns its two labels; the caller hands it to a section.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(Labels::symbol(icon, 16, SystemColor::pink(), row), 0, Qt::AlignTop);
    // Stretch 1 gives the text all the width the symbol leaves, and the top alignment above keeps
    // the symbol beside the first line when the text wraps.
    layout->addWidget(Labels::wrapping(text, Fonts::body(), SystemColor::label(), 0, row), 1);
    return row;
}

} // namespace

// The order of the body matters. The add methods and permissionRow fill the widget pointers that
// refreshAccess and refresh dereference without a null check, so both may run only after the form
// is complete.
ScreenshotPage::ScreenshotPage(ScreenshotModule& module, const Platform& platform, FolderChooser chooseFolder,
                               QWidget* parent)
    : GroupedForm(parent)
    , module_(module)
    , platform_(platform)
    , chooseFolder_(chooseFolder ? std::move(chooseFolder) : FolderChooser(openPanel)) {
    addSection()->addRow(new PageHeader(Page::screenshots));
    banner_ = AvailabilityBanner::addTo(*this, Page::screenshots, platform_.availability);
    addSection()->addRow(permissionRow());
    addShortcuts();
    // Has to follow addShortcuts, which creates enabled_.
    ModuleAvailability::holdSwitch(enabled_, Page::screenshots, platform_.availability);
    addTips();
    addSaving();

    // Called once directly so that the icon, title and note are right at once, not only after the
    // first two-second interval.
    refreshAccess();
    timer_ = platform_.scheduler.scheduleRepeating(accessRefreshInterval, [this] { refreshAccess(); });
    refresh();
    // Both connections name the page as receiver, so Qt drops them when it is destroyed; the timer
    // has no such tie and needs the destructor.
    connect(&platform_.settings, &UserDefaults::didChange, this, &ScreenshotPage::refresh);
    connect(&module_.takenKeys(), &TakenKeys::changed, this, &ScreenshotPage::refresh);
}

ScreenshotPage::~ScreenshotPage() {
    // The timer's callback holds a raw pointer to the page and must not fire after this point.
    if (timer_)
        timer_->invalidate();
}

// Lays out the permission row in its granted look with an empty title; refreshAccess then sets the
// real icon and title and decides whether the note and button show.
QWidget* ScreenshotPage::permissionRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    permissionIcon_ = Labels::symbol(QStringLiteral("checkmark.seal.fill"), 22, SystemColor::green(), row);
    layout->addWidget(permissionIcon_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    permissionTitle_ = Labels::make(QString(), Fonts::headline(), SystemColor::label(), row);
    permissionNote_ =
        Labels::wrapping(L(u"Включите Velmora в «Запись экрана и звука», затем перезапустите Velmora."),
                         Fonts::callout(), SystemColor::secondaryLabel(), 0, row);
    texts->addWidget(permissionTitle_);
    texts->addWidget(permissionNote_);
    layout->addLayout(texts, 1);
    openSettings_ = Buttons::prominent(L(u"Открыть настройки"), row);
    connect(openSettings_, &QPushButton::clicked, this, [this] {
        platform_.screenCapture.requestScreenCaptureAccess();
        module_.openScreenRecordingSettings();
    });
    layout->addWidget(openSettings_, 0, Qt::AlignVCenter);
    return row;
}

// Adds the switch and one row per capture mode. Each pass of the loop pushes exactly one entry to
// each of the four vectors, which is what lets refresh index them together; a mode skipped in just
// one vector would shift the later ones.
void ScreenshotPage::addShortcuts() {
    FormSection* section = addSection(L(u"Сочетания клавиш"));
    const QString switchTitle = L(u"Горячие клавиши для снимков");
    enabled_ = SettingBinding::boundToggle(switchTitle, module_.settings().enabled);
    section->addLabeledRow(switchTitle, enabled_);
    for (ScreenshotModule::Mode::Value value : ScreenshotModule::Mode::allCases) {
        const ScreenshotModule::Mode mode(value);
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        QLabel* icon = Labels::symbol(mode.symbol(), 16, SystemColor::pink(), row);
        // One fixed width for symbols of different shapes, so the titles start at the same x in
        // every row.
        icon->setFixedWidth(22);
        icon->setAlignment(Qt::AlignCenter);
        layout->addWidget(icon);
        layout->addWidget(Labels::make(mode.title(), Fonts::body(), SystemColor::label(), row));
        layout->addStretch(1);
        QLabel* note = Labels::takenNote(row);
        layout->addWidget(note);
        takenNotes_.push_back(note);
        auto* recorder = new KeyRecorder(module_, mode, platform_.sounds, row);
        layout->addWidget(recorder);
        QPushButton* capture = Buttons::standard(L(u"Снять"), row);
        // The mode is copied into the lambda because the loop's variable is gone by the time the
        // button is clicked.
        connect(capture, &QPushButton::clicked, this, [this, mode] { module_.capture(mode, captureDelay); });
        layout->addWidget(capture);
        section->addRow(row);
        rows_.push_back(row);
        recorders_.push_back(recorder);
        captures_.push_back(capture);
    }
    section->setFooter(
        KeyNames::inText(L(u"Нажмите на сочетание, чтобы задать своё. Нужна хотя бы одна из клавиш ⌘ ⌃ ⌥.")));
}

void ScreenshotPage::addTips() {
    FormSection* section = addSection(L(u"Как пользоваться"));
    section->addRow(
        tip(L(u"Выделите область мышью или просто кликните по окну."), QStringLiteral("rectangle.dashed")));
    section->addRow(
        tip(L(u"Тяните за белые квадратики, чтобы изменить размер. Без выбранного инструмента область "
              u"можно перетаскивать."),
            QStringLiteral("arrow.up.left.and.arrow.down.right")));
    section->addRow(
        tip(L(u"Справа от области — инструменты: карандаш, линия, стрелка, рамка, маркер, текст, размытие."),
            QStringLiteral("pencil.tip")));
    section->addRow(tip(
        KeyNames::inText(L(u"⌘C или ↩ — скопировать. ⌘S — сохранить в папку. ⌘Z — отменить. Esc — закрыть.")),
        QStringLiteral("doc.on.doc")));
}

void ScreenshotPage::addSaving() {
    FormSection* section = addSection(L(u"Сохранение"));
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    folder_ = Labels::make(QString(), Fonts::body(), SystemColor::secondaryLabel(), content);
    changeFolder_ = Buttons::standard(L(u"Изменить…"), content);
    connect(changeFolder_, &QPushButton::clicked, this, &ScreenshotPage::pickFolder);
    layout->addWidget(folder_);
    layout->addWidget(changeFolder_);
    section->addLabeledRow(KeyNames::inText(L(u"Папка для ⌘S")), content);
}

// Three outcomes: with access, a green seal and neither note nor button; without it where capture
// is available, an orange triangle with both; without it where capture is unavailable, the
// triangle and a note giving the reason, but no button.
void ScreenshotPage::refreshAccess() {
    hasAccess_ = module_.hasScreenAccess();
    Labels::setSymbol(permissionIcon_,
                      hasAccess_ ? QStringLiteral("checkmark.seal.fill")
                                 : QStringLiteral("exclamationmark.triangle.fill"),
                      22, hasAccess_ ? SystemColor::green() : SystemColor::orange());
    permissionTitle_->setText(hasAccess_ ? L(u"Запись экрана разрешена")
                                         : L(u"Нужен доступ к записи экрана"));
    permissionNote_->setVisible(!hasAccess_);
    // Where the session itself forbids capture there is no setting to open; the banner above says why.
    const FeatureAvailability& capture = platform_.availability.of(DesktopFeature::screenCapture);
    if (!capture.available)
        permissionNote_->setText(L(u"Снимать экран здесь нельзя: %@.",
                                   AvailabilityText::shortReason(capture, platform_.availability)));
    openSettings_->setVisible(!hasAccess_ && capture.available);
}

// Recomputes everything from the settings and remembers nothing between calls, so it can run for
// any change, related or not.
void ScreenshotPage::refresh() {
    const bool on = module_.settings().enabled();
    for (size_t i = 0; i < takenNotes_.size(); ++i) {
        // takenNotes_ was filled in the order of allCases, so the same index finds the mode's
        // current shortcut.
        const HotKey key = module_.settings().key(ScreenshotModule::Mode::allCases[i]);
        takenNotes_[i]->setVisible(module_.takenKeys().contains({key.code, key.mods}));
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        captures_[i]->setEnabled(on);
        // Half transparent while off; the recorder stays usable.
        if (on) {
            // Removing the effect also deletes it: a widget owns its graphics effect.
            rows_[i]->setGraphicsEffect(nullptr);
        } else if (!rows_[i]->graphicsEffect()) {
            // Reached only when the row has no effect yet, so repeated refreshes while the switch
            // is off keep the existing one.
            auto* effect = new QGraphicsOpacityEffect(rows_[i]);
            effect->setOpacity(0.5);
            rows_[i]->setGraphicsEffect(effect);
        }
    }
    const QString path = HomePath::abbreviated(module_.settings().folder(), platform_.folders.homeFolder());
    // Cutting the middle keeps both the start of the path and the last folder's name readable; the
    // tooltip holds the uncut text.
    folder_->setText(QFontMetrics(folder_->font()).elidedText(path, Qt::ElideMiddle, folderTextWidth));
    folder_->setToolTip(path);
}

// Opens the chooser at the current folder. Cancelling leaves the setting alone, and the label is
// not touched here because refresh listens for the change.
void ScreenshotPage::pickFolder() {
    const TextSetting& folder = module_.settings().folder;
    if (const std::optional<QString> chosen = chooseFolder_(this, folder()))
        folder.set(*chosen);
}
