#pragma once

#include <QWidget>

class CleanerModel;
class QLabel;

// The detail area while no application is selected: the page's icon, title and hint, and the
// result of the last removal when there is one.
class CleanerPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit CleanerPlaceholder(CleanerModel& model, QWidget* parent = nullptr);

    // The message shown, empty when none is.
    QString shownMessage() const;

private:
    void showMessage();

    CleanerModel& model_;
    QWidget* badge_;
    QLabel* message_;
};
