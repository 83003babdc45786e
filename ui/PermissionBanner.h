#pragma once

#include <QWidget>

class AppStatus;
class QLabel;
class QPushButton;

// The accessibility status box: green with a seal when the process is trusted, orange with a
// warning and a button to the system settings when it is not. It follows the status by itself.
class PermissionBanner : public QWidget {
    Q_OBJECT
public:
    explicit PermissionBanner(AppStatus& status, QWidget* parent = nullptr);

    bool showsGranted() const { return granted_; }
    QColor tint() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showStatus(bool trusted);

    AppStatus& status_;
    bool granted_ = false;
    QLabel* symbol_;
    QLabel* title_;
    QLabel* text_;
    QPushButton* button_;
};
