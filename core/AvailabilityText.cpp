/*
 * Turns a feature and the reason it is unavailable into Russian source texts and their localized
 * forms, at three lengths: a title, a short reason and a full explanation. The source functions
 * return untranslated literals, and the QString functions pass them through `L`. A missing window
 * manager shares its reason code with one that lacks needed hints, so both the short and the full
 * text tell them apart by whether the manager's name is empty.
 */
#include "core/AvailabilityText.h"

#include "core/Localization.h"

namespace AvailabilityText {

namespace {
using F = DesktopFeature;

// Both conditions count: an empty name under another reason, such as a Wayland session, does not
// select the missing-manager text.
bool noWindowManager(const FeatureAvailability& feature, const DesktopAvailability& availability) {
    return feature.reason == UnavailableReason::windowManagerSupport && availability.windowManager.isEmpty();
}
} // namespace

// Source texts (Russian): shown through `L`, written to the log as they are.
const char16_t* titleSource(DesktopFeature feature) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new feature without a title. The literals have static storage, so callers may keep the
    // pointer.
    switch (feature) {
    case F::dock:
        return u"Клик по Доку";
    case F::windowSnapping:
        return u"Прилипание к краям";
    case F::windowShortcuts:
        return u"Горячие клавиши окон";
    case F::greenButton:
        return u"Зелёная кнопка";
    case F::scrollSmoothing:
        return u"Плавная прокрутка";
    case F::scrollReversal:
        return u"Обратное направление";
    case F::autoQuit:
        return u"Автозакрытие";
    case F::screenshotShortcuts:
        return u"Горячие клавиши для снимков";
    case F::screenCapture:
        return u"Снимок экрана";
    }
    return u"";
}

// Wording here and in `explanation` is chosen by separate switches over the same reasons; a new
// reason needs a case in both, or it yields an empty text.
const char16_t* shortSource(const FeatureAvailability& feature, const DesktopAvailability& availability) {
    switch (feature.reason) {
    case UnavailableReason::none:
        return u"";
    case UnavailableReason::noX11Session:
        return u"нет сеанса X11";
    case UnavailableReason::waylandSession:
        return u"сеанс Wayland";
    case UnavailableReason::windowManagerSupport:
        return noWindowManager(feature, availability) ? u"диспетчер окон не найден"
                                                      : u"диспетчеру окон не хватает поддержки EWMH";
    case UnavailableReason::noXInput:
        return u"X-сервер без XInput 2.2";
    case UnavailableReason::noDock:
        return u"в системе нет Дока";
    case UnavailableReason::windowManagerButtons:
        return u"кнопки заголовка рисует диспетчер окон";
    case UnavailableReason::inputDevicePermission:
        return u"нужен доступ к устройствам ввода";
    }
    return u"";
}

QString featureTitle(DesktopFeature feature) {
    return L(titleSource(feature));
}

QString shortReason(const FeatureAvailability& feature, const DesktopAvailability& availability) {
    return L(shortSource(feature, availability));
}

// Unlike the short form, this returns an empty string for `none` without calling `L`.
QString explanation(const FeatureAvailability& feature, const DesktopAvailability& availability) {
    switch (feature.reason) {
    case UnavailableReason::none:
        return {};
    case UnavailableReason::noX11Session:
        return L(
            u"Velmora не нашла X-сервер, поэтому не видит окна и ввод других программ. Запустите Velmora "
            u"в графическом сеансе X11.");
    case UnavailableReason::waylandSession:
        return L(
            u"В сеансе Wayland программы не могут управлять чужими окнами, следить за вводом и снимать "
            u"экран. Чтобы это работало, выберите на экране входа сеанс X11 (например, «GNOME на Xorg»).");
    case UnavailableReason::windowManagerSupport:
        // Tested first because the general text below names the manager and would have a blank in
        // that place.
        if (noWindowManager(feature, availability))
            return L(
                u"Диспетчер окон не найден. Запустите диспетчер окон с поддержкой EWMH, например Openbox, "
                u"Xfwm, KWin или Mutter.");
        // The arguments follow the order of the two placeholders: first the manager's name, then
        // the missing hints joined into one string. Hints "A" and "B" appear as "A, B". A
        // translation has to keep room for both.
        return L(u"Диспетчер окон %@ не поддерживает нужные подсказки EWMH: %@. Используйте диспетчер окон с "
                 u"их поддержкой, например Openbox, Xfwm, KWin или Mutter.",
                 availability.windowManager, feature.missing.join(QStringLiteral(", ")));
    case UnavailableReason::noXInput:
        return L(
            u"X-сервер не поддерживает XInput 2.2, через который Velmora видит нажатия мыши в чужих окнах. "
            u"Обновите X-сервер или выберите сеанс, где он есть.");
    case UnavailableReason::noDock:
        return L(u"На этом рабочем столе нет Дока. Сворачивать окна щелчком по значку умеет панель задач "
                 u"вашего рабочего стола.");
    case UnavailableReason::windowManagerButtons:
        return L(
            u"Кнопки заголовка рисует диспетчер окон, и его кнопка «Развернуть» уже разворачивает окно в "
            u"пределах рабочей области, не закрывая панели.");
    case UnavailableReason::inputDevicePermission:
        // The text promises that reversed scrolling works without this permission, so it must
        // change if that feature comes to depend on it.
        return L(u"Нужен доступ к устройствам ввода, а его у Velmora пока нет. Обратное направление работает "
                 u"и без него.");
    }
    // Reached only by a value outside the cases above; the caller then gets an empty string.
    return {};
}

} // namespace AvailabilityText
