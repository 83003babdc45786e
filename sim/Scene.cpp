/*
 * Holds the applications, windows, Dock items and screens of a simulated macOS desktop and applies
 * the window-server rules to them. An application must be added before its windows; lookups then
 * go by pid, window id or the uid packed into an element identity. Visibility order, hit testing,
 * the focus fallback and the choice of a new frontmost application are worked out from `stack_`,
 * which lists open windows back to front. Closing and quitting mark windows and applications and
 * take windows out of `stack_` without freeing anything, so uids and raw pointers to them stay
 * valid as long as the scene.
 */
#include "sim/Scene.h"

#include <algorithm>

namespace sim {

// The pid keeps only its low 24 bits, so it cannot spill into the part byte. Window 2 of pid 500
// becomes 0x030001F400000002: part 3, pid 0x1F4, uid 2.
std::uint64_t makeIdentity(Part part, Pid pid, std::uint32_t uid) {
    return (std::uint64_t{static_cast<std::uint8_t>(part)} << 56) |
           (std::uint64_t{static_cast<std::uint32_t>(pid) & 0xFFFFFFu} << 32) | uid;
}

Part partOf(std::uint64_t identity) {
    return static_cast<Part>(identity >> 56);
}
Pid pidOf(std::uint64_t identity) {
    return static_cast<Pid>((identity >> 32) & 0xFFFFFFu);
}
std::uint32_t uidOf(std::uint64_t identity) {
    return static_cast<std::uint32_t>(identity & 0xFFFFFFFFu);
}

// The Dock is registered like any other application so that its items have an owning process. Its
// pid is therefore taken before a caller can add anything.
Scene::Scene() {
    AppSetup dock;
    dock.pid = Desktop::dockPid;
    dock.bundleIdentifier = QStringLiteral("com.apple.dock");
    dock.name = QStringLiteral("Dock");
    dock.path = QStringLiteral("/System/Library/CoreServices/Dock.app");
    dock.policy = ActivationPolicy::prohibited;
    addApp(dock);
}

void Scene::addScreen(Screen screen) {
    // A zero id is replaced by the screen's one-based position. The first screen added is the
    // primary one, whose height anchors the coordinate flip.
    if (screen.displayID == 0)
        screen.displayID = static_cast<std::uint32_t>(screens_.size() + 1);
    screens_.push_back(screen);
}

bool Scene::addApp(const AppSetup& setup) {
    // Terminated applications stay in the map, so a pid cannot be added again after its
    // application quit.
    if (setup.pid <= 0 || appsByPid_.contains(setup.pid))
        return false;
    auto app = std::make_unique<SimApp>();
    app->setup = setup;
    app->path = setup.path.value_or(QStringLiteral("/Applications/") + setup.name.value_or(QString()) +
                                    QStringLiteral(".app"));
    app->hidden = setup.hidden;
    // The raw pointer must be taken before the move below empties `app`; the object itself stays
    // put when `apps_` grows.
    appsByPid_[setup.pid] = app.get();
    apps_.push_back(std::move(app));
    return true;
}

bool Scene::addWindow(const WindowSetup& setup) {
    SimApp* owner = app(setup.pid);
    if (owner == nullptr || setup.id.isEmpty() || windowsById_.contains(setup.id))
        return false;
    auto window = std::make_unique<SimWindow>();
    // Uids start at 1 and `windows_` never shrinks, so `uid - 1` remains the index of this window
    // and 0 matches none.
    window->uid = static_cast<std::uint32_t>(windows_.size() + 1);
    window->app = owner;
    window->setup = setup;
    window->frame = setup.frame;
    window->minimized = setup.minimized;
    window->fullScreen = setup.fullScreen;
    windowsById_[setup.id] = window.get();
    // The back of `stack_` is the front of the screen, so a new window starts above the others.
    stack_.push_back(window.get());
    windows_.push_back(std::move(window));
    return true;
}

// Growing the vector may move its items, so pointers from `dockItem` or a `Hit` must not be kept
// across this call.
void Scene::addDockItem(const DockItemSetup& setup) {
    dockItems_.push_back({static_cast<std::uint32_t>(dockItems_.size() + 1), setup});
}

SimApp* Scene::app(Pid pid) const {
    const auto found = appsByPid_.find(pid);
    return found == appsByPid_.end() ? nullptr : found->second;
}

SimWindow* Scene::window(const QString& id) const {
    const auto found = windowsById_.find(id);
    return found == windowsById_.end() ? nullptr : found->second;
}

SimWindow* Scene::window(std::uint32_t uid) const {
    return uid >= 1 && uid <= windows_.size() ? windows_[uid - 1].get() : nullptr;
}

const SimDockItem* Scene::dockItem(std::uint32_t uid) const {
    return uid >= 1 && uid <= dockItems_.size() ? &dockItems_[uid - 1] : nullptr;
}

bool Scene::isVisible(const SimWindow& window) const {
    return !window.closed && !window.minimized && !window.app->terminated && !window.app->hidden;
}

// Returns a copy, which callers may walk while `stack_` changes. Minimized windows and those of a
// hidden application are included.
std::vector<SimWindow*> Scene::windowsOf(const SimApp& app) const {
    std::vector<SimWindow*> result;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if ((*it)->app == &app)
            result.push_back(*it);
    }
    return result;
}

std::vector<SimWindow*> Scene::windowsFrontToBack() const {
    return {stack_.rbegin(), stack_.rend()};
}

// Prefers the recorded focus and otherwise falls back to the application's front-most unminimized
// window. The fallback needs no `closed` test because closed windows have left `stack_`.
SimWindow* Scene::focusedWindow(const SimApp& app) const {
    if (app.focused != nullptr && !app.focused->closed && !app.focused->minimized)
        return app.focused;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if ((*it)->app == &app && !(*it)->minimized)
            return *it;
    }
    return nullptr;
}

SimApp* Scene::frontmost() const {
    return front_ != nullptr && !front_->terminated ? front_ : nullptr;
}

Hit Scene::hitTest(Point p, const SimApp* only) const {
    Hit hit;
    // The Dock floats above every window.
    if (only == nullptr || only->setup.pid == Desktop::dockPid) {
        for (const SimDockItem& item : dockItems_) {
            if (item.setup.frame.contains(p)) {
                hit.region = Hit::Region::dockItem;
                hit.part = Part::dockItem;
                hit.dockItem = &item;
                return hit;
            }
        }
    }
    // The first visible window from the front that contains the point decides the result, so
    // windows below it are not considered. With `only`, other applications' windows are skipped
    // and a covered window can answer.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        SimWindow* window = *it;
        if ((only != nullptr && window->app != only) || !isVisible(*window) || !window->frame.contains(p))
            continue;
        hit.window = window;
        const Rect& f = window->frame;
        const double lx = p.x - f.minX();
        const double ly = p.y - f.minY();
        // Buttons lie inside the title bar, so they are tested before it. In a window at (100,
        // 50), the point (130, 60) has lx 30 and ly 10, which falls in the second button.
        for (int i = 0; i < 3; ++i) {
            if (Rect(buttonLefts[i], buttonTop, buttonSize, buttonSize).contains({lx, ly})) {
                hit.region = Hit::Region::button;
                hit.part = i == 0 ? Part::closeButton : i == 1 ? Part::minimizeButton : Part::greenButton;
                return hit;
            }
        }
        hit.part = Part::window;
        // Edges combine as bits, so a corner reports two: lx 2 and ly 2 give left | top = 5.
        if (lx < resizeBand)
            hit.edges |= Edge::left;
        if (lx >= f.width - resizeBand)
            hit.edges |= Edge::right;
        if (ly < resizeBand)
            hit.edges |= Edge::top;
        if (ly >= f.height - resizeBand)
            hit.edges |= Edge::bottom;
        if (hit.edges != 0) {
            hit.region = Hit::Region::resizeBand;
        } else if (ly < titleBarHeight) {
            hit.region = Hit::Region::titleBar;
        } else {
            hit.region = Hit::Region::content;
            hit.part = Part::content;
        }
        return hit;
    }
    return hit;
}

std::optional<QString> Scene::pathOf(const SimDockItem& item) const {
    if (item.setup.path)
        return item.setup.path;
    if (item.setup.app) {
        if (const SimApp* owner = app(*item.setup.app))
            return owner->path;
    }
    return std::nullopt;
}

// A declared pid settles the answer by itself; once that application has terminated, the path is
// not tried. Items with only a path match the first running application at that path.
SimApp* Scene::applicationOf(const SimDockItem& item) const {
    if (item.setup.app) {
        SimApp* owner = app(*item.setup.app);
        return owner != nullptr && !owner->terminated ? owner : nullptr;
    }
    if (!item.setup.path)
        return nullptr;
    for (const auto& candidate : apps_) {
        if (!candidate->terminated && candidate->path == *item.setup.path)
            return candidate.get();
    }
    return nullptr;
}

// Changes the frontmost application alone: window order and the hidden flag stay as they are,
// unlike in `activate`.
bool Scene::setFront(Pid pid) {
    SimApp* target = app(pid);
    if (target == nullptr || target->terminated)
        return false;
    front_ = target;
    return true;
}

// Windows of other applications move to the start of `stack_`, leaving the target's at the front
// end. Activating A turns A1, B1, A2, B2 into B1, B2, A1, A2.
void Scene::activate(SimApp& target) {
    if (target.terminated)
        return;
    target.hidden = false;
    front_ = &target;
    // Activation brings the application's windows to the front, keeping their own order.
    std::stable_partition(stack_.begin(), stack_.end(),
                          [&](const SimWindow* w) { return w->app != &target; });
}

void Scene::hide(SimApp& target) {
    if (target.terminated || target.hidden)
        return;
    // Must be set before `refreshFrontmost`, which would otherwise still find this application's
    // windows visible and choose it again.
    target.hidden = true;
    if (front_ == &target)
        refreshFrontmost();
}

void Scene::unhide(SimApp& target) {
    target.hidden = false;
}

void Scene::requestTerminate(SimApp& target) {
    if (target.terminated)
        return;
    // The request is recorded even when the application ignores it and keeps running.
    target.quitRequested = true;
    if (!target.setup.ignoresQuit)
        quit(target);
}

void Scene::quit(SimApp& target) {
    if (target.terminated)
        return;
    target.terminated = true;
    target.focused = nullptr;
    // `windowsOf` reads `stack_`, so the windows have to be marked closed before they are erased
    // from it.
    for (SimWindow* w : windowsOf(target))
        w->closed = true;
    std::erase_if(stack_, [&](const SimWindow* w) { return w->app == &target; });
    if (front_ == &target)
        refreshFrontmost();
}

// Changes stacking only; focus and the frontmost application are left to the caller. The guard
// keeps a closed window from re-entering `stack_`.
void Scene::raise(SimWindow& window) {
    if (window.closed)
        return;
    std::erase(stack_, &window);
    stack_.push_back(&window);
}

void Scene::focus(SimWindow& window) {
    if (!window.closed)
        window.app->focused = &window;
}

// A minimized window keeps its place in `stack_`, and restoring it also raises and focuses it.
// Asking for the current state does nothing.
void Scene::minimize(SimWindow& window, bool minimized) {
    if (window.closed || window.minimized == minimized)
        return;
    window.minimized = minimized;
    if (minimized) {
        dropFocus(window);
    } else {
        raise(window);
        focus(window);
    }
}

void Scene::close(SimWindow& window) {
    if (window.closed)
        return;
    SimApp& owner = *window.app;
    // Counted while the window is still in `stack_`; minimized siblings count too. With
    // `hidesOnLastClose` the application hides and the window stays open.
    const bool last = windowsOf(owner).size() == 1;
    if (last && owner.setup.hidesOnLastClose) {
        hide(owner);
        return;
    }
    window.closed = true;
    dropFocus(window);
    std::erase(stack_, &window);
    if (last && owner.setup.quitsOnLastClose)
        quit(owner);
}

void Scene::setFullScreen(SimWindow& window, bool fullScreen) {
    if (window.closed || window.fullScreen == fullScreen)
        return;
    // The old frame is saved before the screen's replaces it. A window declared full screen has no
    // saved frame and keeps its current one on leaving.
    if (fullScreen) {
        window.frameBeforeFullScreen = window.frame;
        if (auto screen = screenOf(window.frame))
            window.frame = toAccessibility(screen->frame);
    } else if (window.frameBeforeFullScreen) {
        window.frame = *window.frameBeforeFullScreen;
        window.frameBeforeFullScreen.reset();
    }
    window.fullScreen = fullScreen;
}

double Scene::primaryHeight() const {
    return screens_.empty() ? 0 : screens_.front().frame.height;
}

// The lower edge in one space becomes the upper edge in the other, hence `maxY`. With a primary
// height of 900, y 100 and height 200 give 900 - 300 = 600, and flipping again gives 100.
Rect Scene::toAccessibility(const Rect& r) const {
    return {r.minX(), primaryHeight() - r.maxY(), r.width, r.height};
}

// The flip is its own inverse.
Rect Scene::toScreenSpace(const Rect& r) const {
    return toAccessibility(r);
}

std::optional<Screen> Scene::screenOf(const Rect& axFrame) const {
    if (screens_.empty())
        return std::nullopt;
    const Rect frame = toScreenSpace(axFrame);
    const Screen* best = &screens_.front();
    double bestArea = 0;
    for (const Screen& screen : screens_) {
        const Rect common = screen.frame.intersection(frame);
        const double area = common.width * common.height;
        // The strict comparison lets the earlier screen win a tie and leaves the primary one when
        // nothing overlaps.
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    return *best;
}

// Follows the focused window of the frontmost application, and falls back to the primary screen
// when either is lacking.
std::optional<Screen> Scene::mainScreen() const {
    if (screens_.empty())
        return std::nullopt;
    if (const SimApp* front = frontmost()) {
        if (const SimWindow* window = focusedWindow(*front))
            return screenOf(window->frame);
    }
    return screens_.front();
}

void Scene::refreshFrontmost() {
    // Cleared first, so that no application is frontmost when no visible window remains.
    front_ = nullptr;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if (isVisible(**it)) {
            front_ = (*it)->app;
            return;
        }
    }
}

void Scene::dropFocus(SimWindow& window) {
    if (window.app->focused == &window)
        window.app->focused = nullptr;
}

} // namespace sim
