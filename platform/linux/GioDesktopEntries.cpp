#include "platform/linux/GioDesktopEntries.h"

#include <QByteArray>
#include <QFile>

#include <memory>

// GLib's headers name a structure member "signals", which Qt defines as a keyword.
#undef signals
#include <gio/gdesktopappinfo.h>

namespace {

struct GFree {
    void operator()(void* memory) const { g_free(memory); }
};
using GText = std::unique_ptr<char, GFree>;

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};

QString text(const char* utf8) {
    return utf8 == nullptr ? QString() : QString::fromUtf8(utf8);
}

QString filePath(const char* path) {
    return path == nullptr ? QString() : QFile::decodeName(path);
}

// Name in the language asked for. GIO's own reading keeps only the process locale's
// translations, while the interface language is a setting of ours: the entry is read again
// with all of them, through GLib's key-file reader.
QString localizedName(const char* path, const QByteArray& language) {
    std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), path, G_KEY_FILE_KEEP_TRANSLATIONS, nullptr))
        return {};
    const GText name(g_key_file_get_locale_string(
        file.get(), G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_NAME, language.constData(), nullptr));
    return text(name.get());
}

// The icon's theme name, or its file when the entry names one by path.
QString iconOf(GAppInfo* info) {
    GIcon* icon = g_app_info_get_icon(info);
    if (icon == nullptr)
        return {};
    if (G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        return names != nullptr && names[0] != nullptr ? text(names[0]) : QString();
    }
    if (G_IS_FILE_ICON(icon)) {
        const GText path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
        return filePath(path.get());
    }
    return {};
}

// For an entry of the user's applications folder, the system entry at the same place below a
// system data folder: the one it hides.
std::optional<QString> shadowedEntry(const QByteArray& path) {
    const QByteArray userFolder = QByteArray(g_get_user_data_dir()) + "/applications/";
    if (!path.startsWith(userFolder))
        return std::nullopt;
    const QByteArray relative = path.mid(userFolder.size());
    for (const gchar* const* folder = g_get_system_data_dirs(); *folder != nullptr; ++folder) {
        const QByteArray candidate = QByteArray(*folder) + "/applications/" + relative;
        if (g_file_test(candidate.constData(), G_FILE_TEST_EXISTS))
            return QFile::decodeName(candidate);
    }
    return std::nullopt;
}

// Whether GIO's own reading, in the process's language, already gives names in `language`: then
// no entry needs reading twice. "pl_PL.UTF-8" speaks "pl".
bool processSpeaks(const QByteArray& language) {
    const gchar* const* names = g_get_language_names();
    if (names == nullptr || names[0] == nullptr)
        return false;
    QByteArray first(names[0]);
    for (const char end : {'.', '@', '_'}) {
        if (const qsizetype at = first.indexOf(end); at >= 0)
            first.truncate(at);
    }
    return first == language;
}

DesktopEntry entryOf(GAppInfo* info, const QByteArray& language, bool readAgain) {
    GDesktopAppInfo* desktop = G_DESKTOP_APP_INFO(info);
    const char* path = g_desktop_app_info_get_filename(desktop);
    DesktopEntry entry;
    entry.id = text(g_app_info_get_id(info));
    entry.path = filePath(path);
    if (readAgain)
        entry.name = localizedName(path, language);
    if (entry.name.isEmpty())
        entry.name = text(g_app_info_get_name(info));
    entry.icon = iconOf(info);
    const char* executable = g_app_info_get_executable(info);
    entry.executable = filePath(executable);
    if (executable != nullptr && *executable != '\0') {
        const GText program(g_find_program_in_path(executable));
        entry.program = filePath(program.get());
    }
    entry.startupWMClass = text(g_desktop_app_info_get_startup_wm_class(desktop));
    const GText flatpak(g_desktop_app_info_get_string(desktop, "X-Flatpak"));
    entry.flatpakId = text(flatpak.get());
    entry.noDisplay = g_desktop_app_info_get_nodisplay(desktop);
    entry.shadowedPath = shadowedEntry(QByteArray(path));
    return entry;
}

} // namespace

std::vector<DesktopEntry> GioDesktopEntries::applications(const QString& language) const {
    // Key files name locales as "pt_BR", our settings as "pt-BR".
    const QByteArray code = QString(language).replace(u'-', u'_').toUtf8();
    const bool readAgain = !processSpeaks(code);
    std::vector<DesktopEntry> entries;
    GList* all = g_app_info_get_all();
    for (GList* item = all; item != nullptr; item = item->next) {
        auto* info = static_cast<GAppInfo*>(item->data);
        if (G_IS_DESKTOP_APP_INFO(info) &&
            g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info)) != nullptr)
            entries.push_back(entryOf(info, code, readAgain));
    }
    g_list_free_full(all, g_object_unref);
    return entries;
}

XdgBaseFolders GioDesktopEntries::userFolders() const {
    return {filePath(g_get_user_data_dir()), filePath(g_get_user_config_dir()),
            filePath(g_get_user_cache_dir()), filePath(g_get_user_state_dir())};
}

std::optional<QString> GioDesktopEntries::defaultApplicationId(const QString& mimeType) const {
    GAppInfo* info = g_app_info_get_default_for_type(mimeType.toUtf8().constData(), FALSE);
    if (info == nullptr)
        return std::nullopt;
    const QString id = text(g_app_info_get_id(info));
    g_object_unref(info);
    return id.isEmpty() ? std::nullopt : std::optional(id);
}
