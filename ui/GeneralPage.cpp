/*
 * Assembles the general settings page section by section and wires its controls. The language
 * picker is bound to the settings store, while the launch switch talks to AppStatus in both
 * directions: a user's click goes out as a request, and the reported state comes back to the
 * switch. Both the status and the switch's handlers refer to the same AppStatus object, which must
 * outlive the page.
 */
#include "ui/GeneralPage.h"

#include "app/status/AppStatus.h"
#include "core/Localization.h"
#include "platform/Platform.h"
#include "ui/Buttons.h"
#include "ui/Fonts.h"
#include "ui/FormSection.h"
#include "ui/Labels.h"
#include "ui/Page.h"
#include "ui/PageHeader.h"
#include "ui/PermissionBanner.h"
#include "ui/SettingBinding.h"
#include "ui/Toggle.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

GeneralPage::GeneralPage(AppStatus& status, const Platform& platform, QWidget* parent) : GroupedForm(parent) {
    addSection()->addRow(new PageHeader(Page::general));

    language_ = new QComboBox;
    language_->setFont(Fonts::body());
    language_->setAccessibleName(L(u"Язык"));
    // The language names read the same in every interface language.
    language_->addItem(L(u"Как в системе"), QStringLiteral("auto"));
    language_->addItem(QStringLiteral("Polski"), QStringLiteral("pl"));
    language_->addItem(QStringLiteral("Русский"), QStringLiteral("ru"));
    language_->addItem(QStringLiteral("English"), QStringLiteral("en"));
    language_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Comes after the items are added, so that the choices and their codes exist when the picker
    // is bound.
    SettingBinding::bindChoice(language_, platform.settings, Lang::key, QStringLiteral("auto"));
    addSection(L(u"Язык"))->addLabeledRow(L(u"Язык"), language_);

    auto* launch = new Toggle(Toggle::ControlSize::regular);
    launch->setAccessibleName(L(u"Запускать Velmora при входе в систему"));
    // Set before the handler is connected, so showing the initial state does not send a request to
    // the status.
    launch->setChecked(status.launchAtLogin());
    // After the attempt the switch shows what the system reports, so a refused change snaps back
    // even though the status itself did not change.
    connect(launch, &QAbstractButton::toggled, this, [&status, launch](bool on) {
        status.setLaunchAtLogin(on);
        // Without the blocker, setting the switch back would emit toggled again and send a second
        // request. If turning on is refused, `on` is true, launchAtLogin() is still false, and the
        // switch returns to off.
        const QSignalBlocker quiet(launch);
        launch->setChecked(status.launchAtLogin());
    });
    connect(&status, &AppStatus::launchAtLoginChanged, launch, [launch](bool on) {
        // The change came from the status, so it must not be sent back there as if the user had
        // clicked.
        const QSignalBlocker quiet(launch);
        launch->setChecked(on);
        launch->update();
    });
    launch_ = launch;
    addSection(L(u"Запуск"))->addLabeledRow(L(u"Запускать Velmora при входе в систему"), launch);

    addSection(L(u"Доступ"))->addRow(new PermissionBanner(status));

    FormSection* about = addSection(L(u"О приложении"));
    // The version is read once, while the page is built.
    version_ = Labels::make(versionText(&platform.bundle), Fonts::body(), SystemColor::secondaryLabel());
    version_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    about->addLabeledRow(L(u"Версия"), version_);
    about->addLabeledRow(L(u"Модулей"), Labels::make(QString::number(Page::modules.size()), Fonts::body(),
                                                     SystemColor::secondaryLabel()));

    auto* quitRow = new QWidget;
    auto* quitLayout = new QHBoxLayout(quitRow);
    quitLayout->setContentsMargins(0, 0, 0, 0);
    QPushButton* quit = Buttons::destructive(L(u"Выйти из Velmora"), quitRow);
    // Queued, so the application quits from the event loop after the button has finished handling
    // its click.
    connect(quit, &QPushButton::clicked, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    quitLayout->addWidget(quit);
    quitLayout->addStretch(1);
    addSection()->addRow(quitRow);
}

// A null bundle, a missing entry and an empty string all give the dash.
QString GeneralPage::versionText(const BundleInfo* bundle) {
    const std::optional<QString> version =
        bundle ? bundle->infoString(QStringLiteral("CFBundleShortVersionString")) : std::nullopt;
    return version && !version->isEmpty() ? *version : QStringLiteral("—");
}
