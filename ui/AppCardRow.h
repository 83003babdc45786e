#pragma once

#include "ui/OverallStatus.h"

#include <QWidget>

class AppStatus;
class QLabel;

// The first row of the sidebar: the application's icon and name with a dot and a word for the
// status: access missing, some module unable to work on this desktop, or everything working.
class AppCardRow : public QWidget {
    Q_OBJECT
public:
    explicit AppCardRow(AppStatus& status, QWidget* parent = nullptr);

    QColor dotColor() const;
    QString statusText() const;

private:
    void showStatus(bool trusted);

    AppStatus& source_;
    OverallStatus::Level level_ = OverallStatus::Level::needsAccess;
    QWidget* dot_;
    QLabel* status_;
};
