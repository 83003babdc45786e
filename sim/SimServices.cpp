/*
 * Implements the workspace, screen, capture-permission and window-list services over the shared
 * scene and journal. Queries read the scene at the moment of the call, and actions on applications
 * go back into it. Requests with no effect on the scene, such as opened URLs, are only written to
 * the journal for a test to inspect.
 */
#include "sim/SimServices.h"

namespace sim {
namespace {

// A live view of one application of the scene: every query reads the current state.
class SimRunningApplication final : public RunningApplication {
public:
    SimRunningApplication(Scene& scene, SimApp& app) : scene_(scene), app_(app) {}

    Pid processIdentifier() const override { return app_.setup.pid; }
    std::optional<QString> localizedName() const override { return app_.setup.name; }
    std::optional<QString> bundleIdentifier() const override { return app_.setup.bundleIdentifier; }
    std::optional<QUrl> bundleURL() const override {
        if (app_.path.isEmpty())
            return std::nullopt;
        return QUrl::fromLocalFile(app_.path);
    }
    ActivationPolicy activationPolicy() const override { return app_.setup.policy; }
    bool isActive() const override { return scene_.frontmost() == &app_; }
    bool isHidden() const override { return app_.hidden; }
    bool isTerminated() const override { return app_.terminated; }

    // The options are ignored. As with the other actions here, false means the application has
    // already terminated.
    bool activate(unsigned) override {
        if (app_.terminated)
            return false;
        scene_.activate(app_);
        return true;
    }
    bool hide() override {
        if (app_.terminated)
            return false;
        scene_.hide(app_);
        return true;
    }
    bool unhide() override {
        if (app_.terminated)
            return false;
        scene_.unhide(app_);
        return true;
    }
    bool terminate() override {
        if (app_.terminated)
            return false;
        // True says only that the request reached the scene, not that the application has ended.
        scene_.requestTerminate(app_);
        return true;
    }

private:
    Scene& scene_;
    SimApp& app_;
};

} // namespace

// Each call makes a new object, so two handles to one application differ as pointers; compare
// process identifiers instead. The handle refers to the scene's SimApp and must not outlive it.
RunningApplicationRef SimWorkspace::handle(SimApp& app) {
    return std::make_shared<SimRunningApplication>(scene_, app);
}

RunningApplicationRef SimWorkspace::frontmostApplication() {
    SimApp* front = scene_.frontmost();
    return front != nullptr ? handle(*front) : nullptr;
}

std::vector<RunningApplicationRef> SimWorkspace::runningApplications() {
    std::vector<RunningApplicationRef> result;
    // Terminated applications can still be in the scene's list, hence the filter here and in the
    // lookups below.
    for (const auto& app : scene_.apps()) {
        if (!app->terminated)
            result.push_back(handle(*app));
    }
    return result;
}

std::vector<RunningApplicationRef> SimWorkspace::runningApplications(const QString& bundleIdentifier) {
    std::vector<RunningApplicationRef> result;
    for (const auto& app : scene_.apps()) {
        if (!app->terminated && app->setup.bundleIdentifier == bundleIdentifier)
            result.push_back(handle(*app));
    }
    return result;
}

RunningApplicationRef SimWorkspace::runningApplication(Pid pid) {
    SimApp* app = scene_.app(pid);
    return app != nullptr && !app->terminated ? handle(*app) : nullptr;
}

bool SimWorkspace::openURL(const QUrl& url) {
    // An invalid URL is refused and leaves no trace in the journal.
    if (!url.isValid())
        return false;
    journal_.openedURLs.push_back(url);
    return true;
}

std::optional<QUrl> SimWorkspace::urlForApplication(const QString& bundleIdentifier) {
    for (const auto& app : scene_.apps()) {
        // An application without a path is passed over, so a later one with the same identifier
        // can still answer.
        if (app->setup.bundleIdentifier == bundleIdentifier && !app->path.isEmpty())
            return QUrl::fromLocalFile(app->path);
    }
    return std::nullopt;
}

bool SimCurrentApplication::setActivationPolicy(ActivationPolicy policy) {
    journal_.ownPolicy = policy;
    return true;
}

Point SimScreens::mouseLocation() const {
    // Flips y from the scene's top-left origin to a bottom-left one: on a primary screen 900 high,
    // a pointer at y 100 is reported at 800.
    return {scene_.pointer.x, scene_.primaryHeight() - scene_.pointer.y};
}

bool SimScreenCapture::requestScreenCaptureAccess() {
    // Counts the request and reports the present permission; asking does not grant it.
    ++journal_.screenCaptureRequests;
    return scene_.screenRecording;
}

// The window to relate to is ignored, and the result always holds a list, possibly an empty one.
// Entries keep the scene's front-to-back order, so the first match at a point is the topmost
// window.
std::optional<std::vector<WindowInfo>> SimWindowList::copyWindowInfo(std::uint32_t options, std::uint32_t) {
    const bool onScreenOnly = (options & WindowListOption::onScreenOnly) != 0;
    std::vector<WindowInfo> result;
    for (const SimWindow* window : scene_.windowsFrontToBack()) {
        if (onScreenOnly && !scene_.isVisible(*window))
            continue;
        result.push_back(
            {window->uid, window->app->setup.pid, window->setup.layer, window->setup.alpha, window->frame});
    }
    return result;
}

} // namespace sim
