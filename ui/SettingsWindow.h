#pragma once

#include "app/status/AppStatus.h"
#include "ui/PageContext.h"

#include <QStringList>
#include <QWidget>

class MainView;
class Scheduler;
class UserDefaults;

// The settings window: 860 × 600 at first, never smaller than 760 × 540, titled after the page
// shown. It is created once and only hidden when closed, so its page, search text and status
// survive. Its frame is kept in the settings store under "VelmoraMain" (key
// "window.frame.VelmoraMain", text "x y width height") and restored at the next launch.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString frameAutosaveName = QStringLiteral("VelmoraMain");

    // The pages are built with `services`, whose settings store also keeps the frame.
    SettingsWindow(AppStatus::Sources sources, PageServices services, const QStringList& arguments,
                   QWidget* parent = nullptr);

    MainView* mainView() const { return view_; }

signals:
    // The window is about to close (it will be hidden, not destroyed).
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The status is polled only while the window shows it.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeWindow();
    // Saves half a second after the last move or resize, so dragging the window writes the
    // settings file once rather than at every step.
    void scheduleSave();
    void saveFrame() const;

    Scheduler* scheduler_;
    UserDefaults& store_;
    MainView* view_;
    bool placed_ = false;
    bool savePending_ = false;
};
