#include "platform/Platform.h"
#include "platform/DesktopEntries.h"
#include "platform/PackageDatabase.h"
#include "platform/Processes.h"

#include <type_traits>

namespace {

// The host's side of a platform named member by member, once with every service and once without
// the settings store. Only the first compiles: a platform never reads a store that is not there.
template <class Host>
concept BuildsHost = requires(UserDefaults& settings, UserFolders& folders, BundleInfo& bundle,
                              PreferredLanguages& languages, SystemLog& log, FileSystem& files, Trash& trash,
                              FileViewer& viewer, DesktopEntries& entries, PackageDatabase& packages,
                              Processes& processes) {
    Host{.settings = settings,
         .folders = folders,
         .bundle = bundle,
         .languages = languages,
         .systemLog = log,
         .files = files,
         .trash = trash,
         .fileViewer = viewer,
         .desktopEntries = entries,
         .packages = packages,
         .processes = processes};
};
template <class Host>
concept BuildsHostWithoutStore = requires(UserFolders& folders, BundleInfo& bundle,
                                          PreferredLanguages& languages, SystemLog& log, FileSystem& files,
                                          Trash& trash, FileViewer& viewer, DesktopEntries& entries,
                                          PackageDatabase& packages, Processes& processes) {
    Host{.folders = folders,
         .bundle = bundle,
         .languages = languages,
         .systemLog = log,
         .files = files,
         .trash = trash,
         .fileViewer = viewer,
         .desktopEntries = entries,
         .packages = packages,
         .processes = processes};
};

static_assert(BuildsHost<HostServices>);
static_assert(!BuildsHostWithoutStore<HostServices>);
// A platform is its host side and the desktop's services; neither part has defaults.
static_assert(std::is_base_of_v<HostServices, Platform>);
static_assert(!std::is_default_constructible_v<Platform>);
static_assert(!std::is_default_constructible_v<HostServices>);

} // namespace
