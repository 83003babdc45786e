#pragma once

#include <QWidget>

// A step's number in white on a 20-point circle filled with the system blue.
class StepBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 20;

    explicit StepBadge(int number, QWidget* parent = nullptr);
    int number() const { return number_; }
    QString text() const;
    // Where the number's baseline lies from the badge's top, for aligning text beside it.
    int baseline() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int number_;
};
