#pragma once

#include "ui/Page.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <vector>

class AppStatus;
class QLineEdit;
class RowButton;

// The settings window's sidebar: the search field, the application card (which selects the
// overview) and the three groups of page rows, filtered by the search text.
class Sidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumColumnWidth = 215;
    static constexpr int idealColumnWidth = 235;
    static constexpr int maximumColumnWidth = 300;

    Sidebar(AppStatus& status, Page selection, const QString& search, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setSelection(Page page);
    QLineEdit* searchField() const { return search_; }
    // The row that selects `page` (the application card for the overview).
    RowButton* row(Page page) const;
    // What the filter leaves visible, in order.
    bool showsAppCard() const;
    QList<Page> shownPages() const;

signals:
    void pageSelected(Page page);
    void searchChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyFilter(const QString& text);

    struct Entry {
        Page page;
        RowButton* row;
    };
    QLineEdit* search_;
    RowButton* card_;
    std::vector<QWidget*> sections_;
    std::vector<Entry> entries_;
};
