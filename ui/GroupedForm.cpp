/*
 * Sets up a scroll area around one content widget and stacks sections in it. New sections and
 * loose widgets both go through addWidget(), which keeps them above a closing stretch.
 */
#include "ui/GroupedForm.h"

#include "ui/FormSection.h"
#include "ui/ScrollStyle.h"
#include "ui/SystemColors.h"

#include <QVBoxLayout>

GroupedForm::GroupedForm(QWidget* parent) : QScrollArea(parent), content_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width, which matters because there is no horizontal
    // scroll bar.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollStyle::applySlimScrollBar(this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, SystemColor::windowBackground());
    setPalette(palette);
    setBackgroundRole(QPalette::Window);
    content_->setAutoFillBackground(true);
    content_->setPalette(palette);

    sections_ = new QVBoxLayout(content_);
    sections_->setContentsMargins(20, 18, 20, 20);
    sections_->setSpacing(18);
    // addWidget() relies on this stretch being the last item.
    sections_->addStretch(1);
    setWidget(content_);
}

FormSection* GroupedForm::addSection(const QString& header) {
    auto* section = new FormSection(header, content_);
    addWidget(section);
    return section;
}

// With two sections and the stretch the count is 3, so the next widget goes in at index 2.
void GroupedForm::addWidget(QWidget* widget) {
    // Before the closing stretch, so sections stay packed at the top.
    sections_->insertWidget(sections_->count() - 1, widget);
}
