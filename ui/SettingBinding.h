#pragma once

#include <QString>
#include <QVariant>

class QAbstractButton;
class QComboBox;
class Toggle;

// Controls bound straight to the settings store: a change writes its key at once, and a change
// of the store made elsewhere (the status menu, another page) shows in the control.
namespace SettingBinding {
// A checkable button (a toggle) bound to a boolean key.
void bindBool(QAbstractButton* button, const QString& key);
// A new switch-style toggle bound to a boolean key, named after the row it stands in.
Toggle* boundToggle(const QString& title, const QString& key);
// A picker whose items carry their stored values as item data, bound to a text key; an absent
// value selects the item of `fallback`, and a stored value no item offers selects none.
void bindChoice(QComboBox* picker, const QString& key, const QString& fallback);
} // namespace SettingBinding
