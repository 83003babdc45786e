#pragma once

#include "app/status/AppStatus.h"
#include "ui/Page.h"
#include "ui/PageContext.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QSplitter;
class Sidebar;

// The settings window's content: a sidebar of pages beside the selected page. It owns the
// selection, the search text and the status object; when the interface language or the desktop's
// appearance changes the whole split view is rebuilt, so every text and colour is looked up
// again, and those three survive.
class MainView : public QWidget {
    Q_OBJECT
public:
    // The pages are built with `services`, which outlive the view.
    MainView(AppStatus::Sources sources, PageServices services, const QStringList& arguments,
             QWidget* parent = nullptr);
    ~MainView() override;

    // The page that "--page <id>" asks for; the overview without one, for an unknown id, or when
    // "--page" is the last argument.
    static Page startPage(const QStringList& arguments);

    Page selection() const { return selection_; }
    void select(Page page);
    const QString& search() const { return search_; }
    void setSearch(const QString& text);
    // The window title: the application's name on the overview, the page's title elsewhere.
    QString navigationTitle() const;

    AppStatus& status() { return *status_; }
    Sidebar* sidebar() const { return sidebar_; }
    QWidget* detailPage() const { return detail_; }

signals:
    void navigationTitleChanged(const QString& title);

private:
    QString storedLanguage() const;
    void rebuild();
    void showDetail();

    PageServices services_;
    AppStatus* status_;
    Page selection_;
    QString search_;
    QString language_;
    QSplitter* split_ = nullptr;
    Sidebar* sidebar_ = nullptr;
    QWidget* detail_ = nullptr;
};
