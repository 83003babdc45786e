#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

// The nine pages of the settings window. Each case carries its own title, summary (both
// looked up in the current language every time they are read), symbol and colour.
class Page {
public:
    enum Value { overview, dock, windows, stats, cleaner, scroll, screenshots, autoquit, general };

    constexpr Page(Value value) : value_(value) {}
    static constexpr std::array<Value, 9> allCases{overview, dock,        windows,  stats,  cleaner,
                                                   scroll,   screenshots, autoquit, general};
    // The seven module pages, in the order the general page counts them.
    static constexpr std::array<Value, 7> modules{dock,    windows, scroll,     autoquit,
                                                  cleaner, stats,   screenshots};
    // The sidebar's three sections; the overview is reached through the application card instead.
    static const std::array<std::vector<Page>, 3>& sidebarGroups();

    static std::optional<Page> fromRawValue(QStringView raw);

    constexpr Value value() const { return value_; }
    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString title() const;
    QString summary() const;
    // The system-symbol name of the page's icon (resolved by Symbols).
    QString symbol() const;
    QColor color() const;

    friend constexpr bool operator==(Page, Page) = default;

private:
    Value value_;
};
