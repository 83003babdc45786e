/*
 * Turns a module's availability into a tinted box of wrapped text. addTo() is the entry that
 * decides whether a banner is needed at all; the constructor then lays out whatever title and
 * paragraphs ModuleAvailability supplies. The labels are kept so that title() and texts() read
 * back what is really on display.
 */
#include "ui/AvailabilityBanner.h"

#include "ui/Fonts.h"
#include "ui/FormSection.h"
#include "ui/GroupedForm.h"
#include "ui/Labels.h"
#include "ui/ModuleAvailability.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

AvailabilityBanner::AvailabilityBanner(Page page, const DesktopAvailability& availability, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(
        Labels::symbol(QStringLiteral("exclamationmark.triangle.fill"), 20, SystemColor::orange(), this), 0,
        Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    title_ = Labels::make(ModuleAvailability::pageTitle(page, availability), Fonts::headline(),
                          SystemColor::label(), this);
    texts->addWidget(title_);
    for (const ModuleAvailability::Paragraph& paragraph :
         ModuleAvailability::pageParagraphs(page, availability)) {
        // A paragraph without a heading adds just its text, so texts() then gets one entry for it
        // instead of two.
        if (!paragraph.heading.isEmpty()) {
            QLabel* heading = Labels::wrapping(paragraph.heading, Fonts::system(12, QFont::DemiBold),
                                               SystemColor::label(), 0, this);
            texts_ << heading;
            texts->addSpacing(4);
            texts->addWidget(heading);
        }
        QLabel* text =
            Labels::wrapping(paragraph.text, Fonts::callout(), SystemColor::secondaryLabel(), 0, this);
        texts_ << text;
        texts->addWidget(text);
    }
    row->addLayout(texts, 1);
}

// Returns null when the module is fully available, and the form gets no empty section in that
// case. Callers have to check before using the result.
AvailabilityBanner* AvailabilityBanner::addTo(GroupedForm& form, Page page,
                                              const DesktopAvailability& availability) {
    if (ModuleAvailability::stateOf(page, availability) == ModuleAvailability::State::available)
        return nullptr;
    // Created without a parent; the row's layout adopts it in addRow(), and the form's widget tree
    // owns it from then on.
    auto* banner = new AvailabilityBanner(page, availability);
    form.addSection()->addRow(banner);
    return banner;
}

QString AvailabilityBanner::title() const {
    return title_->text();
}

QStringList AvailabilityBanner::texts() const {
    QStringList result;
    for (const QLabel* text : texts_)
        result << text->text();
    return result;
}

void AvailabilityBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // At a tenth of full opacity the form's background shows through the orange.
    painter.setBrush(SystemColor::withOpacity(SystemColor::orange(), 0.1));
    painter.drawRoundedRect(rect(), 12, 12);
}
