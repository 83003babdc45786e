#include "ui/PageHeader.h"

#include "ui/Fonts.h"
#include "ui/Labels.h"
#include "ui/PageIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PageHeader::PageHeader(Page page, QWidget* parent) : QWidget(parent), page_(page) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(8);
    layout->addWidget(new PageIcon(page, 56, this), 0, Qt::AlignHCenter);

    QLabel* title = Labels::make(page.title(), Fonts::system(17, QFont::Bold), SystemColor::label(), this);
    title->setAlignment(Qt::AlignHCenter);
    title->setObjectName(QStringLiteral("pageTitle"));
    layout->addWidget(title, 0, Qt::AlignHCenter);

    QLabel* summary =
        Labels::wrapping(page.summary(), Fonts::callout(), SystemColor::secondaryLabel(), 0, this);
    summary->setAlignment(Qt::AlignHCenter);
    summary->setMaximumWidth(420);
    summary->setObjectName(QStringLiteral("pageSummary"));
    // Between two stretches the label gets its capped width before its height is measured, so
    // a wrapped summary is given room for all its lines and stays centred.
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    line->addWidget(summary, 100);
    line->addStretch(1);
    layout->addLayout(line);
}
