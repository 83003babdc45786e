#pragma once

#include <QHash>
#include <QIcon>
#include <QWidget>

class CleanerModel;
struct InstalledApp;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QToolButton;

// The left column of the cleaner page: the search row and the list of installed applications,
// whose single selection is the model's `selected`.
class AppListColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 250;

    explicit AppListColumn(CleanerModel& model, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    QToolButton* refreshButton() const { return refresh_; }
    QListWidget* list() const { return list_; }
    // True while the progress indicator stands in place of the list.
    bool showsProgress() const;

private:
    void showApps();
    void showSelection();
    void selectRow();
    QIcon iconFor(const InstalledApp& app);

    CleanerModel& model_;
    QLineEdit* search_;
    QToolButton* refresh_;
    QStackedWidget* content_;
    QListWidget* list_;
    QHash<QString, QIcon> icons_;
};
