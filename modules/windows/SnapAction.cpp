/*
 * Keeps everything known about the window placements in one constant table, which the accessors
 * index by enum value. Titles are stored as source text and translated on each read. groups()
 * sorts the same rows into page groups, once.
 */
#include "modules/windows/SnapAction.h"

#include "core/Localization.h"

namespace {

// The values index both `groupTitles` and the vector built in groups(), so the three must keep one
// order.
enum GroupIndex { halves, quarters, thirds, other };

struct Descriptor {
    const char16_t* title;
    std::uint32_t code;
    const char16_t* label;
    // The y axis points down: {0, 0.5, 1, 0.5} is the bottom half.
    Rect unitRect;
    GroupIndex group;
};

constexpr double third = 1.0 / 3.0;
constexpr double twoThirds = 2.0 / 3.0;

// In the order of SnapAction::Value.
constexpr std::array<Descriptor, SnapAction::allCases.size()> table{{
    {u"Левая половина", 123, u"←", {0, 0, 0.5, 1}, halves},
    {u"Правая половина", 124, u"→", {0.5, 0, 0.5, 1}, halves},
    {u"Верхняя половина", 126, u"↑", {0, 0, 1, 0.5}, halves},
    {u"Нижняя половина", 125, u"↓", {0, 0.5, 1, 0.5}, halves},
    {u"Левый верхний угол", 32, u"U", {0, 0, 0.5, 0.5}, quarters},
    {u"Правый верхний угол", 34, u"I", {0.5, 0, 0.5, 0.5}, quarters},
    {u"Левый нижний угол", 38, u"J", {0, 0.5, 0.5, 0.5}, quarters},
    {u"Правый нижний угол", 40, u"K", {0.5, 0.5, 0.5, 0.5}, quarters},
    {u"Левая треть", 2, u"D", {0, 0, third, 1}, thirds},
    {u"Средняя треть", 3, u"F", {third, 0, third, 1}, thirds},
    {u"Правая треть", 5, u"G", {twoThirds, 0, third, 1}, thirds},
    {u"Левые две трети", 14, u"E", {0, 0, twoThirds, 1}, thirds},
    {u"Правые две трети", 17, u"T", {third, 0, twoThirds, 1}, thirds},
    {u"Развернуть на весь экран", 36, u"↩", {0, 0, 1, 1}, other},
    {u"По центру", 8, u"C", {0.2, 0.2, 0.6, 0.6}, other},
    {u"Вернуть как было", 51, u"⌫", {0.1, 0.25, 0.45, 0.5}, other},
}};

constexpr std::array<const char16_t*, 4> groupTitles{u"Половины", u"Четверти", u"Трети", u"Другое"};

const Descriptor& descriptor(SnapAction action) {
    // Valid only while the enumerators run from 0 without gaps and the rows follow their order.
    return table[std::size_t(action.value())];
}

} // namespace

QString SnapAction::Group::title() const {
    return L(sourceTitle);
}

const std::vector<SnapAction::Group>& SnapAction::groups() {
    // Titles are translated when read, so a change of language shows at once.
    static const std::vector<Group> built = [] {
        std::vector<Group> result;
        for (const char16_t* title : groupTitles)
            result.push_back({QStringView(title), {}});
        // Actions keep the enum's order inside their group. The groups must already exist, as they
        // are reached by index.
        for (Value value : allCases)
            result[std::size_t(table[std::size_t(value)].group)].actions.push_back(value);
        return result;
    }();
    return built;
}

QString SnapAction::title() const {
    return L(sourceTitle());
}

QStringView SnapAction::sourceTitle() const {
    return QStringView(descriptor(*this).title);
}

SnapAction::Key SnapAction::key() const {
    const Descriptor& d = descriptor(*this);
    // The label views a string literal, so the key may outlive the action.
    return {d.code, QStringView(d.label)};
}

QString SnapAction::shortcut() const {
    return QStringLiteral("⌃⌥") + key().label.toString();
}

Rect SnapAction::unitRect() const {
    // For `center` and `restore` this is only a picture: SnapGeometry::rect() handles both before
    // reading it.
    return descriptor(*this).unitRect;
}
