/*
 * Holds the fixed data of each page and answers lookups on it. Raw name, title, symbol and summary
 * come from one constexpr table indexed by the enum's integer value, while the colour comes from a
 * separate switch. Titles and summaries pass through L on each call and are not cached here, so a
 * caller that keeps the returned string keeps the language of that moment.
 */
#include "ui/Page.h"

#include "core/Localization.h"
#include "resources/Translations.h"
#include "ui/SystemColors.h"

namespace {

// The views point at text with static storage, so a row owns nothing and the table can be built at
// compile time.
struct Descriptor {
    QStringView raw;
    QStringView title;
    QStringView symbol;
    QStringView summary;
};

// One row per case, in case order.
constexpr std::array<Descriptor, 9> descriptors{{
    {u"overview", u"Обзор", u"square.grid.2x2.fill", u"Все модули Velmora"},
    {u"dock", u"Док", u"dock.rectangle",
     u"Клик по значку в Доке сворачивает окна, повторный клик разворачивает их обратно."},
    {u"windows", u"Раскладка окон", u"rectangle.split.2x1.fill",
     u"Перетащите окно к краю или в угол экрана, и оно встанет на половину или четверть."},
    {u"stats", u"Мониторинг", u"chart.bar.xaxis", u"Процессор, память, сеть и батарея в строке меню."},
    {u"cleaner", u"Удаление приложений", u"trash.fill",
     u"Удаление приложений вместе с их остатками. Всё уходит в Корзину."},
    {u"scroll", u"Прокрутка мыши", u"computermouse.fill",
     u"Плавная прокрутка и отдельное направление для мыши."},
    {u"screenshots", u"Скриншоты", u"camera.viewfinder",
     QStringView(Translations::screenshotsSummary.data(),
                 qsizetype(Translations::screenshotsSummary.size()))},
    {u"autoquit", u"Автозакрытие", u"power",
     u"Красная кнопка на последнем окне завершает приложение. Можно добавить исключения."},
    {u"general", u"Основные", u"gearshape.fill", u"Автозапуск, доступ и информация о приложении."},
}};

// The enum value is used as the index without a range check: Page::stats is 3 and reads the fourth
// row. Reordering the enum without the table would still compile, but would give pages each
// other's texts.
const Descriptor& descriptor(Page page) {
    return descriptors[std::size_t(page.value())];
}

} // namespace

// Built on the first call and shared afterwards, so the returned reference stays valid while the
// program runs.
const std::array<std::vector<Page>, 3>& Page::sidebarGroups() {
    static const std::array<std::vector<Page>, 3> groups{{
        {dock, windows, scroll, autoquit},
        {stats, screenshots, cleaner},
        {general},
    }};
    return groups;
}

// Compares exactly, case included: "dock" gives Page::dock, whereas "Dock" matches no row and
// gives nullopt.
std::optional<Page> Page::fromRawValue(QStringView raw) {
    for (Value value : allCases)
        if (descriptors[std::size_t(value)].raw == raw)
            return Page(value);
    return std::nullopt;
}

QString Page::rawValue() const {
    return descriptor(*this).raw.toString();
}

QString Page::title() const {
    return L(descriptor(*this).title);
}

QString Page::summary() const {
    return L(descriptor(*this).summary);
}

QString Page::symbol() const {
    return descriptor(*this).symbol.toString();
}

QColor Page::color() const {
    switch (value_) {
    case overview:
        return SystemColor::indigo();
    case dock:
        return QColor::fromRgbF(0.2f, 0.2f, 0.22f);
    case windows:
        return SystemColor::blue();
    case stats:
        return SystemColor::green();
    case cleaner:
    case general:
        return SystemColor::gray();
    case scroll:
        return SystemColor::orange();
    case screenshots:
        return SystemColor::purple();
    case autoquit:
        return SystemColor::red();
    }
    // Reached only when value_ holds none of the enumerators. The switch has no default label, so
    // a compiler that checks enum switches can report a page added without a colour.
    return SystemColor::gray();
}
