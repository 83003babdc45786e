/*
 * Shows an alert as a blocking Qt message box and returns the index of the chosen button, counted
 * in the order the request lists its titles.
 */
#include "platform/linux/WidgetAlerts.h"

#include <QMessageBox>
#include <QPushButton>

int WidgetAlerts::runModal(const AlertRequest& request) {
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setText(request.message);
    box.setInformativeText(request.informativeText);
    QList<QAbstractButton*> buttons;
    for (const QString& title : request.buttons)
        buttons.append(
            box.addButton(title, buttons.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
    if (buttons.isEmpty())
        buttons.append(box.addButton(QMessageBox::Ok));
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    box.exec();
    const auto chosen = buttons.indexOf(box.clickedButton());
    // A clicked button that is not in the list counts as the last one: with three buttons, -1
    // becomes 2.
    return chosen < 0 ? static_cast<int>(buttons.size()) - 1 : static_cast<int>(chosen);
}
