/*
 * Gives each drawing tool its raw name, translated title and icon name from one constant table.
 * The getters reach their row through `info`; `fromRawValue` goes the other way by comparing raw
 * names.
 */
#include "modules/screenshots/MarkupTool.h"

#include "core/Localization.h"

namespace {

struct ToolInfo {
    const char16_t* rawValue;
    const char16_t* title; // source text
    const char16_t* symbol;
};

// By `MarkupTool::Value`.
constexpr std::array<ToolInfo, 7> tools{{
    {u"pen", u"Карандаш", u"pencil.tip"},
    {u"line", u"Линия", u"line.diagonal"},
    {u"arrow", u"Стрелка", u"arrow.up.right"},
    {u"rect", u"Рамка", u"rectangle"},
    {u"highlight", u"Маркер", u"highlighter"},
    {u"text", u"Текст", u"textformat"},
    {u"blur", u"Размытие", u"mosaic"},
}};

// The enum value is the row index, unchecked: `blur` is 6 and takes the seventh row. A new tool
// needs a row at its enum position and an entry in `allCases`, or `fromRawValue` will not find it.
const ToolInfo& info(MarkupTool tool) {
    return tools[static_cast<std::size_t>(tool.value())];
}

} // namespace

std::optional<MarkupTool> MarkupTool::fromRawValue(QStringView raw) {
    for (Value value : allCases) {
        // An exact, case-sensitive match.
        if (raw == QStringView(info(value).rawValue))
            return MarkupTool(value);
    }
    return std::nullopt;
}

QString MarkupTool::rawValue() const {
    return QString::fromUtf16(info(*this).rawValue);
}

QString MarkupTool::title() const {
    return L(info(*this).title);
}

QString MarkupTool::symbol() const {
    return QString::fromUtf16(info(*this).symbol);
}
