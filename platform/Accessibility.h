#pragma once

#include "platform/Geometry.h"
#include "platform/ProcessId.h"

#include <QString>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// An accessibility object of some process (AXUIElementRef): an application, a window, a control.
// Two handles to the same object are equal and hash alike (CFEqual, CFHash), so per-window memory
// can be keyed by `hash()`. `identity` is chosen by the backend; `handle` keeps its object alive.
class AXElement {
public:
    AXElement() = default;
    explicit AXElement(std::uint64_t identity, std::shared_ptr<const void> handle = {})
        : identity_(identity)
        , handle_(std::move(handle)) {}

    bool isNull() const { return identity_ == 0; }
    explicit operator bool() const { return identity_ != 0; }
    std::uint64_t identity() const { return identity_; }
    const std::shared_ptr<const void>& handle() const { return handle_; }

    // Stable for the whole run; equal elements give equal hashes.
    std::size_t hash() const {
        std::uint64_t z = identity_ + 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<std::size_t>(z ^ (z >> 31));
    }

    bool operator==(const AXElement& other) const { return identity_ == other.identity_; }

private:
    std::uint64_t identity_ = 0;
    std::shared_ptr<const void> handle_;
};

template <> struct std::hash<AXElement> {
    std::size_t operator()(const AXElement& element) const noexcept { return element.hash(); }
};

using AXElementList = std::vector<AXElement>;

// The accessibility interface's error codes (AXError).
enum class AXError : std::int32_t {
    success = 0,
    failure = -25200,
    illegalArgument = -25201,
    invalidUIElement = -25202,
    cannotComplete = -25204, // also what a missed messaging timeout returns
    attributeUnsupported = -25205,
    actionUnsupported = -25206,
    notImplemented = -25208,
    apiDisabled = -25211, // the process is not trusted
    noValue = -25212,
};

// One attribute value as it crosses the accessibility boundary: text (CFString), boolean
// (CFBoolean), element, list of elements (CFArray), a point or a size wrapped as AXValue
// (kAXValueCGPointType 1, kAXValueCGSizeType 2), or a URL (CFURL).
class AXValue {
public:
    enum class Kind { text, boolean, element, elements, point, size, url };

    AXValue() : value_(false) {}
    AXValue(QString text) : value_(std::move(text)) {}
    AXValue(const char*) = delete; // spell text as QStringLiteral so a literal never turns into a boolean
    AXValue(bool flag) : value_(flag) {}
    AXValue(AXElement element) : value_(std::move(element)) {}
    AXValue(AXElementList elements) : value_(std::move(elements)) {}
    AXValue(Point point) : value_(point) {}
    AXValue(Size size) : value_(size) {}
    AXValue(QUrl url) : value_(std::move(url)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    // Whether this is an AXValue in the platform's sense (a wrapped point or size).
    bool isGeometry() const { return kind() == Kind::point || kind() == Kind::size; }

    // The value when it is of that kind, else nothing.
    const QString* text() const { return std::get_if<QString>(&value_); }
    const bool* boolean() const { return std::get_if<bool>(&value_); }
    const AXElement* element() const { return std::get_if<AXElement>(&value_); }
    const AXElementList* elements() const { return std::get_if<AXElementList>(&value_); }
    const Point* point() const { return std::get_if<Point>(&value_); }
    const Size* size() const { return std::get_if<Size>(&value_); }
    const QUrl* url() const { return std::get_if<QUrl>(&value_); }

    bool operator==(const AXValue& other) const { return value_ == other.value_; }

private:
    // Order matches Kind.
    std::variant<QString, bool, AXElement, AXElementList, Point, Size, QUrl> value_;
};

// AXUIElementCopyAttributeValue: an error code and, on success, the value.
struct AXAttributeResult {
    AXError error = AXError::failure;
    std::optional<AXValue> value;

    bool ok() const { return error == AXError::success && value.has_value(); }
};

// AXUIElementCopyElementAtPosition: an error code and, on success, the element.
struct AXElementResult {
    AXError error = AXError::failure;
    AXElement element;

    bool ok() const { return error == AXError::success && !element.isNull(); }
};

// The accessibility interface (ApplicationServices AXUIElement…, AXIsProcessTrusted…).
// All calls are synchronous and made on the main thread.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    // AXUIElementCreateApplication.
    virtual AXElement createApplication(Pid pid) = 0;
    // AXUIElementCreateSystemWide.
    virtual AXElement createSystemWide() = 0;
    // AXUIElementCopyAttributeValue.
    virtual AXAttributeResult copyAttributeValue(const AXElement& element, const QString& attribute) = 0;
    // AXUIElementSetAttributeValue.
    virtual AXError setAttributeValue(const AXElement& element, const QString& attribute,
                                      const AXValue& value) = 0;
    // AXUIElementCopyElementAtPosition, in accessibility space, single precision as the platform takes it.
    virtual AXElementResult copyElementAtPosition(const AXElement& element, float x, float y) = 0;
    // AXUIElementGetPid; nothing when the element has no process.
    virtual std::optional<Pid> getPid(const AXElement& element) = 0;
    // AXUIElementPerformAction.
    virtual AXError performAction(const AXElement& element, const QString& action) = 0;
    // AXUIElementSetMessagingTimeout: bounds how long later queries of this element may block.
    virtual AXError setMessagingTimeout(const AXElement& element, float seconds) = 0;
    // AXIsProcessTrusted: never prompts.
    virtual bool isProcessTrusted() = 0;
    // AXIsProcessTrustedWithOptions with kAXTrustedCheckOptionPrompt: when untrusted and `prompt`
    // is true, the system shows its permission prompt.
    virtual bool isProcessTrustedWithOptions(bool prompt) = 0;

    // Where the window manager draws a window's title bar with its buttons (X11), the buttons are no
    // elements of their own: whether `point` (accessibility space) lies on that bar of `window`, so a
    // press there may be the one on its close button. False where the buttons are elements (macOS).
    virtual bool isOnManagedTitleBar(const AXElement& window, Point point) {
        Q_UNUSED(window)
        Q_UNUSED(point)
        return false;
    }
};
