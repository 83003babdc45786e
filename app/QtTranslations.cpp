/*
 * Keeps at most one Qt translator installed, matching the interface language. The constructor
 * applies the current language, then checks it again on every change of the settings store,
 * whichever setting changed.
 */
#include "app/QtTranslations.h"

#include "core/Localization.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

QtTranslations::QtTranslations(UserDefaults& defaults, QString folder, QObject* parent)
    : QObject(parent)
    , folder_(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder)) {
    follow(Lang::current());
    connect(&defaults, &UserDefaults::didChange, this, [this] { follow(Lang::current()); });
}

QtTranslations::~QtTranslations() {
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

void QtTranslations::follow(const QString& language) {
    if (language == language_)
        return;
    // Recorded before loading, so a language without a file is not looked for again at each store
    // change.
    language_ = language;
    if (installed_) {
        // Taken out before load() below replaces its contents.
        QCoreApplication::removeTranslator(&translator_);
        installed_ = false;
    }
    // Qt's texts are English already; another language without a file keeps them English too.
    if (language != u"en" &&
        translator_.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), folder_))
        installed_ = QCoreApplication::installTranslator(&translator_);
}
