// velmora-x11-drag: drives a title-bar drag through XTest on the X server of DISPLAY and measures
// the application under test from outside.
//   velmora-x11-drag PID WINDOW RATE SECONDS
// Presses on WINDOW's title bar, moves the pointer RATE times a second for SECONDS inside the
// screen (no edge reached, so nothing snaps), then goes to the left edge and releases. Prints the
// processor time PID used while the pointer moved (all its threads, from /proc/PID/task/*/schedstat)
// as a share of one core, and the time from the release until WINDOW's frame stands at the left
// half of the screen's work area, split at the application's move request as the window manager
// receives it (the module waits a fixed moment after the release before it writes).
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds(int pid) {
    double total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double ns = 0;
        stat >> ns;
        total += ns / 1e9;
    }
    closedir(dir);
    return total;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

std::vector<std::uint32_t> property(xcb_connection_t* c, xcb_window_t w, const char* name, xcb_atom_t type) {
    auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom(c, name), type, 0, 64), nullptr);
    std::vector<std::uint32_t> values;
    if (reply != nullptr && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

struct Frame {
    int x, y, width, height;
    bool operator==(const Frame&) const = default;
};

Frame frameOf(xcb_connection_t* c, xcb_window_t root, xcb_window_t w) {
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    auto* origin = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
    auto extents = property(c, w, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    extents.resize(4, 0);
    Frame frame{origin->dst_x - static_cast<int>(extents[0]), origin->dst_y - static_cast<int>(extents[2]),
                geometry->width + static_cast<int>(extents[0] + extents[1]),
                geometry->height + static_cast<int>(extents[2] + extents[3])};
    std::free(geometry);
    std::free(origin);
    return frame;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PID WINDOW RATE SECONDS\n", argv[0]);
        return 2;
    }
    const int pid = std::atoi(argv[1]);
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
    const double rate = std::atof(argv[3]);
    const double seconds = std::atof(argv[4]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0)
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto fake = [&](std::uint8_t type, std::uint8_t detail, int x = 0, int y = 0) {
        xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, root, static_cast<std::int16_t>(x),
                            static_cast<std::int16_t>(y), 0);
        xcb_flush(c);
    };
    const auto sync = [&] { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); };
    const Frame start = frameOf(c, root, window);
    const int grabX = start.x + 80, grabY = start.y + 8;
    fake(XCB_MOTION_NOTIFY, 0, grabX, grabY);
    sync();
    fake(XCB_BUTTON_PRESS, 1);
    sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const auto interval = std::chrono::duration<double>(1.0 / rate);
    const int motions = static_cast<int>(rate * seconds);
    const double cpuBefore = cpuSeconds(pid);
    const auto began = Clock::now();
    for (int i = 0; i < motions; ++i) {
        // A slow circle of 150 pixels around the grab point: the window moves, no edge is reached.
        const double angle = 2 * M_PI * i / (rate * 2);
        fake(XCB_MOTION_NOTIFY, 0, grabX + static_cast<int>(150 * std::sin(angle)),
             grabY + 150 - static_cast<int>(150 * std::cos(angle)));
        std::this_thread::sleep_until(began + interval * (i + 1));
    }
    sync();
    const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
    const double cpu = cpuSeconds(pid) - cpuBefore;
    std::printf("motion events: %d in %.2f s (%.0f/s)\n", motions, elapsed, motions / elapsed);
    std::printf("processor time while dragging: %.1f ms = %.2f %% of one core\n", cpu * 1000,
                100 * cpu / elapsed);

    // To the left edge, a moment for the preview, then release and wait for the frame to land.
    for (int x = grabX; x > 1; x -= 40) {
        fake(XCB_MOTION_NOTIFY, 0, x, 400);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    fake(XCB_MOTION_NOTIFY, 0, 1, 400);
    sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto workArea = property(c, root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    workArea.resize(4, 0);
    const Frame target{static_cast<int>(workArea[0]), static_cast<int>(workArea[1]),
                       static_cast<int>(std::ceil(workArea[2] / 2.0)), static_cast<int>(workArea[3])};
    // The move request goes to the root window for the window manager; listening to the root's
    // substructure shows it here too, when it is sent.
    const std::uint32_t substructure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &substructure);
    const xcb_atom_t moveResize = atom(c, "_NET_MOVERESIZE_WINDOW");
    sync();
    fake(XCB_BUTTON_RELEASE, 1);
    const auto released = Clock::now();
    std::optional<Clock::time_point> written;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    while (Clock::now() - released < std::chrono::seconds(3)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && !written) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (message->type == moveResize && message->window == window)
                    written = Clock::now();
            }
            std::free(event);
        }
        if (frameOf(c, root, window) == target) {
            const auto landed = Clock::now();
            std::printf("release to target: %.1f ms\n", ms(landed - released));
            if (written) {
                std::printf("  release to move request: %.1f ms (the module's fixed wait included)\n",
                            ms(*written - released));
                std::printf("  move request to target: %.1f ms\n", ms(landed - *written));
            }
            xcb_disconnect(c);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const Frame now = frameOf(c, root, window);
    std::printf("the window did not reach %d,%d %dx%d (it is at %d,%d %dx%d)\n", target.x, target.y,
                target.width, target.height, now.x, now.y, now.width, now.height);
    xcb_disconnect(c);
    return 1;
}
