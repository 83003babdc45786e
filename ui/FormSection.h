#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// One section of a grouped form: an optional header above a rounded box whose rows are divided
// by hairlines.
class FormSection : public QWidget {
    Q_OBJECT
public:
    explicit FormSection(const QString& header = QString(), QWidget* parent = nullptr);

    // Adds `content` as the next row; returns the row, which can be hidden as a whole.
    QWidget* addRow(QWidget* content);
    // A row with `label` leading and `trailing` (a control or a value) at the end.
    QWidget* addLabeledRow(const QString& label, QWidget* trailing);
    // Explanatory text below the box, in caption size and secondary style; replaces an earlier one.
    QLabel* setFooter(const QString& text);
    QLabel* header() const { return header_; }
    QLabel* footer() const { return footer_; }

private:
    QLabel* header_ = nullptr;
    QLabel* footer_ = nullptr;
    QWidget* box_;
    QVBoxLayout* rows_;
};
