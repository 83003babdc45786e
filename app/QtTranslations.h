#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

class UserDefaults;

// Qt's own texts (the file and folder choosers, standard buttons) in the interface language,
// from Qt's translations; they follow every change of the language in the settings store.
class QtTranslations final : public QObject {
    Q_OBJECT
public:
    // `folder`: where Qt's translation files are; Qt's own place unless a test says otherwise.
    explicit QtTranslations(UserDefaults& defaults, QString folder = {}, QObject* parent = nullptr);
    ~QtTranslations() override;

    // The language whose texts Qt shows now ("en": its own English).
    const QString& language() const { return language_; }

private:
    void follow(const QString& language);

    QString folder_;
    QString language_ = QStringLiteral("en");
    QTranslator translator_;
    bool installed_ = false;
};
