#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The editor's drawing tools, in the order of their buttons.
class MarkupTool {
public:
    enum Value { pen, line, arrow, rect, highlight, text, blur };

    constexpr MarkupTool(Value value) : value_(value) {}
    static constexpr std::array<Value, 7> allCases{pen, line, arrow, rect, highlight, text, blur};
    static std::optional<MarkupTool> fromRawValue(QStringView raw);

    constexpr Value value() const { return value_; }
    QString rawValue() const;
    // The raw value.
    QString id() const { return rawValue(); }
    // Looked up in the current language each time.
    QString title() const;
    // System symbol name of the tool button's icon.
    QString symbol() const;

    friend constexpr bool operator==(MarkupTool, MarkupTool) = default;

private:
    Value value_;
};
