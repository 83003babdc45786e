/*
 * Holds the interface texts in Russian, English and Polish and turns them into one lookup map per
 * language, keyed by the Russian text. Data flows one way: the constant table here and the rows
 * from desktopRows() go through buildMap(), which picks one translation column, and english() and
 * polish() each keep the result of one such call. A map is built when its language is first asked
 * for and shared from then on, while rows() gives out the table without building anything. Since
 * the Russian text is the key, rewording it in a row means that a lookup with the old wording no
 * longer finds that row.
 */
#include "resources/Translations.h"

#include <array>

namespace Translations {

namespace {

// The fields go by position: Russian, English, Polish. All three are plain text, so a swapped pair
// still compiles. Neighbouring literals are joined with nothing between them, so the space at a
// split has to stand inside one of the pieces. Spaces at the start, as in " Не удалось: %@.",
// belong to the key. One key is the constant screenshotsSummary instead of a literal. The count
// must follow the rows: with more rows than 251 the array does not compile, with fewer it ends in
// rows of empty texts.
constexpr std::array<Row, 251> table{{
    {u"Включить модуль", u"Enable module", u"Włącz moduł"},
    {u"Открыть настройки", u"Open Settings", u"Otwórz ustawienia"},
    {u"Позже", u"Later", u"Później"},
    {u"Отмена", u"Cancel", u"Anuluj"},
    {u"Добавить", u"Add", u"Dodaj"},
    {u"Выбрать", u"Choose", u"Wybierz"},
    {u"Изменить…", u"Change…", u"Zmień…"},
    {u"Модули", u"Modules", u"Moduły"},
    {u"Скоро", u"Coming soon", u"Wkrótce"},
    {u"скоро", u"soon", u"wkrótce"},
    {u"всегда", u"always", u"zawsze"},
    {u"⚠️ Дать доступ «Универсальный доступ»…",
     u"⚠️ Grant Accessibility access…", u"⚠️ Nadaj uprawnienie „Dostępność”…"},
    {u"Клик по Доку сворачивает окна", u"Click Dock icon to minimize",
     u"Kliknięcie ikony w Docku minimalizuje okna"},
    {u"Окна прилипают к краям экрана", u"Snap windows to screen edges",
     u"Przyciąganie okien do krawędzi ekranu"},
    {u"Плавная прокрутка мыши", u"Smooth mouse scrolling", u"Płynne przewijanie myszą"},
    {u"Автозакрытие по красной кнопке", u"Quit apps with the red button",
     u"Zamykanie aplikacji czerwonym przyciskiem"},
    {u"Мониторинг в строке меню", u"Stats in the menu bar", u"Statystyki na pasku menu"},
    {u"Открыть Velmora…", u"Open Velmora…", u"Otwórz Velmora…"},
    {u"Запускать при входе", u"Launch at login", u"Uruchamiaj przy logowaniu"},
    {u"Выйти из Velmora", u"Quit Velmora", u"Zakończ Velmora"},
    {u"Не удалось изменить автозапуск", u"Couldn't change launch at login",
     u"Nie udało się zmienić uruchamiania przy logowaniu"},
    {u"Обзор", u"Overview", u"Przegląd"},
    {u"Док", u"Dock", u"Dock"},
    {u"Раскладка окон", u"Window layout", u"Układ okien"},
    {u"Мониторинг", u"Monitoring", u"Monitorowanie"},
    {u"Удаление приложений", u"Uninstaller", u"Deinstalator"},
    {u"Прокрутка мыши", u"Mouse scrolling", u"Przewijanie myszą"},
    {u"Скриншоты", u"Screenshots", u"Zrzuty ekranu"},
    {u"Автозакрытие", u"Auto-quit", u"Automatyczne zamykanie"},
    {u"Основные", u"General", u"Ogólne"},
    {u"Все модули Velmora", u"All Velmora modules", u"Wszystkie moduły Velmora"},
    {u"Клик по значку в Доке сворачивает окна, повторный клик разворачивает их обратно.",
     u"Click an app in the Dock to minimize its windows. Click again to bring them back.",
     u"Kliknij aplikację w Docku, aby zminimalizować jej okna. Kliknij ponownie, aby je przywrócić."},
    {u"Перетащите окно к краю или в угол экрана, и оно встанет на половину или четверть.",
     u"Drag a window to an edge or corner of the screen and it fills half or a quarter.",
     u"Przeciągnij okno do krawędzi lub narożnika ekranu, a zajmie połowę lub ćwiartkę ekranu."},
    {u"Процессор, память, сеть и батарея в строке меню.",
     u"CPU, memory, network and battery in the menu bar.",
     u"Procesor, pamięć, sieć i bateria na pasku menu."},
    {u"Удаление приложений вместе с их остатками. Всё уходит в Корзину.",
     u"Remove apps together with their leftovers. Everything goes to the Trash.",
     u"Usuwaj aplikacje razem z ich pozostałościami. Wszystko trafia do Kosza."},
    {u"Плавная прокрутка и отдельное направление для мыши.",
     u"Smooth scrolling and a separate direction for the mouse.",
     u"Płynne przewijanie i osobny kierunek dla myszy."},
    {screenshotsSummary, u"Select an area, draw right on it and copy with a single key.",
     u"Wygodniejsze niż systemowe zrzuty ekranu: zaznacz obszar, rysuj bezpośrednio na nim i kopiuj jednym "
     u"klawiszem."},
    {u"Красная кнопка на последнем окне завершает приложение. Можно добавить исключения.",
     u"The red button on the last window quits the app. You can add exceptions.",
     u"Czerwony przycisk na ostatnim oknie zamyka aplikację. Możesz dodać wyjątki."},
    {u"Автозапуск, доступ и информация о приложении.", u"Launch at login, permissions and app info.",
     u"Uruchamianie przy logowaniu, uprawnienia i informacje o aplikacji."},
    {u"Все нужные утилиты в одном приложении", u"All the utilities you need in one app",
     u"Wszystkie potrzebne narzędzia w jednej aplikacji"},
    {u"Настройки не удаётся сохранить: изменения действуют до выхода из Velmora.",
     u"Settings can't be saved: changes last until you quit Velmora.",
     u"Nie można zapisać ustawień: zmiany obowiązują do zamknięcia Velmora."},
    {u"Этот модуль появится в следующих версиях.", u"This module is coming in a future version.",
     u"Ten moduł pojawi się w przyszłej wersji."},
    {u"Всё работает", u"Everything works", u"Wszystko działa"},
    {u"Нужен доступ", u"Permission needed", u"Wymagane uprawnienie"},
    {u"Работает не всё", u"Not everything works", u"Nie wszystko działa"},
    {u"Не работает на этом рабочем столе", u"Doesn't work on this desktop", u"Nie działa na tym pulpicie"},
    {u"Недоступно — %@", u"Unavailable — %@", u"Niedostępne — %@"},
    {u"Частично: %@", u"Partly: %@", u"Częściowo: %@"},
    {u"Что не работает на этом рабочем столе и почему — на страницах модулей.",
     u"What doesn't work on this desktop, and why, is on the module pages.",
     u"Co nie działa na tym pulpicie i dlaczego — znajdziesz na stronach modułów."},
    {u"Клик по Доку", u"Dock click", u"Kliknięcie w Docku"},
    {u"Прилипание к краям", u"Snapping to edges", u"Przyciąganie do krawędzi"},
    {u"Горячие клавиши окон", u"Window shortcuts", u"Skróty klawiszowe okien"},
    {u"Обратное направление", u"Reverse direction", u"Odwrócony kierunek"},
    {u"Снимок экрана", u"Screen capture", u"Przechwytywanie ekranu"},
    {u"нет сеанса X11", u"no X11 session", u"brak sesji X11"},
    {u"сеанс Wayland", u"Wayland session", u"sesja Wayland"},
    {u"диспетчер окон не найден", u"no window manager found", u"nie znaleziono menedżera okien"},
    {u"диспетчеру окон не хватает поддержки EWMH", u"the window manager lacks EWMH support",
     u"menedżerowi okien brakuje obsługi EWMH"},
    {u"X-сервер без XInput 2.2", u"the X server lacks XInput 2.2", u"serwer X bez XInput 2.2"},
    {u"в системе нет Дока", u"there is no Dock", u"w systemie nie ma Docka"},
    {u"кнопки заголовка рисует диспетчер окон", u"the window manager draws the title bar buttons",
     u"przyciski paska tytułu rysuje menedżer okien"},
    {u"нужен доступ к устройствам ввода", u"needs access to the input devices",
     u"wymaga dostępu do urządzeń wejściowych"},
    {u"Velmora не нашла X-сервер, поэтому не видит окна и ввод других программ. Запустите Velmora в "
     u"графическом "
     u"сеансе X11.",
     u"Velmora found no X server, so it cannot see other apps' windows and input. Start Velmora in an X11 "
     u"desktop session.",
     u"Velmora nie znalazła serwera X, więc nie widzi okien ani wejścia innych aplikacji. Uruchom Velmora w "
     u"graficznej sesji X11."},
    {u"В сеансе Wayland программы не могут управлять чужими окнами, следить за вводом и снимать экран. Чтобы "
     u"это работало, выберите на экране входа сеанс X11 (например, «GNOME на Xorg»).",
     u"In a Wayland session apps cannot manage other apps' windows, watch input or capture the screen. To "
     u"use "
     u"this, choose an X11 session on the login screen (for example “GNOME on Xorg”).",
     u"W sesji Wayland aplikacje nie mogą zarządzać oknami innych aplikacji, śledzić wejścia ani "
     u"przechwytywać "
     u"ekranu. Aby z tego korzystać, wybierz na ekranie logowania sesję X11 (na przykład „GNOME na Xorg”)."},
    {u"Диспетчер окон не найден. Запустите диспетчер окон с поддержкой EWMH, например Openbox, Xfwm, KWin "
     u"или "
     u"Mutter.",
     u"No window manager was found. Start a window manager with EWMH support, such as Openbox, Xfwm, KWin or "
     u"Mutter.",
     u"Nie znaleziono menedżera okien. Uruchom menedżer okien obsługujący EWMH, na przykład Openbox, Xfwm, "
     u"KWin "
     u"lub Mutter."},
    {u"Диспетчер окон %@ не поддерживает нужные подсказки EWMH: %@. Используйте диспетчер окон с их "
     u"поддержкой, "
     u"например Openbox, Xfwm, KWin или Mutter.",
     u"The window manager %@ does not support the EWMH hints needed: %@. Use a window manager that supports "
     u"them, such as Openbox, Xfwm, KWin or Mutter.",
     u"Menedżer okien %@ nie obsługuje potrzebnych wskazówek EWMH: %@. Użyj menedżera okien, który je "
     u"obsługuje, "
     u"na przykład Openbox, Xfwm, KWin lub Mutter."},
    {u"X-сервер не поддерживает XInput 2.2, через который Velmora видит нажатия мыши в чужих окнах. Обновите "
     u"X-сервер или выберите сеанс, где он есть.",
     u"The X server does not support XInput 2.2, through which Velmora sees mouse presses in other apps' "
     u"windows. Update the X server or choose a session that has it.",
     u"Serwer X nie obsługuje XInput 2.2, przez który Velmora widzi kliknięcia myszą w oknach innych "
     u"aplikacji. "
     u"Zaktualizuj serwer X lub wybierz sesję, która go ma."},
    {u"На этом рабочем столе нет Дока. Сворачивать окна щелчком по значку умеет панель задач вашего рабочего "
     u"стола.",
     u"This desktop has no Dock. Your desktop's taskbar can minimize windows when you click their icon.",
     u"Na tym pulpicie nie ma Docka. Minimalizowanie okien kliknięciem ikony obsługuje pasek zadań Twojego "
     u"pulpitu."},
    {u"Кнопки заголовка рисует диспетчер окон, и его кнопка «Развернуть» уже разворачивает окно в пределах "
     u"рабочей области, не закрывая панели.",
     u"The window manager draws the title bar buttons, and its Maximize button already fills the work area "
     u"without covering the panels.",
     u"Przyciski paska tytułu rysuje menedżer okien, a jego przycisk „Maksymalizuj” już wypełnia obszar "
     u"roboczy, "
     u"nie zasłaniając paneli."},
    {u"Нужен доступ к устройствам ввода, а его у Velmora пока нет. Обратное направление работает и без него.",
     u"This needs access to the input devices, which Velmora does not have yet. Reversing the direction "
     u"works "
     u"without it.",
     u"Wymaga to dostępu do urządzeń wejściowych, którego Velmora jeszcze nie ma. Odwrócenie kierunku działa "
     u"bez "
     u"niego."},
    {u"Здесь направление меняется в драйвере мыши, поэтому вместе с прокруткой переворачивается и масштаб (⌘ "
     u"/ "
     u"⌃ / ⌥ + колесо).",
     u"Here the direction is changed in the mouse driver, so zoom (⌘ / ⌃ / ⌥ + wheel) is reversed along with "
     u"scrolling.",
     u"Tutaj kierunek zmienia się w sterowniku myszy, więc razem z przewijaniem odwraca się też powiększanie "
     u"(⌘ / "
     u"⌃ / ⌥ + kółko)."},
    {u"Снимать экран здесь нельзя: %@.", u"Screen capture is not possible here: %@.",
     u"Przechwytywanie ekranu nie jest tu możliwe: %@."},
    {u"Понятно", u"OK", u"OK"},
    {u"Приложения (*.desktop)", u"Applications (*.desktop)", u"Aplikacje (*.desktop)"},
    {u"У Velmora есть «Универсальный доступ».", u"Velmora has Accessibility access.",
     u"Velmora ma uprawnienie „Dostępność”."},
    {u"Включите Velmora в «Конфиденциальность и безопасность → Универсальный доступ».",
     u"Turn on Velmora in Privacy & Security → Accessibility.",
     u"Włącz Velmora w „Prywatność i ochrona → Dostępność”."},
    {u"При первом клике", u"On first click", u"Przy pierwszym kliknięciu"},
    {u"Свернуть окна в Док", u"Minimize windows to the Dock", u"Minimalizuj okna do Docka"},
    {u"Скрыть приложение (как ⌘H)", u"Hide the app (like ⌘H)", u"Ukryj aplikację (jak ⌘H)"},
    {u"Как это работает", u"How it works", u"Jak to działa"},
    {u"Нажмите на значок активного приложения в Доке: его окна свернутся.",
     u"Click the icon of the active app in the Dock: its windows minimize.",
     u"Kliknij ikonę aktywnej aplikacji w Docku: jej okna zostaną zminimalizowane."},
    {u"Нажмите ещё раз: все окна развернутся обратно.", u"Click again: all windows come back.",
     u"Kliknij ponownie: wszystkie okna wrócą."},
    {u"С зажатой ⌘, ⌥, ⌃ или ⇧ Док работает как обычно.", u"Hold ⌘, ⌥, ⌃ or ⇧ to use the Dock as usual.",
     u"Przytrzymaj ⌘, ⌥, ⌃ lub ⇧, aby Dock działał jak zwykle."},
    {u"Левая половина", u"Left half", u"Lewa połowa"},
    {u"Правая половина", u"Right half", u"Prawa połowa"},
    {u"Верхняя половина", u"Top half", u"Górna połowa"},
    {u"Нижняя половина", u"Bottom half", u"Dolna połowa"},
    {u"Левый верхний угол", u"Top left", u"Lewy górny róg"},
    {u"Правый верхний угол", u"Top right", u"Prawy górny róg"},
    {u"Левый нижний угол", u"Bottom left", u"Lewy dolny róg"},
    {u"Правый нижний угол", u"Bottom right", u"Prawy dolny róg"},
    {u"Левая треть", u"Left third", u"Lewa jedna trzecia"},
    {u"Средняя треть", u"Center third", u"Środkowa jedna trzecia"},
    {u"Правая треть", u"Right third", u"Prawa jedna trzecia"},
    {u"Левые две трети", u"Left two thirds", u"Lewe dwie trzecie"},
    {u"Правые две трети", u"Right two thirds", u"Prawe dwie trzecie"},
    {u"Развернуть на весь экран", u"Maximize", u"Maksymalizuj"},
    {u"По центру", u"Center", u"Wyśrodkuj"},
    {u"Вернуть как было", u"Restore", u"Przywróć"},
    {u"Половины", u"Halves", u"Połowy"},
    {u"Четверти", u"Quarters", u"Ćwiartki"},
    {u"Трети", u"Thirds", u"Trzecie części"},
    {u"Другое", u"Other", u"Inne"},
    {u"К левому краю", u"To the left edge", u"Do lewej krawędzi"},
    {u"К правому краю", u"To the right edge", u"Do prawej krawędzi"},
    {u"К верхнему краю", u"To the top edge", u"Do górnej krawędzi"},
    {u"К нижнему краю", u"To the bottom edge", u"Do dolnej krawędzi"},
    {u"В левый верхний угол", u"To the top left corner", u"Do lewego górnego rogu"},
    {u"В правый верхний угол", u"To the top right corner", u"Do prawego górnego rogu"},
    {u"В левый нижний угол", u"To the bottom left corner", u"Do lewego dolnego rogu"},
    {u"В правый нижний угол", u"To the bottom right corner", u"Do prawego dolnego rogu"},
    {u"Тащите окно за заголовок. Когда курсор коснётся края или угла, появится подсветка. Отпустите, и окно "
     u"встанет на это место.",
     u"Drag a window by its title bar. When the pointer touches an edge or corner, a highlight appears. Let "
     u"go and the window snaps into place.",
     u"Przeciągnij okno za pasek tytułu. Gdy wskaźnik dotknie krawędzi lub rogu, pojawi się podświetlenie. "
     u"Puść, a okno wskoczy na swoje miejsce."},
    {u"Зелёная кнопка разворачивает окно, не скрывая строку меню и Док",
     u"Green button maximizes the window, keeping the menu bar and Dock",
     u"Zielony przycisk maksymalizuje okno, zostawiając pasek menu i Dock"},
    {u"Анимация, как в системе", u"Native animation", u"Animacja systemowa"},
    {u"Зелёная кнопка", u"Green button", u"Zielony przycisk"},
    {u"Окно займёт весь экран, но строка меню сверху и Док останутся видны. Повторное нажатие вернёт прежний "
     u"размер. С зажатой ⌥ кнопка работает как обычно.",
     u"The window fills the screen, but the menu bar and Dock stay visible. Click again to restore the "
     u"previous size. Hold ⌥ for the usual behavior.",
     u"Okno wypełni ekran, ale pasek menu i Dock pozostaną widoczne. Kliknij ponownie, aby przywrócić "
     u"poprzedni rozmiar. Przytrzymaj ⌥, aby przycisk działał jak zwykle."},
    {u"Куда тащить", u"Where to drag", u"Gdzie przeciągać"},
    {u"Горячие клавиши ⌃⌥ (дополнительно)", u"⌃⌥ keyboard shortcuts (optional)",
     u"Skróty klawiszowe ⌃⌥ (opcjonalnie)"},
    {u"Работает только для колеса мыши. Трекпад не затрагивается.",
     u"Applies to the mouse wheel only. The trackpad is not affected.",
     u"Dotyczy tylko kółka myszy. Gładzik pozostaje bez zmian."},
    {u"Направление", u"Direction", u"Kierunek"},
    {u"Обратное направление для мыши", u"Reverse direction for the mouse", u"Odwrotny kierunek dla myszy"},
    {u"Переворачивать и масштаб (⌘ / ⌃ / ⌥ + колесо)", u"Also reverse zoom (⌘ / ⌃ / ⌥ + wheel)",
     u"Odwracaj także powiększanie (⌘ / ⌃ / ⌥ + kółko)"},
    {u"Плавность", u"Smoothness", u"Płynność"},
    {u"Плавная прокрутка", u"Smooth scrolling", u"Płynne przewijanie"},
    {u"Скорость", u"Speed", u"Szybkość"},
    {u"резко", u"sharp", u"ostro"},
    {u"мягко", u"soft", u"łagodnie"},
    {u"Мыши Logitech через Logi Options+ тоже поддерживаются. Направление настраивайте здесь, а в Logi "
     u"Options+ оставьте «Naturalne» и выключите «Płynne przewijanie», чтобы настройки не накладывались друг "
     u"на друга.",
     u"Logitech mice with Logi Options+ are supported too. Set the direction here, and in Logi Options+ keep "
     u"“Natural” scrolling and turn off “Smooth scrolling” so the settings don't overlap.",
     u"Myszy Logitech przez Logi Options+ też są obsługiwane. Kierunek ustawiaj tutaj, a w Logi Options+ "
     u"zostaw „Naturalne” i wyłącz „Płynne przewijanie”, aby ustawienia się nie nakładały."},
    {u"Срабатывает, когда вы закрываете красной кнопкой последнее окно приложения. Если у приложения "
     u"остались свёрнутые окна, оно не закроется.",
     u"Works when you close the last window of an app with the red button. Apps with minimized windows stay "
     u"open.",
     u"Działa, gdy zamykasz czerwonym przyciskiem ostatnie okno aplikacji. Aplikacje ze zminimalizowanymi "
     u"oknami pozostają otwarte."},
    {u"Исключения — эти приложения не закрываются", u"Exceptions — these apps are never quit",
     u"Wyjątki — tych aplikacji nigdy nie zamykamy"},
    {u"Из запущенных", u"From running apps", u"Z uruchomionych aplikacji"},
    {u"Выбрать приложение…", u"Choose an app…", u"Wybierz aplikację…"},
    {u"Убрать из исключений", u"Remove from exceptions", u"Usuń z wyjątków"},
    {u"Поиск приложения", u"Search apps", u"Szukaj aplikacji"},
    {u"Обновить список", u"Refresh list", u"Odśwież listę"},
    {u"без идентификатора", u"no identifier", u"brak identyfikatora"},
    {u"Ищу остатки…", u"Looking for leftovers…", u"Szukam pozostałości…"},
    {u"Приложение", u"Application", u"Aplikacja"},
    {u"Показать в Finder", u"Show in Finder", u"Pokaż w Finderze"},
    {u"Найдено: %@ · выбрано %@", u"Found: %@ · selected %@", u"Znaleziono: %@ · zaznaczono %@"},
    {u"Удалить в Корзину", u"Move to Trash", u"Przenieś do Kosza"},
    {u"Удалить «%@»?", u"Remove “%@”?", u"Usunąć „%@”?"},
    {u"Переместить в Корзину", u"Move to Trash", u"Przenieś do Kosza"},
    {u"Приложение будет закрыто, а выбранные объекты (%@ шт.) перемещены в Корзину. Пока Корзина не очищена, "
     u"всё можно вернуть.",
     u"The app will be quit and the selected items (%@) moved to the Trash. You can restore everything until "
     u"you empty the Trash.",
     u"Aplikacja zostanie zamknięta, a zaznaczone elementy (%@ szt.) przeniesione do Kosza. Dopóki Kosz nie "
     u"zostanie opróżniony, wszystko można przywrócić."},
    {u"Выберите приложение слева. Velmora найдёт его настройки, кэши и другие остатки в ~/Library.",
     u"Choose an app on the left. Velmora will find its settings, caches and other leftovers in ~/Library.",
     u"Wybierz aplikację po lewej. Velmora znajdzie jej ustawienia, pamięć podręczną i inne pozostałości w "
     u"~/Library."},
    {u"Не удалось закрыть «%@». Закройте его вручную и попробуйте снова.",
     u"Couldn't quit “%@”. Quit it manually and try again.",
     u"Nie udało się zamknąć „%@”. Zamknij ją ręcznie i spróbuj ponownie."},
    {u"В Корзину перемещено: %@ (%@).", u"Moved to Trash: %@ (%@).", u"Przeniesiono do Kosza: %@ (%@)."},
    {u" Не удалось: %@.", u" Failed: %@.", u" Nie udało się: %@."},
    {u"Само приложение", u"The app itself", u"Sama aplikacja"},
    {u"Папка с идентификатором приложения в «%@»", u"Folder named after the app's identifier in “%@”",
     u"Folder nazwany identyfikatorem aplikacji w „%@”"},
    {u"Сохранённое состояние окон приложения", u"The app's saved window state",
     u"Zapisany stan okien aplikacji"},
    {u"Файл cookie с идентификатором приложения в «%@»",
     u"Cookie file named after the app's identifier in “%@”",
     u"Plik cookie nazwany identyfikatorem aplikacji w „%@”"},
    {u"Файл настроек с идентификатором приложения", u"Settings file named after the app's identifier",
     u"Plik ustawień nazwany identyfikatorem aplikacji"},
    {u"Файл настроек, имя которого начинается с идентификатора и точки",
     u"Settings file whose name starts with the app's identifier and a dot",
     u"Plik ustawień, którego nazwa zaczyna się identyfikatorem aplikacji i kropką"},
    {u"Настройки этого компьютера (ByHost), имя начинается с идентификатора и точки",
     u"Settings of this computer (ByHost) whose name starts with the identifier and a dot",
     u"Ustawienia tego komputera (ByHost), których nazwa zaczyna się identyfikatorem i kropką"},
    {u"Агент запуска, имя которого начинается с идентификатора",
     u"Launch agent whose name starts with the identifier",
     u"Agent uruchamiania, którego nazwa zaczyna się identyfikatorem"},
    {u"Общий контейнер группы, имя которого оканчивается идентификатором",
     u"Group container whose name ends with the identifier",
     u"Kontener grupy, którego nazwa kończy się identyfikatorem"},
    {u"Папка с именем приложения в «%@»", u"Folder named after the app in “%@”",
     u"Folder nazwany nazwą aplikacji w „%@”"},
    {u"Имя совпадает с идентификатором приложения, в «%@»", u"Named like the app's desktop entry ID, in “%@”",
     u"Nazwa taka jak identyfikator aplikacji, w „%@”"},
    {u"Имя совпадает с последней частью идентификатора приложения, в «%@»",
     u"Named like the last part of the app's ID, in “%@”",
     u"Nazwa taka jak ostatnia część identyfikatora aplikacji, w „%@”"},
    {u"Имя совпадает с классом окон приложения (StartupWMClass), в «%@»",
     u"Named like the app's window class (StartupWMClass), in “%@”",
     u"Nazwa taka jak klasa okien aplikacji (StartupWMClass), w „%@”"},
    {u"Имя совпадает с именем программы приложения, в «%@»", u"Named like the app's program, in “%@”",
     u"Nazwa taka jak nazwa programu aplikacji, w „%@”"},
    {u"Данные приложения Flatpak в «%@»", u"The Flatpak app's data in “%@”",
     u"Dane aplikacji Flatpak w „%@”"},
    {u"Автозапуск приложения при входе в систему", u"Starts the app when you log in (autostart entry)",
     u"Uruchamia aplikację po zalogowaniu (wpis autostartu)"},
    {u"Ваш собственный ярлык приложения в меню", u"Your own menu entry for the app",
     u"Twój własny wpis aplikacji w menu"},
    {u"Значок приложения в «%@»", u"The app's icon in “%@”", u"Ikona aplikacji w „%@”"},
    {u"Ваш собственный ярлык: он уйдёт в Корзину вместе с остатками.",
     u"Your own menu entry: it goes to the Trash with the leftovers.",
     u"Twój własny wpis w menu: trafi do Kosza razem z pozostałościami."},
    {u"Приложение Flatpak, установленное для вас. Velmora уберёт только ваши остатки, а само приложение "
     u"удаляется командой:",
     u"A Flatpak app installed for you. Velmora removes only your leftovers; remove the app itself with:",
     u"Aplikacja Flatpak zainstalowana dla Ciebie. Velmora usunie tylko Twoje pozostałości, a samą aplikację "
     u"usuniesz poleceniem:"},
    {u"Приложение Flatpak, установленное для всех пользователей. Velmora уберёт только ваши остатки, а само "
     u"приложение удаляется командой:",
     u"A Flatpak app installed for all users. Velmora removes only your leftovers; remove the app itself "
     u"with:",
     u"Aplikacja Flatpak zainstalowana dla wszystkich użytkowników. Velmora usunie tylko Twoje pozostałości, "
     u"a "
     u"samą aplikację usuniesz poleceniem:"},
    {u"Из пакета «%@». Velmora уберёт только ваши остатки, а сам пакет удаляется командой:",
     u"From the package “%@”. Velmora removes only your leftovers; remove the package itself with:",
     u"Z pakietu „%@”. Velmora usunie tylko Twoje pozostałości, a sam pakiet usuniesz poleceniem:"},
    {u"Установлено вручную вне вашей домашней папки. Velmora уберёт только ваши остатки.",
     u"Installed by hand outside your home folder. Velmora removes only your leftovers.",
     u"Zainstalowano ręcznie poza Twoim folderem domowym. Velmora usunie tylko Twoje pozostałości."},
    {u"Показывать в строке меню", u"Show in the menu bar", u"Pokazuj na pasku menu"},
    {u"Нажмите на показатели в строке меню, чтобы открыть подробности.",
     u"Click the stats in the menu bar to see details.",
     u"Kliknij statystyki na pasku menu, aby zobaczyć szczegóły."},
    {u"Что показывать в строке меню", u"What to show in the menu bar", u"Co pokazywać na pasku menu"},
    {u"Процессор", u"CPU", u"Procesor"},
    {u"Память", u"Memory", u"Pamięć"},
    {u"Сеть", u"Network", u"Sieć"},
    {u"Сеть (скорость загрузки и отдачи)", u"Network (download and upload speed)",
     u"Sieć (szybkość pobierania i wysyłania)"},
    {u"Батарея", u"Battery", u"Bateria"},
    {u"Диск", u"Disk", u"Dysk"},
    {u"Обновлять каждые", u"Update every", u"Odświeżaj co"},
    {u"1 секунду", u"1 second", u"1 sekundę"},
    {u"2 секунды", u"2 seconds", u"2 sekundy"},
    {u"5 секунд", u"5 seconds", u"5 sekund"},
    {u"Сейчас", u"Now", u"Teraz"},
    {u"Включите модуль, чтобы видеть показатели.", u"Enable the module to see the stats.",
     u"Włącz moduł, aby zobaczyć statystyki."},
    {u"Мониторинг активности", u"Activity Monitor", u"Monitor aktywności"},
    {u"Программы %@", u"Apps %@", u"Aplikacje %@"},
    {u"Система %@", u"System %@", u"System %@"},
    {u"%@ из %@", u"%@ of %@", u"%@ z %@"},
    {u"Ядро %@", u"Wired %@", u"Przydzielona %@"},
    {u"Сжато %@", u"Compressed %@", u"Skompresowana %@"},
    {u"свободно %@", u"%@ free", u"wolne %@"},
    {u"Больше всего нагружают", u"Top processes", u"Najbardziej obciążające procesy"},
    {u"%.0f МБ", u"%.0f MB", u"%.0f MB"},
    {u"/с", u"/s", u"/s"},
    {u"Заряжается", u"Charging", u"Ładowanie"},
    {u"От сети", u"On power adapter", u"Zasilanie z sieci"},
    {u"От батареи", u"On battery", u"Zasilanie z baterii"},
    {u" · до полной %@ ч %@ мин", u" · full in %@ h %@ min", u" · do pełna %@ godz. %@ min"},
    {u" · осталось %@ ч %@ мин", u" · %@ h %@ min left", u" · pozostało %@ godz. %@ min"},
    {u"Карандаш", u"Pen", u"Pióro"},
    {u"Линия", u"Line", u"Linia"},
    {u"Стрелка", u"Arrow", u"Strzałka"},
    {u"Рамка", u"Rectangle", u"Prostokąt"},
    {u"Маркер", u"Highlighter", u"Zakreślacz"},
    {u"Текст", u"Text", u"Tekst"},
    {u"Размытие", u"Blur", u"Rozmycie"},
    {u"Пробел", u"Space", u"Spacja"},
    {u"Клавиша %@", u"Key %@", u"Klawisz %@"},
    {u"Занято другой программой", u"Taken by another program", u"Zajęte przez inny program"},
    {u"Снимок области или окна", u"Capture area or window", u"Zrzut obszaru lub okna"},
    {u"Снимок всего экрана", u"Capture entire screen", u"Zrzut całego ekranu"},
    {u"Нужен доступ к записи экрана", u"Screen Recording permission needed",
     u"Wymagane uprawnienie do nagrywania ekranu"},
    {u"Включите Velmora в «Конфиденциальность и безопасность → Запись экрана», затем перезапустите Velmora.",
     u"Turn on Velmora in Privacy & Security → Screen Recording, then restart Velmora.",
     u"Włącz Velmora w „Prywatność i ochrona → Nagrywanie ekranu”, a następnie uruchom Velmora ponownie."},
    {u"Нужна macOS 14 или новее", u"Requires macOS 14 or later", u"Wymaga systemu macOS 14 lub nowszego"},
    {u"Экран не найден", u"Screen not found", u"Nie znaleziono ekranu"},
    {u"Не удалось снять экран", u"The screen could not be captured", u"Nie udało się przechwycić ekranu"},
    {u"Скриншот %@.png", u"Screenshot %@.png", u"Zrzut ekranu %@.png"},
    {u"Выделите область или кликните по окну   ·   Esc — отмена",
     u"Select an area or click a window   ·   Esc to cancel",
     u"Zaznacz obszar lub kliknij okno   ·   Esc — anuluj"},
    {u"Отменить (⌘Z)", u"Undo (⌘Z)", u"Cofnij (⌘Z)"},
    {u"Толщина", u"Thickness", u"Grubość"},
    {u"Сохранить в папку и скопировать (⌘S)", u"Save to folder and copy (⌘S)",
     u"Zapisz w folderze i skopiuj (⌘S)"},
    {u"Копировать", u"Copy", u"Kopiuj"},
    {u"Скопировать и закрыть (⌘C или ↩)", u"Copy and close (⌘C or ↩)", u"Skopiuj i zamknij (⌘C lub ↩)"},
    {u"Закрыть (Esc)", u"Close (Esc)", u"Zamknij (Esc)"},
    {u"Запись экрана разрешена", u"Screen Recording allowed", u"Nagrywanie ekranu dozwolone"},
    {u"Включите Velmora в «Запись экрана и звука», затем перезапустите Velmora.",
     u"Turn on Velmora in Screen & System Audio Recording, then restart Velmora.",
     u"Włącz Velmora w „Nagrywanie ekranu i dźwięku systemowego”, a następnie uruchom Velmora ponownie."},
    {u"Горячие клавиши для снимков", u"Screenshot shortcuts", u"Skróty do zrzutów ekranu"},
    {u"Снять", u"Capture", u"Zrób zrzut"},
    {u"Сочетания клавиш", u"Keyboard shortcuts", u"Skróty klawiszowe"},
    {u"Нажмите на сочетание, чтобы задать своё. Нужна хотя бы одна из клавиш ⌘ ⌃ ⌥.",
     u"Click a shortcut to set your own. It must include at least one of ⌘ ⌃ ⌥.",
     u"Kliknij skrót, aby ustawić własny. Musi zawierać co najmniej jeden z klawiszy ⌘ ⌃ ⌥."},
    {u"Как пользоваться", u"How to use", u"Jak używać"},
    {u"Выделите область мышью или просто кликните по окну.",
     u"Select an area with the mouse or just click a window.",
     u"Zaznacz obszar myszą lub po prostu kliknij okno."},
    {u"Тяните за белые квадратики, чтобы изменить размер. Без выбранного инструмента область можно "
     u"перетаскивать.",
     u"Drag the white handles to resize. With no tool selected you can move the area.",
     u"Przeciągaj białe uchwyty, aby zmienić rozmiar. Gdy żadne narzędzie nie jest wybrane, możesz przesuwać "
     u"obszar."},
    {u"Справа от области — инструменты: карандаш, линия, стрелка, рамка, маркер, текст, размытие.",
     u"Tools are to the right of the area: pen, line, arrow, rectangle, highlighter, text, blur.",
     u"Narzędzia są po prawej stronie obszaru: pióro, linia, strzałka, prostokąt, zakreślacz, tekst, "
     u"rozmycie."},
    {u"⌘C или ↩ — скопировать. ⌘S — сохранить в папку. ⌘Z — отменить. Esc — закрыть.",
     u"⌘C or ↩ to copy. ⌘S to save to the folder. ⌘Z to undo. Esc to close.",
     u"⌘C lub ↩ — kopiuj. ⌘S — zapisz w folderze. ⌘Z — cofnij. Esc — zamknij."},
    {u"Сохранение", u"Saving", u"Zapisywanie"},
    {u"Папка для ⌘S", u"Folder for ⌘S", u"Folder dla ⌘S"},
    {u"Нажмите сочетание…", u"Press a shortcut…", u"Naciśnij skrót…"},
    {u"Вернуть %@", u"Reset to %@", u"Przywróć %@"},
    {u"Запуск", u"Startup", u"Uruchamianie"},
    {u"Запускать Velmora при входе в систему", u"Launch Velmora at login",
     u"Uruchamiaj Velmora przy logowaniu"},
    {u"Доступ", u"Permissions", u"Uprawnienia"},
    {u"О приложении", u"About", u"O aplikacji"},
    {u"Версия", u"Version", u"Wersja"},
    {u"Модулей", u"Modules", u"Moduły"},
    {u"%@ готово, %@ скоро", u"%@ ready, %@ coming soon", u"%@ gotowych, %@ wkrótce"},
    {u"Поиск", u"Search", u"Szukaj"},
    {u"Язык", u"Language", u"Język"},
    {u"Как в системе", u"System default", u"Jak w systemie"},
}};

// A map holds one translation per key, so of two rows with the same Russian text one would be
// lost. The check runs while compiling, on the Russian column. Case counts: "Скоро" and "скоро"
// are two keys with their own translations. The reverse is allowed, since nothing is looked up by
// translation: "Удалить в Корзину" and "Переместить в Корзину" both give "Move to Trash". A
// Russian word that needs two different translations therefore needs two different Russian
// wordings, as "Модули" and "Модулей" have for the page list and the count.
static_assert(hasUniqueKeys(table), "every Russian source text must appear once");

// The parameter is a pointer to a member: it names a field of Row without naming a row, so one
// loop serves both languages. For the row {"Отмена", "Cancel", "Anuluj"}, &Row::english produces
// the pair "Отмена" and "Cancel", and &Row::polish the pair "Отмена" and "Anuluj". A further
// language needs a field in Row, its text in the rows of both tables, and an accessor like
// english() that passes the new field; this function can stay as it is. Each call builds a
// complete new map, which is why the accessors call it once and keep the result.
Map buildMap(std::u16string_view Row::*column) {
    // What goes into the map are views, which point at characters and do not own them. That works
    // because the texts are string literals and the tables are static, so both last as long as the
    // program. A text put together at run time must not be added in this way: its characters would
    // be gone once the string that owned them was destroyed, while the map lives on.
    Map map;
    // Makes room for both tables at once, 251 + 17 = 268 entries, so that the map does not have to
    // grow and rearrange itself several times during the loop. Only the cost depends on this
    // number, not the result: a map with too little room reserved would simply grow. Taking both
    // sizes from the tables keeps the sum right when rows are added to either. The cast is there
    // because the standard library counts in an unsigned type and Qt's containers in the signed
    // qsizetype.
    map.reserve(qsizetype(table.size() + desktopRows().size()));
    // Visits the main table first and the desktop rows second. The table is wrapped in a span by
    // hand because the elements of a braced list must share one type, and an array and a span do
    // not. The spans only refer to the rows, so the list copies two small views and no texts. The
    // uniqueness checks look at one table each, so the rule that a text stands in just one of the
    // two has to be kept by whoever adds a row. Inside this loop the name rows means the current
    // span, not the function rows() below.
    for (std::span<const Row> rows : {std::span<const Row>(table), desktopRows()}) {
        // Texts go in exactly as written, with their placeholders. A lookup therefore has to use
        // the pattern and put the values in afterwards: "Удалить «%@»?" is a key, the same
        // question with an application's name in it is not. The expression row.*column reads the
        // field chosen by the caller; with &Row::polish the row for "Позже" yields "Później".
        // Nothing is filtered here, so a row whose translation was left empty would still be
        // entered, with an empty text as its value. The row is taken by reference, as only its
        // views are needed.
        for (const Row& row : rows)
            map.insert(QStringView(row.russian), QStringView(row.*column));
    }
    // Returning the local map by name lets the compiler build it directly in the caller's variable
    // or, failing that, move it, so the 268 entries are not copied. The caller must store the
    // result, as english() and polish() do in their statics; a reference bound to something inside
    // a temporary map would not outlast the statement.
    return map;
}
} // namespace

// Gives the rows in the order they are written, with all three languages side by side, for code
// that has to go through the texts instead of looking one up. It covers this table alone, 251
// rows; code that wants the complete set has to take desktopRows() as well, just as buildMap()
// does. No map is built by calling it, and it does not depend on english() or polish() having been
// called before. The table itself is hidden in the unnamed namespace, so this function is the way
// to it from other files.
std::span<const Row> rows() {
    // The array turns into a span that carries its address and length. The array is static, so the
    // span can be kept for the whole run, and its elements are const, so a caller cannot change a
    // text that the maps also refer to. resources/DesktopTranslations.cpp has a table of the same
    // name; the unnamed namespaces keep the two apart, and the name here means the one above.
    return table;
}

// Function-local statics are initialised exactly once even when several threads arrive at once.
const Map& english() {
    // The first call pays for building the map, and a thread that arrives in the meantime waits
    // until it is complete. Later calls skip the building. If building throws, for instance when
    // memory runs out, the static counts as not initialised and the next call tries again. Nothing
    // that buildMap() calls may come back to english(), because entering the same initialisation
    // again from the same thread is undefined. The tables are constants fixed at compile time, so
    // this also works when the first call comes from the initialisation of a static object in
    // another file.
    static const Map map = buildMap(&Row::english);
    // Callers share this one map, and the reference stays valid while the program runs, so it can
    // be kept instead of being asked for again. Being const, the finished map can be read from
    // several threads without a lock. At exit it is destroyed like other statics, in reverse order
    // of construction: an object constructed before the first call here outlives the map and must
    // not use it in its destructor.
    return map;
}

// Works like english() but owns a separate map, so asking for one language does not build or
// change the other. Once both have been asked for, both stay in memory, and changing the interface
// language is a matter of reading from the other map, with nothing to rebuild or clear. Both are
// filled from the same rows, so they have the same keys: a Russian text found in one is found in
// the other, and a text without a row is missing from both. There is no such function for Russian,
// whose texts are the keys themselves.
const Map& polish() {
    // The column is the only difference from the English map. Here "Модули" and "Модулей" both
    // lead to "Moduły", which is fine because only the keys have to differ. The mark %@ carries no
    // number, so a translation cannot say which value it wants: each one keeps as many marks as
    // the Russian text, with the values in the same order. In " · осталось %@ ч %@ мин" the hours
    // come first and the minutes second, and the Polish " · pozostało %@ godz. %@ min" has to
    // follow that even where another word order would read better.
    static const Map map = buildMap(&Row::polish);
    // This is a reference to the static, not a copy. A caller that stores it in a plain variable
    // instead of a reference gets a map object of its own, whose views still point at the same
    // literals.
    return map;
}

} // namespace Translations
