/*
 * Supplies the texts of the command line and of the program's own load as rows of Russian, English
 * and Polish. No map is built here: buildMap() in resources/Translations.cpp takes the rows
 * through desktopRows() and adds them after its main table, so a lookup finds both kinds alike.
 */
#include "resources/Translations.h"

#include <array>

// Texts of the program's life on a Linux desktop: its command line and its own cost in the
// monitor panel.
namespace Translations {

namespace {

// The words for PAGE and FILE are rows of their own and also stand inside the usage row, so a
// change to one translation belongs in both: STRONA appears in "[--page STRONA]" and alone.
constexpr std::array<Row, 17> table{{
    {u"Использование: %@ [--page СТРАНИЦА] [--snapshot ФАЙЛ]", u"Usage: %@ [--page PAGE] [--snapshot FILE]",
     u"Użycie: %@ [--page STRONA] [--snapshot PLIK]"},
    {u"Утилиты для рабочего стола в системном трее: окна, мониторинг, скриншоты и другое.",
     u"Desktop utilities in the system tray: windows, monitoring, screenshots and more.",
     u"Narzędzia pulpitu w zasobniku systemowym: okna, monitorowanie, zrzuty ekranu i więcej."},
    {u"Параметры:", u"Options:", u"Opcje:"},
    {u"открыть окно настроек на этой странице:", u"open the settings window on this page:",
     u"otwórz okno ustawień na tej stronie:"},
    {u"через 2 с записать окно настроек в ФАЙЛ (PNG) и выйти",
     u"write the settings window to FILE (PNG) after 2 s and quit",
     u"po 2 s zapisz okno ustawień do PLIKU (PNG) i zakończ"},
    {u"показать эту справку и выйти", u"show this help and quit", u"pokaż tę pomoc i zakończ"},
    {u"показать версию и выйти", u"show the version and quit", u"pokaż wersję i zakończ"},
    {u"Параметры Qt (-platform, -display, -style и другие) передаются Qt.",
     u"Qt's own options (-platform, -display, -style and others) go to Qt.",
     u"Opcje Qt (-platform, -display, -style i inne) trafiają do Qt."},
    {u"Неизвестный параметр: %@", u"Unknown option: %@", u"Nieznana opcja: %@"},
    {u"Допустимые параметры: %@", u"Valid options: %@", u"Dozwolone opcje: %@"},
    {u"Неизвестная страница: %@", u"Unknown page: %@", u"Nieznana strona: %@"},
    {u"После --page нужна страница.", u"--page needs a page name.",
     u"Po --page potrzebna jest nazwa strony."},
    {u"Допустимые страницы: %@", u"Valid pages: %@", u"Dozwolone strony: %@"},
    {u"Справка: %@ --help", u"Help: %@ --help", u"Pomoc: %@ --help"},
    {u"СТРАНИЦА", u"PAGE", u"STRONA"},
    {u"ФАЙЛ", u"FILE", u"PLIK"},
    {u"Нагрузка самого Velmora: процессор и память", u"Velmora's own load: processor and memory",
     u"Obciążenie samego Velmora: procesor i pamięć"},
}};

// This sees only the 17 rows above; a text must not be repeated in the main table either, because
// both end up in one map.
static_assert(hasUniqueKeys(table), "every Russian source text must appear once");

} // namespace

std::span<const Row> desktopRows() {
    return table;
}

} // namespace Translations
