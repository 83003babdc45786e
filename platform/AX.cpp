/*
 * Turns raw accessibility calls into typed, optional answers about other applications' windows.
 * Each attribute read goes through copy, which folds a null element and any error code into an
 * empty optional; the attr specialisations then accept just the kind of value they name. Window
 * queries start from an application element made for a process id and go on to the elements it
 * reports. Writes go through set, and the window setters drop its result, so a caller that must
 * know whether a move took effect has to read the frame back.
 */
#include "platform/AX.h"

#include "platform/Workspace.h"

std::optional<AXValue> AX::copy(const AXElement& element, const QString& attribute) const {
    if (element.isNull())
        return std::nullopt;
    AXAttributeResult result = accessibility_->copyAttributeValue(element, attribute);
    if (result.error != AXError::success)
        return std::nullopt;
    // The optional passes through as it is, so a success without a value is still nothing. The
    // move matters because a member of a local is not moved implicitly, and a list would be
    // copied.
    return std::move(result.value);
}

AXElement AX::applicationElement(Pid pid) const {
    AXElement app = accessibility_->createApplication(pid);
    // Set before the element is handed out, so even its first query is bounded to half a second.
    accessibility_->setMessagingTimeout(app, applicationTimeout);
    return app;
}

// The header gives the general template no body, so a new T needs both a declaration there and a
// definition here, or linking fails.
template <>
std::optional<QString> AX::attr<QString>(const AXElement& element, const QString& attribute) const {
    auto value = copy(element, attribute);
    if (!value || value->text() == nullptr)
        return std::nullopt;
    return *value->text();
}

template <> std::optional<bool> AX::attr<bool>(const AXElement& element, const QString& attribute) const {
    auto value = copy(element, attribute);
    // Tests the pointer, not the flag: a stored false comes back as a present false, not as
    // nothing.
    if (!value || value->boolean() == nullptr)
        return std::nullopt;
    return *value->boolean();
}

template <>
std::optional<AXElement> AX::attr<AXElement>(const AXElement& element, const QString& attribute) const {
    auto value = copy(element, attribute);
    if (!value || value->element() == nullptr || value->element()->isNull())
        return std::nullopt;
    return *value->element();
}

template <>
std::optional<AXElementList> AX::attr<AXElementList>(const AXElement& element,
                                                     const QString& attribute) const {
    auto value = copy(element, attribute);
    // An empty list counts as a value and is returned as such.
    if (!value || value->elements() == nullptr)
        return std::nullopt;
    return *value->elements();
}

template <>
std::optional<AXValue> AX::attr<AXValue>(const AXElement& element, const QString& attribute) const {
    auto value = copy(element, attribute);
    if (!value || !value->isGeometry())
        return std::nullopt;
    return value;
}

template <> std::optional<QUrl> AX::attr<QUrl>(const AXElement& element, const QString& attribute) const {
    auto value = copy(element, attribute);
    if (!value || value->url() == nullptr)
        return std::nullopt;
    return *value->url();
}

bool AX::set(const AXElement& element, const QString& attribute, const AXValue& value) const {
    if (element.isNull())
        return false;
    return accessibility_->setAttributeValue(element, attribute, value) == AXError::success;
}

AXElementList AX::windows(Pid pid) const {
    const AXElement app = applicationElement(pid);
    AXElementList standard;
    for (const AXElement& window :
         attr<AXElementList>(app, QStringLiteral("AXWindows")).value_or(AXElementList{})) {
        // An empty optional never equals a string, so a window whose subrole cannot be read is
        // left out.
        if (attr<QString>(window, QStringLiteral("AXSubrole")) == QStringLiteral("AXStandardWindow"))
            standard.push_back(window);
    }
    return standard;
}

bool AX::isMinimized(const AXElement& window) const {
    return attr<bool>(window, QStringLiteral("AXMinimized")).value_or(false);
}

void AX::setMinimized(const AXElement& window, bool minimized) const {
    set(window, QStringLiteral("AXMinimized"), minimized);
}

std::optional<AXElement> AX::focusedWindow() const {
    const RunningApplicationRef front = workspace_->frontmostApplication();
    if (!front)
        return std::nullopt;
    return attr<AXElement>(applicationElement(front->processIdentifier()), QStringLiteral("AXFocusedWindow"));
}

std::optional<Rect> AX::frame(const AXElement& window) const {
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

void AX::setFrame(const AXElement& window, const Rect& frame) const {
    const AXValue position(frame.origin());
    const AXValue size(frame.size());
    // The size goes first and again last: a window clamped by the screen edge at its old size
    // may refuse the new position until it has shrunk.
    set(window, QStringLiteral("AXSize"), size);
    set(window, QStringLiteral("AXPosition"), position);
    set(window, QStringLiteral("AXSize"), size);
}

// Without the shrinking write that setFrame does first, a window may refuse a position here that
// setFrame would get through.
void AX::setFrameFast(const AXElement& window, const Rect& frame) const {
    set(window, QStringLiteral("AXPosition"), AXValue(frame.origin()));
    set(window, QStringLiteral("AXSize"), AXValue(frame.size()));
}

bool AX::isTrusted() const {
    return accessibility_->isProcessTrusted();
}

void AX::openAccessibilitySettings() const {
    const QUrl url(
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"),
        QUrl::StrictMode);
    // Strict parsing rejects a malformed address instead of repairing it, and then nothing is
    // opened.
    if (!url.isValid())
        return;
    workspace_->openURL(url);
}
