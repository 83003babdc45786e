#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class UserDefaults;

// One stored setting, declared once by the module that owns it with its key and default (for
// example `BoolSetting enabled{store, "dock.enabled", true}`) and read through the store that
// module was given. Declaring it registers the default with that store. Nothing is cached: every
// read asks the store, so a switch flipped anywhere takes effect at the next read. A stored value
// of the wrong kind reads as the kind's fallback and stays stored as it is.
class Setting {
public:
    const QString& key() const { return key_; }
    UserDefaults& store() const { return *store_; }

protected:
    // Registers `defaultValue` unless it is invalid.
    Setting(UserDefaults& store, QString key, const QVariant& defaultValue);

private:
    UserDefaults* store_;
    QString key_;
};

class BoolSetting : public Setting {
public:
    BoolSetting(UserDefaults& store, QString key, bool defaultValue);
    // Without a default: reads false until written.
    BoolSetting(UserDefaults& store, QString key);
    // The stored value, else the default; false when the value is not a boolean.
    bool operator()() const;
    void set(bool on) const;
};

class NumberSetting : public Setting {
public:
    NumberSetting(UserDefaults& store, QString key, double defaultValue);
    // The stored value, else the default; 0 when the value is not a number.
    double operator()() const;
    // The same, with nothing when the value is not a number.
    std::optional<double> value() const;
    void set(double value) const;
};

class TextSetting : public Setting {
public:
    // `accepts`, when given, decides which stored texts are usable at all.
    TextSetting(UserDefaults& store, QString key, QString defaultValue,
                bool (*accepts)(const QString&) = nullptr);
    // The stored value, else the default; the default also when the value is not a text, or
    // one `accepts` refuses.
    QString operator()() const;
    void set(const QString& value) const;

private:
    QString default_;
    bool (*accepts_)(const QString&);
};

// A list of texts, stored as a JSON array; its default is the empty list.
class TextListSetting : public Setting {
public:
    TextListSetting(UserDefaults& store, QString key);
    // Empty unless the value is an array whose every item is a text.
    QStringList operator()() const;
    void set(const QStringList& texts) const;
};

// The base of a module's settings record: the store its settings are read through.
class SettingsGroup {
public:
    explicit SettingsGroup(UserDefaults& store) : store_(&store) {}
    UserDefaults& store() const { return *store_; }

protected:
    UserDefaults* store_;
};
