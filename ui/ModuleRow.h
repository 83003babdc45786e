#pragma once

#include "core/Setting.h"
#include "ui/Page.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

// One module line of the overview: the page's icon, title and summary, which open the page
// when clicked, and either a switch bound to the module's setting or a chevron.
class ModuleRow : public QWidget {
    Q_OBJECT
public:
    // `moduleSwitch`: the setting the switch is bound to; without one the row shows a chevron.
    ModuleRow(Page page, const std::optional<BoolSetting>& moduleSwitch, std::function<void(Page)> select,
              QWidget* parent = nullptr);

    Page page() const { return page_; }
    // The part that opens the page.
    QAbstractButton* link() const { return link_; }
    // The switch, or nothing when the row has a chevron.
    QAbstractButton* toggle() const { return toggle_; }

private:
    Page page_;
    QAbstractButton* link_;
    QAbstractButton* toggle_ = nullptr;
};
