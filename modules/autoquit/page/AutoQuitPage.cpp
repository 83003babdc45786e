#include "modules/autoquit/page/AutoQuitPage.h"

#include "core/Localization.h"
#include "modules/autoquit/page/ExclusionsModel.h"
#include "platform/Platform.h"
#include "ui/AvailabilityBanner.h"
#include "ui/Buttons.h"
#include "ui/Dimmed.h"
#include "ui/Fonts.h"
#include "ui/FormSection.h"
#include "ui/Labels.h"
#include "ui/ModuleAvailability.h"
#include "ui/Page.h"
#include "ui/PageHeader.h"
#include "ui/SettingBinding.h"
#include "ui/Symbols.h"
#include "ui/SystemColors.h"
#include "ui/Toggle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {
constexpr int iconSize = 22;
} // namespace

AutoQuitPage::AutoQuitPage(const Platform& platform, AppChooser::Function chooser, QWidget* parent)
    : GroupedForm(parent)
    , workspace_(platform.workspace)
    , settings_(platform.settings)
    , chooser_(chooser ? std::move(chooser)
                       : [home = platform.folders.homeFolder()](
                             QWidget* owner) { return AppChooser::choose(owner, home); })
    , model_(new ExclusionsModel(platform.workspace, platform.settings, this)) {
    const DesktopAvailability& desktop = platform.availability;
    addSection()->addRow(new PageHeader(Page::autoquit));
    banner_ = AvailabilityBanner::addTo(*this, Page::autoquit, desktop);

    FormSection* module = addSection();
    const QString title = L(u"Включить модуль");
    auto* toggle = new Toggle(Toggle::ControlSize::regular);
    toggle->setAccessibleName(title);
    SettingBinding::bindBool(toggle, settings_.enabled);
    ModuleAvailability::holdSwitch(toggle, Page::autoquit, desktop);
    enabled_ = toggle;
    module->addLabeledRow(title, toggle);
    module->setFooter(L(u"Срабатывает, когда вы закрываете красной кнопкой последнее окно приложения. Если у "
                        u"приложения остались свёрнутые окна, оно не закроется."));

    rebuildExclusions();
    connect(model_, &ExclusionsModel::idsChanged, this, &AutoQuitPage::rebuildExclusions);
    connect(&platform.settings, &UserDefaults::didChange, this, &AutoQuitPage::refresh);
}

AutoQuitPage::~AutoQuitPage() = default;

FormSection* AutoQuitPage::exclusionsSection() const {
    return exclusions_;
}

QWidget* AutoQuitPage::row(const QString& id) const {
    for (QWidget* candidate : rows_) {
        if (candidate->property("bundleIdentifier").toString() == id)
            return candidate;
    }
    return nullptr;
}

void AutoQuitPage::rebuildExclusions() {
    // A row's own remove button may be what triggered this, so the old section goes later.
    if (exclusions_) {
        exclusions_->hide();
        exclusions_->deleteLater();
    }
    exclusions_ = addSection(L(u"Исключения — эти приложения не закрываются"));
    rows_.clear();
    // The desktop's own file manager, never quit; a desktop without one shows no fixed row.
    if (const auto fileManager = workspace_.fileManagerIdentifier())
        rows_.push_back(makeRow(*fileManager, true));
    for (const QString& id : model_->ids())
        rows_.push_back(makeRow(id, false));
    for (QWidget* content : rows_)
        exclusions_->addRow(content);
    addRow_ = makeAddRow();
    exclusions_->addRow(addRow_);
    refresh();
}

QWidget* AutoQuitPage::makeRow(const QString& id, bool fixed) {
    auto* content = new QWidget;
    content->setProperty("bundleIdentifier", id);
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* icon = new QLabel(content);
    icon->setObjectName(QStringLiteral("icon"));
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(ExclusionsModel::icon(workspace_, id, int(iconSize * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    icon->setPixmap(pixmap);
    icon->setFixedSize(iconSize, iconSize);
    icon->setScaledContents(true);
    layout->addWidget(icon);

    QLabel* name =
        Labels::make(ExclusionsModel::name(workspace_, id), Fonts::body(), SystemColor::label(), content);
    name->setObjectName(QStringLiteral("name"));
    layout->addWidget(name);
    layout->addStretch(1);

    if (fixed) {
        layout->addWidget(
            Labels::make(L(u"всегда"), Fonts::caption(), SystemColor::secondaryLabel(), content));
        return content;
    }
    auto* remove = new QToolButton(content);
    remove->setObjectName(QStringLiteral("remove"));
    remove->setAutoRaise(true);
    remove->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    remove->setIcon(Symbols::icon(u"minus.circle.fill", SystemColor::red(), 16));
    remove->setIconSize(QSize(16, 16));
    remove->setToolTip(L(u"Убрать из исключений"));
    remove->setAccessibleName(L(u"Убрать из исключений"));
    remove->setCursor(Qt::PointingHandCursor);
    connect(
        remove, &QToolButton::clicked, this, [this, id] { model_->remove(id); }, Qt::QueuedConnection);
    layout->addWidget(remove);
    return content;
}

QWidget* AutoQuitPage::makeAddRow() {
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    runningButton_ = Buttons::standard(L(u"Из запущенных"), content);
    runningButton_->setIcon(Symbols::icon(u"plus", SystemColor::label(), 14));
    // The menu opens on a click; the platform's menu button shows no separate arrow.
    runningButton_->setStyleSheet(runningButton_->styleSheet() +
                                  QStringLiteral("QPushButton::menu-indicator { image: none; width: 0; }"));
    runningMenu_ = new QMenu(runningButton_);
    runningButton_->setMenu(runningMenu_);
    connect(runningMenu_, &QMenu::aboutToShow, this, &AutoQuitPage::rebuildRunningAppsMenu);
    layout->addWidget(runningButton_);

    chooseButton_ = Buttons::standard(L(u"Выбрать приложение…"), content);
    chooseButton_->setIcon(Symbols::icon(u"folder", SystemColor::label(), 14));
    connect(chooseButton_, &QPushButton::clicked, this, &AutoQuitPage::pickApp, Qt::QueuedConnection);
    layout->addWidget(chooseButton_);
    layout->addStretch(1);
    return content;
}

void AutoQuitPage::rebuildRunningAppsMenu() {
    runningMenu_->clear();
    for (const ExclusionsModel::RunningApp& app : model_->runningApps()) {
        QAction* action = runningMenu_->addAction(app.title);
        action->setData(app.pid);
        const QString id = app.bundleIdentifier;
        connect(
            action, &QAction::triggered, this, [this, id] { model_->add(id); }, Qt::QueuedConnection);
    }
}

void AutoQuitPage::pickApp() {
    if (chooser_)
        model_->addBundles(chooser_(this));
}

void AutoQuitPage::refresh() {
    // Greyed while the module is off; the stored list stays as it is.
    const bool on = settings_.enabled();
    for (QWidget* content : rows_)
        Dimmed::setEnabled(content, on);
    Dimmed::setEnabled(addRow_, on);
}
