/*
 * Shows the shortcut of one screenshot mode on a button and records a new one. A click starts
 * recording, which tells the module and installs a filter on the whole application. The filter
 * swallows key presses and passes them to record(), which stores a valid combination and stops.
 * Escape, another click, hiding or destroying the widget also stop it.
 */
#include "modules/screenshots/page/KeyRecorder.h"

#include "core/Localization.h"
#include "core/Log.h"
#include "modules/screenshots/editor/QtKeys.h"
#include "platform/SystemSounds.h"
#include "ui/Buttons.h"
#include "ui/Fonts.h"
#include "ui/Symbols.h"
#include "ui/SystemColors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {
constexpr std::int64_t escapeCode = 53;
// A shortcut needs one of these; Shift alone does not count.
constexpr std::uint64_t requiredModifiers = HotKey::control | HotKey::option | HotKey::command;
} // namespace

KeyRecorder::KeyRecorder(ScreenshotModule& module, ScreenshotModule::Mode mode, SystemSounds& sounds,
                         QWidget* parent)
    : QWidget(parent)
    , module_(module)
    , mode_(mode)
    , sounds_(sounds)
    , key_(module.settings().key(mode))
    , button_(Buttons::standard(QString(), this))
    , reset_(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    button_->setFont(Fonts::system(12, QFont::Medium));
    button_->setMinimumWidth(110);
    button_->setAccessibleName(mode.title());
    connect(button_, &QPushButton::clicked, this, [this] { recording_ ? stop() : start(); });
    reset_->setAutoRaise(true);
    reset_->setIcon(Symbols::icon(u"arrow.counterclockwise", SystemColor::secondaryLabel(), 14));
    reset_->setToolTip(L(u"Вернуть %@", mode.defaultKey().keyboardText()));
    connect(reset_, &QToolButton::clicked, this, [this] {
        // Clearing the stored key does not update key_, so the default is copied by hand.
        module_.settings().setKey(std::nullopt, mode_);
        key_ = mode_.defaultKey();
        sync();
    });
    layout->addWidget(button_);
    layout->addWidget(reset_);
    sync();
}

// The module must not be left in its recording state, nor the filter on the application.
KeyRecorder::~KeyRecorder() {
    if (recording_)
        stop();
}

void KeyRecorder::sync() {
    button_->setText(recording_ ? L(u"Нажмите сочетание…") : key_.keyboardText());
    // The accent tint while recording; the app's bordered style at all times.
    Buttons::setTint(button_, recording_ ? SystemColor::blue() : QColor());
    // The reset button appears only when there is a custom shortcut to undo.
    reset_->setVisible(!recording_ && key_ != mode_.defaultKey());
}

void KeyRecorder::start() {
    recording_ = true;
    module_.setRecordingShortcut(true);
    if (!monitoring_) {
        // The local monitor: key presses in any of the application's own windows.
        qApp->installEventFilter(this);
        monitoring_ = true;
    }
    sync();
}

// Every way out of recording comes through here, so the module's flag and the filter are always
// released together.
void KeyRecorder::stop() {
    module_.setRecordingShortcut(false);
    if (monitoring_) {
        qApp->removeEventFilter(this);
        monitoring_ = false;
    }
    recording_ = false;
    sync();
}

void KeyRecorder::hideEvent(QHideEvent* event) {
    if (recording_)
        stop();
    QWidget::hideEvent(event);
}

bool KeyRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (!recording_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QWidget::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Modifier keys alone are no key presses of their own on the platform.
    if (QtKeys::isModifierKey(keyEvent->key()))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed, so that no shortcut of the window takes the key before it is recorded.
        event->accept();
        // The accepted override makes Qt send the ordinary key press next, and that one is
        // recorded.
        return true;
    }
    record(keyEvent);
    return true;
}

void KeyRecorder::record(QKeyEvent* event) {
    const std::optional<std::int64_t> code = QtKeys::keyCode(event->key());
    // Compared before the modifiers are looked at, so Escape cancels even with ⌘ held. An empty
    // code never equals it.
    if (code == escapeCode) {
        stop();
        return;
    }
    const std::uint64_t mods = QtKeys::flags(event->modifiers()) & HotKey::relevant;
    // A rejected key leaves recording on for another try: Shift+A beeps, while ⌘+Shift+A is
    // accepted.
    if (!code || (mods & requiredModifiers) == 0) {
        sounds_.beep();
        return;
    }
    key_ = HotKey{*code, mods, HotKey::labelFor(*code)};
    module_.settings().setKey(key_, mode_);
    Log::write(QStringLiteral("Скриншоты: новое сочетание для «") + mode_.title() + QStringLiteral("» — ") +
               key_.display());
    // Comes after key_ is set, because stop() refreshes the button's text from it.
    stop();
}
