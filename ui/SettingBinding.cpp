/*
 * Ties controls to the settings store in both directions. Each binding shows the stored value
 * first, then writes user changes to the store and listens to didChange for changes made
 * elsewhere. Signals are blocked while the control is refreshed, so a value read from the store is
 * not written straight back.
 */
#include "ui/SettingBinding.h"

#include "core/Setting.h"
#include "platform/UserDefaults.h"
#include "ui/Toggle.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

void SettingBinding::bindBool(QAbstractButton* button, const BoolSetting& setting) {
    button->setCheckable(true);
    // Set before toggled is connected, so showing the initial state writes nothing.
    button->setChecked(setting());
    QObject::connect(button, &QAbstractButton::toggled, button, [setting](bool on) { setting.set(on); });
    // The button is the context object, so the connection ends with it and the captured pointer
    // cannot dangle.
    QObject::connect(&setting.store(), &UserDefaults::didChange, button, [button, setting] {
        const bool on = setting();
        if (button->isChecked() != on) {
            const QSignalBlocker quiet(button);
            button->setChecked(on);
            button->update();
        }
    });
}

Toggle* SettingBinding::boundToggle(const QString& title, const BoolSetting& setting) {
    auto* toggle = new Toggle(Toggle::ControlSize::regular);
    toggle->setAccessibleName(title);
    bindBool(toggle, setting);
    return toggle;
}

void SettingBinding::bindChoice(QComboBox* picker, UserDefaults& store, const QString& key,
                                const QString& fallback) {
    // findData gives -1 for a value no item carries, and setCurrentIndex(-1) then clears the
    // selection. The store is captured by reference and must outlive the picker.
    const auto show = [picker, &store, key, fallback] {
        const QString value = store.stringValue(key).value_or(fallback);
        const int index = picker->findData(value);
        if (index != picker->currentIndex()) {
            const QSignalBlocker quiet(picker);
            picker->setCurrentIndex(index);
        }
    };
    show();
    QObject::connect(picker, &QComboBox::currentIndexChanged, picker, [picker, &store, key](int index) {
        // No selection is no choice: the stored value stays as it is.
        if (index >= 0)
            store.setValue(key, picker->itemData(index).toString());
    });
    QObject::connect(&store, &UserDefaults::didChange, picker, show);
}
