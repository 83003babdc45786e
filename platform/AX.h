#pragma once

#include "platform/Accessibility.h"
#include "platform/Geometry.h"
#include "platform/ProcessId.h"

#include <QString>
#include <QUrl>

#include <optional>

class Workspace;

// The accessibility operations on other applications' windows, and the trust check, over the
// services it was built with: `AX ax{platform.accessibility, platform.workspace}`. A small value
// each user holds; it keeps no state of its own. Never logs, never throws.
class AX {
public:
    // Messaging timeout given to every application element AX creates.
    static constexpr float applicationTimeout = 0.5f;
    // Messaging timeout the modules give their own system-wide elements.
    static constexpr float systemWideTimeout = 0.1f;

    AX(Accessibility& accessibility, Workspace& workspace)
        : accessibility_(&accessibility)
        , workspace_(&workspace) {}

    // Reads one attribute as T; absent on any error, when the attribute has no value, or when the
    // value is not a T. T is one of QString, bool, AXElement, AXElementList, QUrl, or AXValue, which
    // accepts only a wrapped point or size (the platform's AXValue objects).
    template <class T> std::optional<T> attr(const AXElement& element, const QString& attribute) const;

    // Writes one attribute; true only when the platform reports success.
    bool set(const AXElement& element, const QString& attribute, const AXValue& value) const;

    // The standard windows of a process, in the order the application reports them.
    AXElementList windows(Pid pid) const;
    // "AXMinimized" as a boolean; false when unreadable.
    bool isMinimized(const AXElement& window) const;
    // Writes "AXMinimized"; the outcome is ignored.
    void setMinimized(const AXElement& window, bool minimized) const;
    // The focused window of the frontmost application.
    std::optional<AXElement> focusedWindow() const;
    // Position and size together, accessibility space; absent unless both are readable.
    std::optional<Rect> frame(const AXElement& window) const;
    // Careful write: size, position, size again.
    void setFrame(const AXElement& window, const Rect& frame) const;
    // Cheap write for animation steps: position, then size.
    void setFrameFast(const AXElement& window, const Rect& frame) const;

    // Whether the process may use the accessibility interface (never prompts).
    bool isTrusted() const;
    // Opens the accessibility privacy pane of the system settings.
    void openAccessibilitySettings() const;

private:
    std::optional<AXValue> copy(const AXElement& element, const QString& attribute) const;
    // The application element of a process, with the messaging timeout AX promises.
    AXElement applicationElement(Pid pid) const;

    Accessibility* accessibility_;
    Workspace* workspace_;
};

template <>
std::optional<QString> AX::attr<QString>(const AXElement& element, const QString& attribute) const;
template <> std::optional<bool> AX::attr<bool>(const AXElement& element, const QString& attribute) const;
template <>
std::optional<AXElement> AX::attr<AXElement>(const AXElement& element, const QString& attribute) const;
template <>
std::optional<AXElementList> AX::attr<AXElementList>(const AXElement& element,
                                                     const QString& attribute) const;
template <>
std::optional<AXValue> AX::attr<AXValue>(const AXElement& element, const QString& attribute) const;
template <> std::optional<QUrl> AX::attr<QUrl>(const AXElement& element, const QString& attribute) const;
