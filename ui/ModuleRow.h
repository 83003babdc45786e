#pragma once

#include "core/Setting.h"
#include "platform/DesktopAvailability.h"
#include "ui/Page.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;

// One module line of the overview: the page's icon, title and summary, which open the page
// when clicked, and either a switch bound to the module's setting or a chevron. Where the module
// cannot fully work on this desktop a line under the summary says what and why, and a switch that
// could do nothing here is greyed, still showing its stored value.
class ModuleRow : public QWidget {
    Q_OBJECT
public:
    // `moduleSwitch`: the setting the switch is bound to; without one the row shows a chevron.
    // Without `availability` everything counts as available.
    ModuleRow(Page page, const std::optional<BoolSetting>& moduleSwitch, std::function<void(Page)> select,
              const DesktopAvailability& desktop = DesktopAvailability::everything(),
              QWidget* parent = nullptr);

    Page page() const { return page_; }
    // The availability line, or nothing when the module fully works here.
    QLabel* availabilityLine() const { return availability_; }
    // The part that opens the page.
    QAbstractButton* link() const { return link_; }
    // The switch, or nothing when the row has a chevron.
    QAbstractButton* toggle() const { return toggle_; }

private:
    Page page_;
    QAbstractButton* link_;
    QAbstractButton* toggle_ = nullptr;
    QLabel* availability_ = nullptr;
};
