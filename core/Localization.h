#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>

namespace Lang {
// The settings key of the interface language: "auto" (or absent), "pl", "ru", "en".
inline const QString key = QStringLiteral("app.language");

// The effective language code from the stored value and the preferred system languages.
QString resolve(const std::optional<QString>& stored, const QStringList& preferred);
// The effective language now: "pl", "ru", "en", or any other code stored explicitly.
QString current();
} // namespace Lang

namespace Localization {
// Looks `russian` up for `language`, puts `bundleName` in place of the product name and fills
// "%@" placeholders with `args` in order.
QString translate(QStringView russian, const QString& language, const QString& bundleName,
                  std::initializer_list<QStringView> args);
} // namespace Localization

// The text for a Russian source text in the current language, with "%@" filled by `args`.
template <class... Args> QString L(QStringView russian, const Args&... args);

QString localizeNow(QStringView russian, std::initializer_list<QStringView> args);

template <class... Args> QString L(QStringView russian, const Args&... args) {
    return localizeNow(russian, {QStringView(args)...});
}
