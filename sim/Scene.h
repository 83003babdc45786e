#pragma once

#include "sim/Desktop.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The state of the simulated desktop and the window-server rules every service shares.
namespace sim {

struct SimWindow;

struct SimApp {
    AppSetup setup;
    QString path;
    bool hidden = false;
    bool terminated = false;
    bool quitRequested = false;
    // The window `setFocus` or a click made focused, while it stays open and unminimized.
    SimWindow* focused = nullptr;
};

struct SimWindow {
    std::uint32_t uid = 0;
    SimApp* app = nullptr;
    WindowSetup setup; // the scene's declaration; `frame`, `minimized` and `fullScreen` below are live
    Rect frame;
    bool minimized = false;
    bool fullScreen = false;
    bool closed = false;
    std::optional<Rect> frameBeforeFullScreen;
    std::optional<Rect> frameBeforeTiling;
};

struct SimDockItem {
    std::uint32_t uid = 0;
    DockItemSetup setup;
};

// Which part of the scene an accessibility element stands for.
enum class Part : std::uint8_t {
    none,
    systemWide,
    application,
    window, // the window itself; its title bar and resize band answer as this element too
    closeButton,
    minimizeButton,
    greenButton,
    content,
    dockItem,
};

// Element identities: part in the top byte, the process in the next three, the object's uid below.
std::uint64_t makeIdentity(Part part, Pid pid, std::uint32_t uid);
Part partOf(std::uint64_t identity);
Pid pidOf(std::uint64_t identity);
std::uint32_t uidOf(std::uint64_t identity);

// Edges of a window's resize band.
namespace Edge {
inline constexpr unsigned left = 1, right = 2, top = 4, bottom = 8;
} // namespace Edge

// What lies under a point.
struct Hit {
    enum class Region { none, titleBar, resizeBand, button, content, dockItem };
    Region region = Region::none;
    Part part = Part::none;
    SimWindow* window = nullptr;
    const SimDockItem* dockItem = nullptr;
    unsigned edges = 0;
};

// Window anatomy, in points from the window's top-left corner.
inline constexpr double titleBarHeight = 28;
inline constexpr double resizeBand = 4;
inline constexpr double buttonSize = 12;
inline constexpr double buttonTop = 8;
inline constexpr double buttonLefts[3] = {8, 28, 48};
// The smallest size an edge drag leaves a window.
inline constexpr Size minimumWindowSize{64, titleBarHeight};

class Scene {
public:
    Scene();

    // Scene building.
    void addScreen(Screen screen);
    bool addApp(const AppSetup& setup);
    bool addWindow(const WindowSetup& setup);
    void addDockItem(const DockItemSetup& setup);

    // Lookups; nothing for unknown ids.
    SimApp* app(Pid pid) const;
    SimWindow* window(const QString& id) const;
    SimWindow* window(std::uint32_t uid) const;
    const SimDockItem* dockItem(std::uint32_t uid) const;
    const std::vector<std::unique_ptr<SimApp>>& apps() const { return apps_; }
    const std::vector<SimDockItem>& dockItems() const { return dockItems_; }
    const std::vector<Screen>& screens() const { return screens_; }

    bool isRunning(const SimApp& app) const { return !app.terminated; }
    // On screen: open, not minimized, application running and not hidden.
    bool isVisible(const SimWindow& window) const;
    // The application's open windows as it reports them ("AXWindows"): front-most first.
    std::vector<SimWindow*> windowsOf(const SimApp& app) const;
    // Open windows, front-most first.
    std::vector<SimWindow*> windowsFrontToBack() const;
    SimWindow* focusedWindow(const SimApp& app) const;
    SimApp* frontmost() const;

    // The element under a point (accessibility space); with `only`, that application's windows only.
    Hit hitTest(Point p, const SimApp* only = nullptr) const;
    // The application a dock item stands for, when it is running.
    SimApp* applicationOf(const SimDockItem& item) const;
    // The file path an item's URL names, if any.
    std::optional<QString> pathOf(const SimDockItem& item) const;

    // Window-server actions.
    bool setFront(Pid pid);
    void activate(SimApp& app);
    void hide(SimApp& app);
    void unhide(SimApp& app);
    void requestTerminate(SimApp& app);
    void quit(SimApp& app);
    void raise(SimWindow& window);
    void focus(SimWindow& window);
    void minimize(SimWindow& window, bool minimized);
    void close(SimWindow& window);
    void setFullScreen(SimWindow& window, bool fullScreen);

    // Geometry between the two spaces (primary screen height H0: y' = H0 − y).
    double primaryHeight() const;
    Rect toAccessibility(const Rect& screenRect) const;
    Rect toScreenSpace(const Rect& axRect) const;
    // The screen showing most of a frame (accessibility space), else the primary one.
    std::optional<Screen> screenOf(const Rect& axFrame) const;
    std::optional<Screen> mainScreen() const;

    bool trusted = true;
    bool screenRecording = true;
    bool systemTiling = true;
    // The pointer, accessibility space, and the modifier keys held on the keyboard.
    Point pointer;
    std::uint64_t heldModifiers = 0;

private:
    // After the frontmost application hid or quit: the owner of the front-most visible window.
    void refreshFrontmost();
    void dropFocus(SimWindow& window);

    std::vector<Screen> screens_;
    std::vector<std::unique_ptr<SimApp>> apps_;
    std::unordered_map<Pid, SimApp*> appsByPid_;
    std::vector<std::unique_ptr<SimWindow>> windows_; // by uid − 1
    std::unordered_map<QString, SimWindow*> windowsById_;
    // Open windows, back to front.
    std::vector<SimWindow*> stack_;
    std::vector<SimDockItem> dockItems_;
    SimApp* front_ = nullptr;
};

} // namespace sim
