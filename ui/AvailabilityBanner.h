#pragma once

#include "platform/DesktopAvailability.h"
#include "ui/Page.h"

#include <QWidget>

class GroupedForm;
class QLabel;

// The box a module page shows when some of the module cannot work on this desktop: a warning,
// a title, and per reason why and what the user can do.
class AvailabilityBanner : public QWidget {
    Q_OBJECT
public:
    AvailabilityBanner(Page page, const DesktopAvailability& availability, QWidget* parent = nullptr);

    // Adds the banner in a section of its own to `form` when the module does not fully work here;
    // nothing otherwise.
    static AvailabilityBanner* addTo(GroupedForm& form, Page page, const DesktopAvailability& availability);

    QString title() const;
    // The headings and explanations, one pair per reason, in the order shown.
    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    QList<QLabel*> texts_;
};
