#pragma once

#include <QString>

class BoolSetting;
class QAbstractButton;
class QComboBox;
class Toggle;
class UserDefaults;

// Controls bound straight to the settings store: a change writes its key at once, and a change
// of the store made elsewhere (the status menu, another page) shows in the control.
namespace SettingBinding {
// A checkable button (a toggle) bound to a boolean setting.
void bindBool(QAbstractButton* button, const BoolSetting& setting);
// A new switch-style toggle bound to a boolean setting, named after the row it stands in.
Toggle* boundToggle(const QString& title, const BoolSetting& setting);
// A picker whose items carry their stored values as item data, bound to the text stored under
// `key`; an absent value selects the item of `fallback`, and a stored value no item offers
// selects none.
void bindChoice(QComboBox* picker, UserDefaults& store, const QString& key, const QString& fallback);
} // namespace SettingBinding
