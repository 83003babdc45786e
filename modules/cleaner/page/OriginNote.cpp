/*
 * Explains where a desktop application came from and what its removal covers. One call to
 * showOrigin sets all three parts, so nothing from the previous application remains: the note
 * depends on the origin, the command on whether one is given, and the entry's path on a manual
 * installation. An empty note hides the whole widget.
 */
#include "modules/cleaner/page/OriginNote.h"

#include "core/Localization.h"
#include "modules/cleaner/InstalledApp.h"
#include "modules/cleaner/page/ElidedLabel.h"
#include "ui/Fonts.h"
#include "ui/Labels.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

OriginNote::OriginNote(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(4);
    text_ = Labels::wrapping(QString(), Fonts::callout(), SystemColor::secondaryLabel(), 0, this);
    layout->addWidget(text_);
    command_ = new QLabel(this);
    command_->setObjectName(QStringLiteral("cleaner.removeCommand"));
    command_->setTextFormat(Qt::PlainText);
    command_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont mono = Fonts::callout();
    // Takes the family of the system's fixed-width font but keeps the callout size; the style hint
    // guides the substitution if that family is not available.
    mono.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    mono.setStyleHint(QFont::TypeWriter);
    command_->setFont(mono);
    command_->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(0,0,0,0.06); border-radius: 4px; padding: 3px 6px; }"));
    layout->addWidget(command_, 0, Qt::AlignLeft);
    entry_ = new ElidedLabel(QString(), Qt::ElideMiddle, this);
    entry_->setFont(Fonts::caption());
    entry_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Labels::setColor(entry_, SystemColor::secondaryLabel());
    layout->addWidget(entry_);
    // Stays hidden until showOrigin has a note to show.
    setVisible(false);
}

// An application without desktop data gets an empty string, which showOrigin uses as the sign to
// hide. Texts ending in a colon lead into the command label below them.
QString OriginNote::textFor(const InstalledApp& app) {
    if (!app.desktop)
        return {};
    const DesktopApp& desktop = *app.desktop;
    switch (desktop.origin) {
    case AppOrigin::userEntry:
        return L(u"Ваш собственный ярлык: он уйдёт в Корзину вместе с остатками.");
    case AppOrigin::flatpak:
        return desktop.installation == FlatpakInstallation::user
                   ? L(u"Приложение Flatpak, установленное для вас. Velmora уберёт только ваши остатки, "
                       u"а само приложение удаляется командой:")
                   : L(u"Приложение Flatpak, установленное для всех пользователей. Velmora уберёт только "
                       u"ваши остатки, а само приложение удаляется командой:");
    case AppOrigin::package:
        return L(u"Из пакета «%@». Velmora уберёт только ваши остатки, а сам пакет удаляется командой:",
                 desktop.package);
    case AppOrigin::byHand:
        return L(u"Установлено вручную вне вашей домашней папки. Velmora уберёт только ваши остатки.");
    }
    // Reached only for a value outside the listed origins; the empty note then hides the widget.
    return {};
}

void OriginNote::showOrigin(const std::optional<InstalledApp>& app) {
    const QString note = app ? textFor(*app) : QString();
    text_->setText(note);
    // Read independently of the origin, so an empty command is what hides its label, without
    // leaving an empty tinted box.
    const QString command = app && app->desktop ? app->desktop->removeCommand : QString();
    command_->setText(command);
    command_->setVisible(!command.isEmpty());
    // A file outside the home is named in full, so the user can find what to remove by hand.
    const bool byHand = app && app->desktop && app->desktop->origin == AppOrigin::byHand;
    entry_->setFullText(byHand ? app->url : QString());
    entry_->setVisible(byHand);
    setVisible(!note.isEmpty());
}

QString OriginNote::text() const {
    return text_->text();
}

// Checks the label's own flag, which showOrigin sets, so the result is right even before the
// window is shown.
QString OriginNote::command() const {
    return command_->isHidden() ? QString() : command_->text();
}

QString OriginNote::entry() const {
    // The full path is returned, since the label's displayed text may be shortened.
    return entry_->isHidden() ? QString() : entry_->fullText();
}
