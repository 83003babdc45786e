/*
 * Owns the window that shows the monitor's details under a status item, and decides when it goes
 * away. show() takes the item's frame as the anchor and refreshes the content, and relayout() then
 * sizes the content and places the window around it. While the panel is up, an application-wide
 * event filter and the window's loss of activation both lead to hideForOutsidePress(), which
 * records a time that the next show() checks. An appearance change replaces the content, while the
 * window stays the same for the panel's whole life.
 */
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
#include <QGuiApplication>
#include <QImage>
#include <QMargins>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

#include <cmath>

namespace {

// A soft shadow of a rounded rectangle: drawn small and scaled up smoothly, which blurs it.
QImage shadowImage(const QSize& size, const QRectF& shape) {
    // Dividing rounds up, so a window 356 wide gives (356 + 5) / 6 = 60 small pixels and the last
    // columns are not lost.
    constexpr int shrink = 6;
    QImage small((size.width() + shrink - 1) / shrink, (size.height() + shrink - 1) / shrink,
                 QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read for scaling.
        QPainter painter(&small);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(1.0 / shrink, 1.0 / shrink);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 90));
        painter.drawRoundedRect(shape, MonitorPanel::cornerRadius, MonitorPanel::cornerRadius);
    }
    // Rounding up changes the proportions slightly, so the aspect ratio is ignored. The result has
    // exactly the requested size, which paintEvent() relies on when it compares the cache with the
    // window.
    return small.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// The window: paints the popover material, and around it either a shadow (composited) or an
// outline, clipping itself to the rounded shape with a mask (not composited).
class MonitorPanel::Window final : public QWidget {
public:
    explicit Window(bool shadow)
        : QWidget(nullptr,
                  Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint)
        , shadow_(shadow) {
        // The panel owns this window through a unique_ptr, so Qt must not delete it on close.
        setAttribute(Qt::WA_DeleteOnClose, false);
        // Closing the panel must not count as closing the application's last window.
        setAttribute(Qt::WA_QuitOnClose, false);
        // Only a composited desktop shows the transparent room around the panel as such.
        if (shadow_)
            setAttribute(Qt::WA_TranslucentBackground);
        // A provisional size: show() calls relayout() before the window becomes visible, and that
        // sets the real geometry.
        resize(MonitorPopover::contentWidth, 400);
    }

    bool castsShadow() const { return shadow_; }
    // Without a shadow the margins are zero, so panelRect() is the whole window and callers need
    // no separate case.
    QMargins shadowRoom() const {
        return shadow_ ? QMargins(shadowSide, shadowTop, shadowSide, shadowBottom) : QMargins();
    }
    QRectF panelRect() const { return QRectF(rect().marginsRemoved(shadowRoom())); }

    std::function<void()> deactivated;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF panel = panelRect();
        if (shadow_) {
            // The shadow's shape follows from the window size alone, so only a new size redraws
            // it. Moved down by 8, the shape has 10 + 8 = 18 points free above and 26 - 8 = 18
            // below, the same as at the sides.
            if (shadowCache_.size() != size())
                shadowCache_ = shadowImage(size(), panel.translated(0, 8));
            // Source mode replaces the pixels together with their alpha, so the shadow is not
            // blended with what was there before. The panel itself is then blended over it as
            // usual.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, shadowCache_);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColor::windowBackground());
        painter.drawRoundedRect(panel, cornerRadius, cornerRadius);
        // The outline where nothing else marks the edge; a faint rim over the shadow too, as the
        // platform draws on dark panels.
        const double outline = shadow_ ? 0.08 : 0.28;
        painter.setPen(QPen(SystemColor::shade(outline), 1));
        painter.setBrush(Qt::NoBrush);
        // A pen one pixel wide is centred on its path, so half a pixel of inset keeps the line
        // inside the panel. The radius shrinks by the same half to stay parallel to the edge.
        painter.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
    }

    // A mask belongs to one size, so it is rebuilt at each resize. With a shadow there must be
    // none, as it would cut the shadow off.
    void resizeEvent(QResizeEvent*) override {
        if (shadow_)
            return;
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }

    // The visibility check ignores a loss of activation that arrives once the window is already
    // hidden.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && deactivated)
            deactivated();
        QWidget::changeEvent(event);
    }

private:
    bool shadow_;
    QImage shadowCache_;
};

// Whether there is a shadow is settled here once, for the life of the window. The model, screens
// and scheduler are kept as references and must outlive the panel.
MonitorPanel::MonitorPanel(MonitorModel& model, Screens& screens, Scheduler& scheduler,
                           std::function<void()> openSystemMonitor)
    : model_(model)
    , openSystemMonitor_(std::move(openSystemMonitor))
    , screens_(screens)
    , scheduler_(scheduler)
    , panel_(std::make_unique<Window>(screens.hasCompositor())) {
    buildPopover();
    panel_->deactivated = [this] { hideForOutsidePress(); };
    SystemColor::onAppearanceChange(this, [this] {
        // A hidden panel needs no layout here, since show() does one anyway.
        buildPopover();
        if (isShown())
            relayout();
        panel_->update();
    });
}

void MonitorPanel::buildPopover() {
    // Null on the first call, which delete accepts. Later calls end the old content, so pointers
    // taken from popover() before an appearance change are no longer valid.
    delete popover_;
    panel_->setPalette(SystemColor::palette());
    popover_ = new MonitorPopover(model_, openSystemMonitor_, panel_.get());
    popover_->move(panel_->shadowRoom().left(), panel_->shadowRoom().top());
    // A child added to a window that is already visible stays hidden until it is shown itself,
    // which matters when the content is replaced while the panel is up.
    popover_->show();
    // The sender goes with the old content, so each rebuild has to connect again.
    connect(popover_->details(), &MonitorDetails::contentChanged, this, [this] {
        if (isShown())
            relayout();
    });
}

MonitorPanel::~MonitorPanel() {
    // The filter uses panel_, so it comes off before the members are destroyed.
    if (watching_)
        qApp->removeEventFilter(this);
}

// The factory keeps pointers to the screens and the scheduler, so both must outlive it and the
// panels it makes.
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

bool MonitorPanel::castsShadow() const {
    return panel_->castsShadow();
}

QRect MonitorPanel::panelGeometry() const {
    return panel_->geometry().marginsRemoved(panel_->shadowRoom());
}

bool MonitorPanel::isShown() const {
    return panel_->isVisible();
}

void MonitorPanel::show(const StatusItem& below) {
    const std::optional<Rect> frame = below.buttonFrame();
    if (!frame)
        return;
    // With a panel hidden at 10.0, a request at 10.1 is taken as part of the same press and leaves
    // it closed, while one at 10.5 opens it. Clearing the time lets the very next request through.
    if (hiddenOutsideAt_ && scheduler_.now() - *hiddenOutsideAt_ < reopenGrace) {
        hiddenOutsideAt_.reset();
        return;
    }
    anchor_ = *frame;
    // The height depends on the content, so values come first, then the layout, and only then does
    // the window appear, already in place.
    popover_->refresh();
    relayout();
    panel_->show();
    panel_->raise();
    // Taking the focus is what lets the panel learn of a press in another application.
    panel_->activateWindow();
    // show() may be called while the panel is up; the flag keeps installing and removing the
    // filter in pairs.
    if (!watching_) {
        qApp->installEventFilter(this);
        watching_ = true;
    }
}

// Records no time, so a panel hidden this way is not held back by the grace period on that
// account.
void MonitorPanel::hide() {
    panel_->hide();
    if (watching_) {
        qApp->removeEventFilter(this);
        watching_ = false;
    }
}

// One press can be reported by both the filter and the loss of activation. The second report finds
// the panel hidden and leaves the recorded time alone.
void MonitorPanel::hideForOutsidePress() {
    if (!isShown())
        return;
    hiddenOutsideAt_ = scheduler_.now();
    hide();
}

// Sees events for the application's objects, not just widgets; the cast gives null for the others
// and they are skipped. The event is passed on, so the press still reaches its target.
bool MonitorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // A press on the shadow around the panel is a press outside it as well.
        const bool onShadow = widget == panel_.get() &&
                              !panel_->panelRect().contains(static_cast<QMouseEvent*>(event)->position());
        if (widget && (widget->window() != panel_.get() || onShadow))
            hideForOutsidePress();
    }
    return QObject::eventFilter(watched, event);
}

// Needs anchor_, which show() sets. The frame is worked out for the panel without its shadow, and
// the margins are added last, so a global rectangle of 320 by 500 becomes a window of 356 by 536
// with the panel still in the intended place.
void MonitorPanel::relayout() {
    popover_->adjustSize();
    const Size fitting{static_cast<double>(MonitorPopover::contentWidth),
                       static_cast<double>(popover_->fittingHeight())};
    popover_->resize(MonitorPopover::contentWidth, static_cast<int>(fitting.height));
    const Rect frame =
        MonitorDisplay::panelFrame(anchor_, fitting, screens_.screens(), screens_.mainScreen());
    panel_->setGeometry(ScreenSpaceQt::toGlobal(frame).marginsAdded(panel_->shadowRoom()));
}
