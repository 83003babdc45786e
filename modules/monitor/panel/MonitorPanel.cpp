#include "modules/monitor/panel/MonitorPanel.h"

#include "modules/monitor/MonitorDisplay.h"
#include "modules/monitor/panel/MonitorDetails.h"
#include "modules/monitor/panel/MonitorPopover.h"
#include "modules/monitor/panel/SystemMonitorApp.h"
#include "platform/Platform.h"
#include "platform/ScreenSpaceQt.h"
#include "ui/SystemColors.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

// The window: paints the popover material and clips itself to its rounded outline. A mask keeps
// the corners round without a compositing window manager.
class MonitorPanel::Window final : public QWidget {
public:
    Window()
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::NoDropShadowWindowHint) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setAttribute(Qt::WA_QuitOnClose, false);
        resize(MonitorPopover::contentWidth, 400);
    }

    std::function<void()> deactivated;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColor::windowBackground());
        painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    }

    void resizeEvent(QResizeEvent*) override {
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && deactivated)
            deactivated();
        QWidget::changeEvent(event);
    }
};

MonitorPanel::MonitorPanel(MonitorModel& model, Screens& screens, Scheduler& scheduler,
                           std::function<void()> openSystemMonitor)
    : screens_(screens)
    , scheduler_(scheduler)
    , panel_(std::make_unique<Window>()) {
    popover_ = new MonitorPopover(model, std::move(openSystemMonitor), panel_.get());
    popover_->move(0, 0);
    panel_->deactivated = [this] { hideForOutsidePress(); };
    connect(popover_->details(), &MonitorDetails::contentChanged, this, [this] {
        if (isShown())
            relayout();
    });
}

MonitorPanel::~MonitorPanel() {
    if (watching_)
        qApp->removeEventFilter(this);
}

MonitorModule::PanelFactory MonitorPanel::factory(const Platform& platform) {
    Screens* screens = &platform.screens;
    Scheduler* scheduler = &platform.scheduler;
    return [screens, scheduler](MonitorModel& model) -> std::unique_ptr<DetailsPanel> {
        return std::make_unique<MonitorPanel>(model, *screens, *scheduler, &SystemMonitorApp::open);
    };
}

QWidget* MonitorPanel::window() const {
    return panel_.get();
}

bool MonitorPanel::isShown() const {
    return panel_->isVisible();
}

void MonitorPanel::show(const StatusItem& below) {
    const std::optional<Rect> frame = below.buttonFrame();
    if (!frame)
        return;
    if (hiddenOutsideAt_ && scheduler_.now() - *hiddenOutsideAt_ < reopenGrace) {
        hiddenOutsideAt_.reset();
        return;
    }
    anchor_ = *frame;
    popover_->details()->refresh();
    relayout();
    panel_->show();
    panel_->raise();
    // Taking the focus is what lets the panel learn of a press in another application.
    panel_->activateWindow();
    if (!watching_) {
        qApp->installEventFilter(this);
        watching_ = true;
    }
}

void MonitorPanel::hide() {
    panel_->hide();
    if (watching_) {
        qApp->removeEventFilter(this);
        watching_ = false;
    }
}

void MonitorPanel::hideForOutsidePress() {
    if (!isShown())
        return;
    hiddenOutsideAt_ = scheduler_.now();
    hide();
}

bool MonitorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() != panel_.get())
            hideForOutsidePress();
    }
    return QObject::eventFilter(watched, event);
}

void MonitorPanel::relayout() {
    popover_->adjustSize();
    const Size fitting{static_cast<double>(MonitorPopover::contentWidth),
                       static_cast<double>(popover_->fittingHeight())};
    popover_->resize(MonitorPopover::contentWidth, static_cast<int>(fitting.height));
    const Rect frame =
        MonitorDisplay::panelFrame(anchor_, fitting, screens_.screens(), screens_.mainScreen());
    panel_->setGeometry(ScreenSpaceQt::toGlobal(frame));
}
