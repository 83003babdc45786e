#pragma once

#include "modules/screenshots/ScreenshotModule.h"
#include "ui/GroupedForm.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AvailabilityBanner;
class KeyRecorder;
class QAbstractButton;
class QLabel;
class QPushButton;
class RepeatingTimer;

// The screenshots page: the screen-recording permission (looked at again every 2 seconds), the
// shortcut switch, one row per capture mode with its recorder and a capture button, how to use the
// editor, and the folder ⌘S saves into.
class ScreenshotPage : public GroupedForm {
    Q_OBJECT
public:
    // Asks the user for a folder, starting in `start`; nothing when cancelled.
    using FolderChooser = std::function<std::optional<QString>(QWidget* parent, const QString& start)>;

    // `module` and the platform outlive the page; without a chooser the standard open panel asks.
    ScreenshotPage(ScreenshotModule& module, const Platform& platform, FolderChooser chooseFolder = {},
                   QWidget* parent = nullptr);
    ~ScreenshotPage() override;

    bool hasAccess() const { return hasAccess_; }
    QLabel* permissionTitle() const { return permissionTitle_; }
    QLabel* permissionNote() const { return permissionNote_; }
    // Why the shortcuts or capture cannot work on this desktop, or nothing.
    AvailabilityBanner* availabilityBanner() const { return banner_; }
    QPushButton* openSettingsButton() const { return openSettings_; }
    QAbstractButton* enabledSwitch() const { return enabled_; }
    // In the order of the capture modes.
    const std::vector<QWidget*>& modeRows() const { return rows_; }
    const std::vector<KeyRecorder*>& recorders() const { return recorders_; }
    const std::vector<QPushButton*>& captureButtons() const { return captures_; }
    const std::vector<QLabel*>& takenNotes() const { return takenNotes_; }
    QLabel* folderLabel() const { return folder_; }
    QPushButton* changeFolderButton() const { return changeFolder_; }

private:
    QWidget* permissionRow();
    void addShortcuts();
    void addTips();
    void addSaving();
    void refreshAccess();
    void refresh();
    void pickFolder();

    ScreenshotModule& module_;
    Platform platform_;
    FolderChooser chooseFolder_;
    bool hasAccess_ = false;
    std::shared_ptr<RepeatingTimer> timer_;
    QLabel* permissionIcon_ = nullptr;
    QLabel* permissionTitle_ = nullptr;
    QLabel* permissionNote_ = nullptr;
    QPushButton* openSettings_ = nullptr;
    QAbstractButton* enabled_ = nullptr;
    std::vector<QWidget*> rows_;
    std::vector<KeyRecorder*> recorders_;
    std::vector<QPushButton*> captures_;
    // "Taken by another program" beside each recorder whose shortcut another program holds.
    std::vector<QLabel*> takenNotes_;
    QLabel* folder_ = nullptr;
    QPushButton* changeFolder_ = nullptr;
    AvailabilityBanner* banner_ = nullptr;
};
