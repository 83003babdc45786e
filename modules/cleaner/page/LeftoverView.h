#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class CleanerModel;
class FileViewer;
class LeftoverRow;
class OriginNote;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The detail area while an application is selected: its header, the candidates with their
// switches (or the search in progress), and the footer with the totals and the remove button.
class LeftoverView : public QWidget {
    Q_OBJECT
public:
    LeftoverView(CleanerModel& model, FileViewer& viewer, const QString& home, QWidget* parent = nullptr);

    const std::vector<LeftoverRow*>& rows() const { return rows_; }
    QPushButton* removeButton() const { return remove_; }
    OriginNote* origin() const { return origin_; }
    QString footerText() const;
    bool showsScanning() const;
    bool showsRemovalProgress() const;

signals:
    // The remove button was pressed: the page asks for confirmation.
    void removeRequested();

private:
    void showApp();
    void showItems();
    void showBusy();

    CleanerModel& model_;
    FileViewer& viewer_;
    QString home_;
    QLabel* icon_;
    QLabel* name_;
    QLabel* identifier_;
    OriginNote* origin_;
    QStackedWidget* content_;
    QWidget* rowsHolder_;
    QVBoxLayout* rowsLayout_;
    std::vector<LeftoverRow*> rows_;
    QStringList shownUrls_;
    QLabel* footer_;
    QWidget* removing_;
    QPushButton* remove_;
};
