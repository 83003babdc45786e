#pragma once

#include "modules/cleaner/CleanerModel.h"

#include <QWidget>

#include <memory>

class AppListColumn;
class CleanerPlaceholder;
class FileViewer;
class LeftoverView;
class QMessageBox;
class QStackedWidget;

// The settings page of app removal: the searchable list of installed applications on the left,
// and on the right either the placeholder with the last result or the selected application with
// its candidates and the button that moves the chosen ones to the Trash after a confirmation.
// The page owns its model for as long as it exists and only calls its operations.
class CleanerPage : public QWidget {
    Q_OBJECT
public:
    struct Services {
        CleanerModel::Services model;
        FileViewer& viewer;
    };

    explicit CleanerPage(Services services, QWidget* parent = nullptr);
    ~CleanerPage() override;

    CleanerModel& model() { return *model_; }
    AppListColumn* appList() const { return appList_; }
    LeftoverView* leftovers() const { return leftovers_; }
    CleanerPlaceholder* placeholder() const { return placeholder_; }
    // True while the confirmation dialog is shown.
    bool isConfirming() const { return confirm_; }
    QMessageBox* confirmation() const { return confirmation_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showDetail();
    void askToConfirm();

    std::unique_ptr<CleanerModel> model_;
    bool confirm_ = false;
    AppListColumn* appList_;
    QStackedWidget* detail_;
    CleanerPlaceholder* placeholder_;
    LeftoverView* leftovers_;
    QMessageBox* confirmation_ = nullptr;
};
