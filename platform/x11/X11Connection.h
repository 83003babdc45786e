#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;

struct XcbFree {
    void operator()(void* reply) const { std::free(reply); }
};
// A reply or error xcb allocated for the caller.
template <class T> using XReply = std::unique_ptr<T, XcbFree>;

// One connection to an X server, of the application's own (not Qt's, so grabs and event selections
// never interfere with the toolkit). Events are read on the main thread through a socket notifier
// and handed to the subscribers; replies are waited for where they are asked. Tests pass a
// connection to their own server. Main thread only.
class X11Connection : public QObject {
    Q_OBJECT
public:
    // Connects to `display` (DISPLAY when empty); nothing when no server answers.
    static std::unique_ptr<X11Connection> open(const QByteArray& display = {});
    // Uses `connection`; disconnects it at the end when `owned`. Events are read through a socket
    // notifier only when a Qt event loop runs; tests may call `dispatchPending` instead.
    explicit X11Connection(xcb_connection_t* connection, bool owned = false);
    ~X11Connection() override;
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* raw() const { return connection_; }
    xcb_window_t root() const { return root_; }
    bool hasError() const { return xcb_connection_has_error(connection_) != 0; }

    // The atom of a name, interned once per run; XCB_ATOM_NONE when the server refuses.
    xcb_atom_t atom(const char* name);
    // Interns many names with one round trip.
    void intern(std::initializer_list<const char*> names) { intern(std::vector<const char*>(names)); }
    void intern(const std::vector<const char*>& names);

    // The 32-bit items of a property (WINDOW, CARDINAL and ATOM lists alike); empty when absent.
    std::vector<std::uint32_t> cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
    // A text property (UTF8_STRING or STRING); nothing when absent.
    std::optional<QString> text(xcb_window_t window, xcb_atom_t property);
    // The raw bytes of a STRING property (WM_CLASS holds two strings).
    QByteArray bytes(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

    // A client message to the root window, as pagers send them to the window manager.
    void sendRootMessage(xcb_window_t window, xcb_atom_t type, const std::array<std::uint32_t, 5>& data);
    void flush() { xcb_flush(connection_); }

    // The major opcode of an extension, when the server has it.
    struct Extension {
        std::uint8_t majorOpcode = 0;
    };
    std::optional<Extension> extension(xcb_extension_t* id);

    using EventHandler = std::function<void(const xcb_generic_event_t& event)>;
    // Every event read from now on goes to `handler` until the returned id is removed.
    int subscribe(EventHandler handler);
    // Called once after each batch of events, so that handlers can coalesce (pointer motion).
    int subscribeBatchEnd(std::function<void()> handler);
    void unsubscribe(int id);

    // Reads every event that has arrived and hands each to the subscribers.
    void dispatchPending();

private:
    // A property of `format` bits per item, at most `words` 32-bit words; nothing when it is
    // missing or of another format.
    XReply<xcb_get_property_reply_t> readProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                                  std::uint32_t words, std::uint8_t format);
    void deliver(xcb_generic_event_t* event);
    void drainQueued();
    void process(bool readSocket);

    xcb_connection_t* connection_ = nullptr;
    bool owned_ = false;
    xcb_window_t root_ = 0;
    std::map<std::string, xcb_atom_t> atoms_;
    std::map<int, EventHandler> handlers_;
    std::map<int, std::function<void()>> batchEnds_;
    int nextId_ = 1;
    QSocketNotifier* notifier_ = nullptr;
    bool dispatching_ = false;
};
