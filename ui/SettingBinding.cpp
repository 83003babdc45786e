#include "ui/SettingBinding.h"

#include "core/Settings.h"
#include "platform/UserDefaults.h"
#include "ui/Toggle.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

void SettingBinding::bindBool(QAbstractButton* button, const QString& key) {
    button->setCheckable(true);
    button->setChecked(Settings::boolValue(key));
    QObject::connect(button, &QAbstractButton::toggled, button,
                     [key](bool on) { Settings::setBool(key, on); });
    QObject::connect(&UserDefaults::standard(), &UserDefaults::didChange, button, [button, key] {
        const bool on = Settings::boolValue(key);
        if (button->isChecked() != on) {
            const QSignalBlocker quiet(button);
            button->setChecked(on);
            button->update();
        }
    });
}

Toggle* SettingBinding::boundToggle(const QString& title, const QString& key) {
    auto* toggle = new Toggle(Toggle::ControlSize::regular);
    toggle->setAccessibleName(title);
    bindBool(toggle, key);
    return toggle;
}

void SettingBinding::bindChoice(QComboBox* picker, const QString& key, const QString& fallback) {
    const auto show = [picker, key, fallback] {
        const QString value = UserDefaults::standard().stringValue(key).value_or(fallback);
        const int index = picker->findData(value);
        if (index != picker->currentIndex()) {
            const QSignalBlocker quiet(picker);
            picker->setCurrentIndex(index);
        }
    };
    show();
    QObject::connect(picker, &QComboBox::currentIndexChanged, picker, [picker, key](int index) {
        // No selection is no choice: the stored value stays as it is.
        if (index >= 0)
            UserDefaults::standard().setValue(key, picker->itemData(index).toString());
    });
    QObject::connect(&UserDefaults::standard(), &UserDefaults::didChange, picker, show);
}
