#pragma once

#include "platform/Accessibility.h"
#include "platform/Geometry.h"
#include "platform/ProcessId.h"

#include <QString>
#include <QUrl>

#include <optional>

struct Platform;
class Workspace;

// The accessibility operations on other applications' windows, and the trust check. Stateless
// apart from the services it reaches, which main (or a test) installs once; without them every
// read is absent, every list empty and every write a no-op. Never logs, never throws.
namespace AX {

// Chooses the services AX works through; nullptr (or a later install) replaces them.
void install(Accessibility* accessibility, Workspace* workspace);
void install(const Platform& platform);

// Messaging timeout given to every application element AX creates.
inline constexpr float applicationTimeout = 0.5f;
// Messaging timeout the modules give their own system-wide elements.
inline constexpr float systemWideTimeout = 0.1f;

// Reads one attribute as T; absent on any error, when the attribute has no value, or when the
// value is not a T. T is one of QString, bool, AXElement, AXElementList, QUrl, or AXValue, which
// accepts only a wrapped point or size (the platform's AXValue objects).
template <class T> std::optional<T> attr(const AXElement& element, const QString& attribute);

template <> std::optional<QString> attr<QString>(const AXElement& element, const QString& attribute);
template <> std::optional<bool> attr<bool>(const AXElement& element, const QString& attribute);
template <> std::optional<AXElement> attr<AXElement>(const AXElement& element, const QString& attribute);
template <>
std::optional<AXElementList> attr<AXElementList>(const AXElement& element, const QString& attribute);
template <> std::optional<AXValue> attr<AXValue>(const AXElement& element, const QString& attribute);
template <> std::optional<QUrl> attr<QUrl>(const AXElement& element, const QString& attribute);

// Writes one attribute; true only when the platform reports success.
bool set(const AXElement& element, const QString& attribute, const AXValue& value);

// The standard windows of a process, in the order the application reports them.
AXElementList windows(Pid pid);
// "AXMinimized" as a boolean; false when unreadable.
bool isMinimized(const AXElement& window);
// Writes "AXMinimized"; the outcome is ignored.
void setMinimized(const AXElement& window, bool minimized);
// The focused window of the frontmost application.
std::optional<AXElement> focusedWindow();
// Position and size together, accessibility space; absent unless both are readable.
std::optional<Rect> frame(const AXElement& window);
// Careful write: size, position, size again.
void setFrame(const AXElement& window, const Rect& frame);
// Cheap write for animation steps: position, then size.
void setFrameFast(const AXElement& window, const Rect& frame);

// Whether the process may use the accessibility interface (never prompts).
bool isTrusted();
// Opens the accessibility privacy pane of the system settings.
void openAccessibilitySettings();

} // namespace AX
