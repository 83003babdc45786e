// velmora-x11-client: a small X client for the X11 tests. It opens the windows its arguments name,
// each "kind[:WIDTHxHEIGHT[+X+Y]]", with kinds normal, dialog, utility, increments, transient,
// maximized, csd, dock and desktop; prints "window <id>" for each and "ready" once all are mapped;
// then prints "key <keycode> <state>" for every key press it receives and "closed <id>" when the
// window manager asks a window to close (it closes it, and exits after the last one).
// Options, before the windows: "--stay" keeps it running without windows, as many applications do,
// until a SIGTERM, on which it prints "terminated" and exits; "--reopen=MS" opens a new normal
// window MS milliseconds after one was closed, as an application that comes back does.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

xcb_connection_t* c = nullptr;
xcb_window_t root = 0;

xcb_atom_t atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : 0;
    std::free(reply);
    return value;
}

void set(xcb_window_t w, const char* name, xcb_atom_t type, std::vector<std::uint32_t> values) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(name), type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

void setText(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const std::string& text) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8,
                        static_cast<std::uint32_t>(text.size()), text.data());
}

struct Request {
    std::string kind = "normal";
    int width = 400, height = 300, x = 100, y = 100;
};

Request parse(const std::string& arg) {
    Request wanted;
    const auto colon = arg.find(':');
    wanted.kind = arg.substr(0, colon);
    if (colon != std::string::npos)
        std::sscanf(arg.c_str() + colon + 1, "%dx%d+%d+%d", &wanted.width, &wanted.height, &wanted.x,
                    &wanted.y);
    return wanted;
}

xcb_atom_t protocols = 0;
xcb_atom_t deleteWindow = 0;
const xcb_screen_t* screen = nullptr;
xcb_window_t first = 0;
volatile std::sig_atomic_t terminated = 0;

void onTerminate(int) {
    terminated = 1;
}

xcb_window_t openWindow(const Request& wanted, int index) {
    const xcb_window_t w = xcb_generate_id(c);
    const std::uint32_t values[] = {screen->white_pixel,
                                    XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, root, static_cast<std::int16_t>(wanted.x),
                      static_cast<std::int16_t>(wanted.y), static_cast<std::uint16_t>(wanted.width),
                      static_cast<std::uint16_t>(wanted.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const std::string title = "velmora-client " + wanted.kind + " " + std::to_string(index);
    setText(w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), title);
    setText(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, title);
    const char wmClass[] = "velmora-client\0VelmoraClient";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass,
                        wmClass);
    set(w, "_NET_WM_PID", XCB_ATOM_CARDINAL, {static_cast<std::uint32_t>(getpid())});
    set(w, "WM_PROTOCOLS", XCB_ATOM_ATOM, {deleteWindow});
    // WM_NORMAL_HINTS: the position the test asked for, and the kind's own size hints.
    std::vector<std::uint32_t> hints(18, 0);
    hints[0] = 1 | 4; // USPosition, PPosition
    hints[1] = static_cast<std::uint32_t>(wanted.x);
    hints[2] = static_cast<std::uint32_t>(wanted.y);
    if (wanted.kind == "increments") {
        hints[0] |= 16 | 64 | 256;     // PMinSize, PResizeInc, PBaseSize
        hints[5] = 24, hints[6] = 26;  // minimum
        hints[9] = 10, hints[10] = 20; // increments
        hints[15] = 4, hints[16] = 6;  // base
    }
    set(w, "WM_NORMAL_HINTS", atom("WM_SIZE_HINTS"), hints);
    const auto type = [&](const char* name) { set(w, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {atom(name)}); };
    if (wanted.kind == "dialog")
        type("_NET_WM_WINDOW_TYPE_DIALOG");
    else if (wanted.kind == "utility")
        type("_NET_WM_WINDOW_TYPE_UTILITY");
    else if (wanted.kind == "dock") {
        type("_NET_WM_WINDOW_TYPE_DOCK");
        set(w, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL,
            {0, 0, static_cast<std::uint32_t>(wanted.height), 0, 0, 0, 0, 0,
             static_cast<std::uint32_t>(wanted.x), static_cast<std::uint32_t>(wanted.x + wanted.width - 1), 0,
             0});
        set(w, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, {0, 0, static_cast<std::uint32_t>(wanted.height), 0});
    } else if (wanted.kind == "desktop")
        type("_NET_WM_WINDOW_TYPE_DESKTOP");
    else if (wanted.kind == "transient" && first != 0)
        set(w, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW, {first});
    else if (wanted.kind == "maximized")
        set(w, "_NET_WM_STATE", XCB_ATOM_ATOM,
            {atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ")});
    else if (wanted.kind == "csd") {
        // No decorations from the manager (Motif hints), and a 10-pixel shadow drawn by the client.
        set(w, "_MOTIF_WM_HINTS", atom("_MOTIF_WM_HINTS"), {2, 0, 0, 0, 0});
        set(w, "_GTK_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {10, 10, 10, 10});
    }
    if (first == 0)
        first = w;
    xcb_map_window(c, w);
    std::printf("window %u\n", w);
    return w;
}

} // namespace

int main(int argc, char** argv) {
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0)
        return 2;
    screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    root = screen->root;
    protocols = atom("WM_PROTOCOLS");
    deleteWindow = atom("WM_DELETE_WINDOW");
    bool stay = false;
    int reopenAfter = -1; // milliseconds; none below 0
    std::set<xcb_window_t> open;
    std::set<xcb_window_t> unmapped;
    int index = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stay") {
            stay = true;
            continue;
        }
        if (arg.rfind("--reopen=", 0) == 0) {
            reopenAfter = std::atoi(arg.c_str() + 9);
            continue;
        }
        const xcb_window_t w = openWindow(parse(arg), ++index);
        open.insert(w);
        unmapped.insert(w);
    }
    if (stay) {
        struct sigaction action {};
        action.sa_handler = onTerminate;
        sigaction(SIGTERM, &action, nullptr);
    }
    xcb_flush(c);
    std::fflush(stdout);
    int reopenIn = -1; // milliseconds until a closed window comes back; none below 0
    while (!terminated) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            if (xcb_connection_has_error(c) != 0)
                break;
            // Nothing to read: wait for the server, the window that comes back, or a signal.
            pollfd watched{xcb_get_file_descriptor(c), POLLIN, 0};
            const auto before = std::chrono::steady_clock::now();
            ::poll(&watched, 1, reopenIn);
            if (reopenIn >= 0) {
                const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - before);
                reopenIn = std::max(0, reopenIn - static_cast<int>(spent.count()));
                if (reopenIn == 0) {
                    reopenIn = -1;
                    open.insert(openWindow(Request{}, ++index));
                    xcb_flush(c);
                    std::fflush(stdout);
                }
            }
            continue;
        }
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            unmapped.erase(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
            if (unmapped.empty()) {
                std::printf("ready\n");
                unmapped.insert(0); // say it once
            }
            break;
        }
        case XCB_KEY_PRESS: {
            const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            std::printf("key %u %u\n", key->detail, key->state);
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == protocols && message->data.data32[0] == deleteWindow) {
                std::printf("closed %u\n", message->window);
                xcb_destroy_window(c, message->window);
                xcb_flush(c);
                open.erase(message->window);
                if (reopenAfter >= 0)
                    reopenIn = reopenAfter;
            }
            break;
        }
        default:
            break;
        }
        std::free(event);
        std::fflush(stdout);
        if (open.empty() && !stay && reopenIn < 0)
            break;
    }
    if (terminated) {
        std::printf("terminated\n");
        std::fflush(stdout);
    }
    xcb_disconnect(c);
    return 0;
}
