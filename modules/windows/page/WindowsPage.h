#pragma once

#include "modules/windows/SnapAction.h"
#include "modules/windows/WindowSettings.h"
#include "platform/DesktopAvailability.h"
#include "ui/GroupedForm.h"

#include <QString>

#include <vector>

class AvailabilityBanner;
class QAbstractButton;
class QWidget;
class TakenKeys;

// The settings page of window management: its four switches, which edge gives which placement,
// and the keyboard shortcuts. It only reads and writes the settings of `store`. What cannot work on
// this desktop is explained at the top, and its switches keep their stored values without being
// changeable.
class WindowsPage : public GroupedForm {
    Q_OBJECT
public:
    struct Zone {
        QString place;
        SnapAction action;
    };

    // Opacity of the drag-zone rows while drag snapping is off.
    static constexpr double dimmedOpacity = 0.4;

    // `taken` names the shortcuts another program holds; each is marked on its row.
    // Without `availability` everything counts as available.
    explicit WindowsPage(UserDefaults& store, const TakenKeys* taken = nullptr,
                         const DesktopAvailability& desktop = DesktopAvailability::everything(),
                         QWidget* parent = nullptr);

    const std::vector<Zone>& zones() const { return zones_; }

    QAbstractButton* dragSwitch() const { return drag_; }
    QAbstractButton* keysSwitch() const { return keys_; }
    QAbstractButton* greenButtonSwitch() const { return greenButton_; }
    QAbstractButton* animationSwitch() const { return animation_; }
    // The animation switch's row, label included.
    QWidget* animationRow() const { return animationRow_; }
    // One row per zone, in the order of `zones()`, named by its place text.
    const std::vector<QWidget*>& zoneRows() const { return zoneRows_; }
    // One row per placement, in declaration order; hidden while the shortcuts are off.
    const std::vector<QWidget*>& shortcutRows() const { return shortcutRows_; }
    // The "taken by another program" note of each placement row, in the same order.
    const std::vector<QWidget*>& takenNotes() const { return takenNotes_; }
    // The opacity a zone row is drawn at.
    static double opacityOf(const QWidget* row);
    // Why some of window management cannot work here, or nothing.
    AvailabilityBanner* availabilityBanner() const { return banner_; }

private:
    void addDragSection();
    void addGreenButtonSection();
    void addZonesSection();
    void addShortcutsSection();
    // Shows the settings' effects on the other controls: dimmed rows, a disabled switch, rows shown.
    void refresh();

    WindowSettings settings_;
    std::vector<Zone> zones_;
    QAbstractButton* drag_ = nullptr;
    QAbstractButton* keys_ = nullptr;
    QAbstractButton* greenButton_ = nullptr;
    QAbstractButton* animation_ = nullptr;
    QWidget* animationRow_ = nullptr;
    std::vector<QWidget*> zoneRows_;
    std::vector<QWidget*> shortcutRows_;
    std::vector<QWidget*> takenNotes_;
    const TakenKeys* taken_ = nullptr;
    AvailabilityBanner* banner_ = nullptr;
    bool greenButtonWorks_ = true;
};
