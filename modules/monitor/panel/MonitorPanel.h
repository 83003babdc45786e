#pragma once

#include "modules/monitor/DetailsPanel.h"
#include "modules/monitor/MonitorModule.h"
#include "platform/Geometry.h"

#include <QObject>

#include <functional>
#include <memory>

class MonitorModel;
class MonitorPopover;
class QWidget;
class Scheduler;
class Screens;
struct Platform;

// The details panel as a real window: borderless, always on top, with rounded corners, placed
// under the status item. Where windows are composited it casts a soft shadow; where they are
// not, a one-pixel outline separates it from what lies behind. It hides at a press outside it: a press in any
// other window of the application, or the panel losing the focus it takes when shown (which is what a press
// in another application or on the desktop does). A press on the panel itself keeps it open.
class MonitorPanel final : public QObject, public DetailsPanel {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 12;
    // Room around the panel for its shadow (composited desktops only), larger below it.
    static constexpr int shadowSide = 18;
    static constexpr int shadowTop = 10;
    static constexpr int shadowBottom = 26;
    // A press outside that hid the panel this shortly before a request to show it was the press
    // on the status item itself, which therefore closes rather than reopens.
    static constexpr double reopenGrace = 0.3;

    MonitorPanel(MonitorModel& model, Screens& screens, Scheduler& scheduler,
                 std::function<void()> openSystemMonitor);
    ~MonitorPanel() override;

    // Builds panels for the module: on the platform's screens, opening the desktop's monitor.
    static MonitorModule::PanelFactory factory(const Platform& platform);

    bool isShown() const override;
    void show(const StatusItem& below) override;
    void hide() override;
    void relayout() override;

    QWidget* window() const;
    MonitorPopover* popover() const { return popover_; }
    // Whether the panel casts a shadow (else it is drawn with an outline).
    bool castsShadow() const;
    // Where the panel itself is, in Qt's global coordinates (inside the window's shadow room).
    QRect panelGeometry() const;
    const Rect& anchor() const { return anchor_; }
    bool isWatchingClicks() const { return watching_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Window;
    void hideForOutsidePress();
    // Builds the content afresh, in the colours of the appearance now in force.
    void buildPopover();

    MonitorModel& model_;
    std::function<void()> openSystemMonitor_;
    Screens& screens_;
    Scheduler& scheduler_;
    std::unique_ptr<Window> panel_;
    MonitorPopover* popover_ = nullptr;
    bool watching_ = false;
    Rect anchor_;
    std::optional<double> hiddenOutsideAt_;
};
