#pragma once

#include "modules/screenshots/HotKey.h"
#include "modules/screenshots/ScreenshotModule.h"

#include <QWidget>

class QPushButton;
class QToolButton;
class SystemSounds;

// Records the shortcut of one capture mode: the button starts recording, the next key with ⌘, ⌃
// or ⌥ becomes the new shortcut (stored and logged), Escape gives up, and a key without them beeps
// and keeps recording. While it records, the global shortcuts let every key through. A reset
// button, shown only for a shortcut other than the default, brings the default back.
class KeyRecorder : public QWidget {
    Q_OBJECT
public:
    // The shortcut is stored in `module`'s settings; the module lets keys through while recording.
    KeyRecorder(ScreenshotModule& module, ScreenshotModule::Mode mode, SystemSounds& sounds,
                QWidget* parent = nullptr);
    ~KeyRecorder() override;

    bool isRecording() const { return recording_; }
    const HotKey& key() const { return key_; }
    QPushButton* button() const { return button_; }
    QToolButton* resetButton() const { return reset_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void start();
    void stop();
    void record(QKeyEvent* event);
    void sync();

    ScreenshotModule& module_;
    ScreenshotModule::Mode mode_;
    SystemSounds& sounds_;
    HotKey key_;
    bool recording_ = false;
    bool monitoring_ = false;
    QPushButton* button_;
    QToolButton* reset_;
};
