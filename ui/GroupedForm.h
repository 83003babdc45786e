#pragma once

#include <QScrollArea>
#include <QString>

class FormSection;
class QVBoxLayout;

// A page in the grouped-form style: sections stacked top to bottom on the window background,
// scrolling when they are taller than the column.
class GroupedForm : public QScrollArea {
    Q_OBJECT
public:
    explicit GroupedForm(QWidget* parent = nullptr);
    FormSection* addSection(const QString& header = QString());
    // For content that is not a section (rare): added between the sections.
    void addWidget(QWidget* widget);

private:
    QWidget* content_;
    QVBoxLayout* sections_;
};
