/*
 * Hosts the main view in a top-level window and keeps the window's frame in the settings store.
 * The constructor restores the frame, move and resize events schedule a save, and closing saves at
 * once. Show and hide events switch the status polling on and off, so a hidden window does no
 * polling.
 */
#include "ui/SettingsWindow.h"

#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "ui/MainView.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

// Members are initialised in declaration order, so scheduler_ is copied out of sources before the
// initialiser of view_ moves sources away. Declaring view_ first would break this.
SettingsWindow::SettingsWindow(AppStatus::Sources sources, PageServices services,
                               const QStringList& arguments, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , scheduler_(sources.scheduler)
    , store_(services.platform.settings)
    , view_(new MainView(std::move(sources), services, arguments, this)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Made hidden: the status waits for the window to show.
    view_->status().setPolling(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setMinimumSize(760, 540);
    setWindowTitle(view_->navigationTitle());
    connect(view_, &MainView::navigationTitleChanged, this, &QWidget::setWindowTitle);
    // The window opens with nothing focused, rather than with the cursor in the search field.
    view_->setFocusPolicy(Qt::ClickFocus);
    view_->setFocus();
    placeWindow();
}

void SettingsWindow::placeWindow() {
    // A missing frame is passed on as nullopt, and the 860 by 600 default size goes along with it.
    const std::optional<QString> saved = store_.stringValue(WindowFrame::key(frameAutosaveName));
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen, a fixed 860 by 600 area at the origin stands in.
    const QRect primaryArea = primary ? primary->availableGeometry() : QRect(0, 0, 860, 600);
    setGeometry(WindowFrame::placement(saved ? WindowFrame::decode(*saved) : std::nullopt, QSize(860, 600),
                                       minimumSize(), screens, primaryArea));
    placed_ = true;
}

void SettingsWindow::saveFrame() const {
    if (!placed_)
        return;
    const QString key = WindowFrame::key(frameAutosaveName);
    const QString frame = WindowFrame::encode(geometry());
    // Unchanged frames are not written again, so an idle window posts no settings changes.
    if (store_.stringValue(key) != frame)
        store_.setValue(key, frame);
}

void SettingsWindow::scheduleSave() {
    // The first move of a burst starts the timer and later ones return here. They are still
    // covered, because saveFrame() reads the geometry when the timer fires: moves at 0 and 0.3
    // seconds give one save at 0.5.
    if (!isVisible() || savePending_)
        return;
    // With no scheduler there is nothing to delay with, so each event saves directly.
    if (!scheduler_) {
        saveFrame();
        return;
    }
    savePending_ = true;
    // The window may be destroyed before the callback runs; QPointer turns null then.
    QPointer<SettingsWindow> self(this);
    scheduler_->asyncAfter(0.5, [self] {
        if (!self || !self->savePending_)
            return;
        self->savePending_ = false;
        self->saveFrame();
    });
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // Makes a callback still waiting return without saving, since the frame is saved right here.
    // The save comes before closing(), so listeners find the store up to date.
    savePending_ = false;
    saveFrame();
    emit closing();
    event->accept();
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    view_->status().setPolling(true);
}

void SettingsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    view_->status().setPolling(false);
}

void SettingsWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    scheduleSave();
}

void SettingsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scheduleSave();
}
