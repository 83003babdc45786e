/*
 * Typed wrappers that turn a key in a shared store into a value with a fallback. Construction may
 * register a default; each read then asks the store again and replaces a missing or unusable
 * value, and each write goes straight to it. Setters are const because they change the store, not
 * the wrapper. The store is held by pointer, so it must outlive the setting.
 */
#include "core/Setting.h"

#include "platform/UserDefaults.h"

Setting::Setting(UserDefaults& store, QString key, const QVariant& defaultValue)
    : store_(&store)
    , key_(std::move(key)) {
    // An invalid QVariant means "no default". The member `key_` is used because the parameter has
    // already been moved from.
    if (defaultValue.isValid())
        store.registerDefaults({{key_, defaultValue}});
}

BoolSetting::BoolSetting(UserDefaults& store, QString key, bool defaultValue)
    : Setting(store, std::move(key), defaultValue) {}

BoolSetting::BoolSetting(UserDefaults& store, QString key) : Setting(store, std::move(key), QVariant()) {}

bool BoolSetting::operator()() const {
    return store().boolValue(key()).value_or(false);
}

void BoolSetting::set(bool on) const {
    store().setValue(key(), on);
}

NumberSetting::NumberSetting(UserDefaults& store, QString key, double defaultValue)
    : Setting(store, std::move(key), defaultValue) {}

double NumberSetting::operator()() const {
    return value().value_or(0.0);
}

std::optional<double> NumberSetting::value() const {
    return store().doubleValue(key());
}

void NumberSetting::set(double value) const {
    store().setValue(key(), value);
}

// The base is initialised first and takes its own QVariant of `defaultValue`, so moving the text
// into `default_` afterwards is fine.
TextSetting::TextSetting(UserDefaults& store, QString key, QString defaultValue,
                         bool (*accepts)(const QString&))
    : Setting(store, std::move(key), defaultValue)
    , default_(std::move(defaultValue))
    , accepts_(accepts) {}

// The registered default can't replace a stored text that `accepts_` refuses, hence the separate
// copy in `default_`.
QString TextSetting::operator()() const {
    const std::optional<QString> stored = store().stringValue(key());
    return stored && (!accepts_ || accepts_(*stored)) ? *stored : default_;
}

void TextSetting::set(const QString& value) const {
    store().setValue(key(), value);
}

TextListSetting::TextListSetting(UserDefaults& store, QString key)
    : Setting(store, std::move(key), QVariantList()) {}

QStringList TextListSetting::operator()() const {
    const QVariant value = store().value(key());
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList)
        return {};
    QStringList texts;
    for (const QVariant& item : value.toList()) {
        // One item of another type rejects the whole list: "a", 3 reads as empty, not as "a"
        // alone.
        if (item.typeId() != QMetaType::QString)
            return {};
        texts.append(item.toString());
    }
    return texts;
}

void TextListSetting::set(const QStringList& texts) const {
    // Built as a QVariantList, the same type as the registered default.
    QVariantList list;
    list.reserve(texts.size());
    for (const QString& text : texts)
        list.append(text);
    store().setValue(key(), list);
}
