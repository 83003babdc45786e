#include "platform/AX.h"

#include "platform/Platform.h"
#include "platform/Workspace.h"

namespace {

Accessibility* installedAccessibility = nullptr;
Workspace* installedWorkspace = nullptr;

std::optional<AXValue> copy(const AXElement& element, const QString& attribute) {
    if (installedAccessibility == nullptr || element.isNull())
        return std::nullopt;
    AXAttributeResult result = installedAccessibility->copyAttributeValue(element, attribute);
    if (result.error != AXError::success)
        return std::nullopt;
    return std::move(result.value);
}

// The application element of a process, with the messaging timeout AX promises.
AXElement applicationElement(Pid pid) {
    AXElement app = installedAccessibility->createApplication(pid);
    installedAccessibility->setMessagingTimeout(app, AX::applicationTimeout);
    return app;
}

} // namespace

namespace AX {

void install(Accessibility* accessibility, Workspace* workspace) {
    installedAccessibility = accessibility;
    installedWorkspace = workspace;
}

void install(const Platform& platform) {
    install(&platform.accessibility, &platform.workspace);
}

template <> std::optional<QString> attr<QString>(const AXElement& element, const QString& attribute) {
    auto value = copy(element, attribute);
    if (!value || value->text() == nullptr)
        return std::nullopt;
    return *value->text();
}

template <> std::optional<bool> attr<bool>(const AXElement& element, const QString& attribute) {
    auto value = copy(element, attribute);
    if (!value || value->boolean() == nullptr)
        return std::nullopt;
    return *value->boolean();
}

template <> std::optional<AXElement> attr<AXElement>(const AXElement& element, const QString& attribute) {
    auto value = copy(element, attribute);
    if (!value || value->element() == nullptr || value->element()->isNull())
        return std::nullopt;
    return *value->element();
}

template <>
std::optional<AXElementList> attr<AXElementList>(const AXElement& element, const QString& attribute) {
    auto value = copy(element, attribute);
    if (!value || value->elements() == nullptr)
        return std::nullopt;
    return *value->elements();
}

template <> std::optional<AXValue> attr<AXValue>(const AXElement& element, const QString& attribute) {
    auto value = copy(element, attribute);
    if (!value || !value->isGeometry())
        return std::nullopt;
    return value;
}

template <> std::optional<QUrl> attr<QUrl>(const AXElement& element, const QString& attribute) {
    auto value = copy(element, attribute);
    if (!value || value->url() == nullptr)
        return std::nullopt;
    return *value->url();
}

bool set(const AXElement& element, const QString& attribute, const AXValue& value) {
    if (installedAccessibility == nullptr || element.isNull())
        return false;
    return installedAccessibility->setAttributeValue(element, attribute, value) == AXError::success;
}

AXElementList windows(Pid pid) {
    if (installedAccessibility == nullptr)
        return {};
    const AXElement app = applicationElement(pid);
    AXElementList standard;
    for (const AXElement& window :
         attr<AXElementList>(app, QStringLiteral("AXWindows")).value_or(AXElementList{})) {
        if (attr<QString>(window, QStringLiteral("AXSubrole")) == QStringLiteral("AXStandardWindow"))
            standard.push_back(window);
    }
    return standard;
}

bool isMinimized(const AXElement& window) {
    return attr<bool>(window, QStringLiteral("AXMinimized")).value_or(false);
}

void setMinimized(const AXElement& window, bool minimized) {
    set(window, QStringLiteral("AXMinimized"), minimized);
}

std::optional<AXElement> focusedWindow() {
    if (installedAccessibility == nullptr || installedWorkspace == nullptr)
        return std::nullopt;
    const RunningApplicationRef front = installedWorkspace->frontmostApplication();
    if (!front)
        return std::nullopt;
    return attr<AXElement>(applicationElement(front->processIdentifier()), QStringLiteral("AXFocusedWindow"));
}

std::optional<Rect> frame(const AXElement& window) {
    const auto position = attr<AXValue>(window, QStringLiteral("AXPosition"));
    const auto size = attr<AXValue>(window, QStringLiteral("AXSize"));
    if (!position || !size)
        return std::nullopt;
    // A value of the other kind leaves zeros, as unpacking it on the platform would.
    Rect rect;
    if (const Point* p = position->point()) {
        rect.x = p->x;
        rect.y = p->y;
    }
    if (const Size* s = size->size()) {
        rect.width = s->width;
        rect.height = s->height;
    }
    return rect;
}

void setFrame(const AXElement& window, const Rect& frame) {
    const AXValue position(frame.origin());
    const AXValue size(frame.size());
    // The size goes first and again last: a window clamped by the screen edge at its old size
    // may refuse the new position until it has shrunk.
    set(window, QStringLiteral("AXSize"), size);
    set(window, QStringLiteral("AXPosition"), position);
    set(window, QStringLiteral("AXSize"), size);
}

void setFrameFast(const AXElement& window, const Rect& frame) {
    set(window, QStringLiteral("AXPosition"), AXValue(frame.origin()));
    set(window, QStringLiteral("AXSize"), AXValue(frame.size()));
}

bool isTrusted() {
    return installedAccessibility != nullptr && installedAccessibility->isProcessTrusted();
}

void openAccessibilitySettings() {
    if (installedWorkspace == nullptr)
        return;
    const QUrl url(
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"),
        QUrl::StrictMode);
    if (!url.isValid())
        return;
    installedWorkspace->openURL(url);
}

} // namespace AX
