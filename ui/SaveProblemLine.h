#pragma once

#include <QWidget>

class UserDefaults;
class QLabel;

// The overview's status line while the settings store cannot save: a warning that changes now
// last only until the application quits. Hidden while saving works; it follows the store.
class SaveProblemLine : public QWidget {
    Q_OBJECT
public:
    explicit SaveProblemLine(UserDefaults& store, QWidget* parent = nullptr);

    QString text() const;

private:
    void follow(const QString& problem);

    QLabel* text_;
};
