#pragma once

#include "ui/Page.h"

#include <QWidget>

// The header at the top of the general page and of each module page: the page's icon, title
// and summary, centred.
class PageHeader : public QWidget {
    Q_OBJECT
public:
    explicit PageHeader(Page page, QWidget* parent = nullptr);
    Page page() const { return page_; }

private:
    Page page_;
};
