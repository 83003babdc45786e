#pragma once

#include "modules/autoquit/AutoQuitSettings.h"
#include "modules/autoquit/page/AppChooser.h"
#include "ui/GroupedForm.h"

#include <QPointer>
#include <QString>

#include <vector>

class AvailabilityBanner;
class ExclusionsModel;
class FormSection;
class QAbstractButton;
class QMenu;
class QPushButton;
class QToolButton;
class Workspace;
struct Platform;

// The settings page of quitting on the last window: the module's switch and the applications
// that are never quit. The desktop's file manager is always shown first, as a fixed entry; the
// others are added from the running applications or through the file chooser (bundles, or desktop
// entries on Linux) and removed one by one.
class AutoQuitPage : public GroupedForm {
    Q_OBJECT
public:
    // Without a chooser, the standard one asks, starting in the user's home folder when there is no
    // "/Applications".
    explicit AutoQuitPage(const Platform& platform, AppChooser::Function chooser = {},
                          QWidget* parent = nullptr);
    ~AutoQuitPage() override;

    ExclusionsModel& model() const { return *model_; }
    QAbstractButton* enabledSwitch() const { return enabled_; }
    FormSection* exclusionsSection() const;
    // The rows of the section, fixed row first; each carries its identifier in "bundleIdentifier".
    const std::vector<QWidget*>& rows() const { return rows_; }
    QWidget* row(const QString& id) const;
    // The content under the rows: the running-apps menu and the chooser button.
    QWidget* addRow() const { return addRow_; }
    QPushButton* runningAppsButton() const { return runningButton_; }
    QMenu* runningAppsMenu() const { return runningMenu_; }
    QPushButton* chooseButton() const { return chooseButton_; }
    // Why the module cannot work on this desktop, or nothing.
    AvailabilityBanner* availabilityBanner() const { return banner_; }

    // Fills the running-apps menu from the applications running now.
    void rebuildRunningAppsMenu();
    // Runs the chooser and adds the chosen bundles.
    void pickApp();

private:
    QWidget* makeRow(const QString& id, bool fixed);
    QWidget* makeAddRow();
    void rebuildExclusions();
    void refresh();

    Workspace& workspace_;
    AutoQuitSettings settings_;
    AppChooser::Function chooser_;
    ExclusionsModel* model_;
    QAbstractButton* enabled_ = nullptr;
    QPointer<FormSection> exclusions_;
    std::vector<QWidget*> rows_;
    QWidget* addRow_ = nullptr;
    QPushButton* runningButton_ = nullptr;
    QMenu* runningMenu_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
    AvailabilityBanner* banner_ = nullptr;
};
