/*
 * Wraps one xcb connection: opening it, caching atoms, reading properties, sending messages to the
 * root window and handing events to subscribers. Requests that need an answer block in the method
 * that sent them. Events take a separate path: the socket notifier or the dispatcher's
 * aboutToBlock signal enters process, which empties the queue through deliver and then runs the
 * batch-end handlers. Both kinds of handler draw their ids from one counter, and dispatching_
 * keeps a nested call from starting a second loop.
 */
#include "platform/x11/X11Connection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstring>

std::unique_ptr<X11Connection> X11Connection::open(const QByteArray& display) {
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    // xcb_connect reports failure through the connection's error state and not by a null pointer,
    // and even a failed connection has to be released with xcb_disconnect.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::make_unique<X11Connection>(connection, true);
}

X11Connection::X11Connection(xcb_connection_t* connection, bool owned)
    : connection_(connection)
    , owned_(owned) {
    // A null or broken connection leaves root_ at 0 and creates no notifier. The null test comes
    // first because hasError hands the pointer straight to xcb.
    if (connection_ == nullptr || hasError())
        return;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    if (screens.rem > 0)
        root_ = screens.data->root;
    if (QCoreApplication::instance() == nullptr)
        return;
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11Connection::dispatchPending);
    // Replies waited for elsewhere may pull events into xcb's queue without the socket becoming
    // readable again; they are handed out before the event loop sleeps.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &X11Connection::drainQueued);
}

X11Connection::~X11Connection() {
    // The notifier watches the connection's file descriptor, so it goes before xcb_disconnect
    // closes that descriptor. Left to QObject's child cleanup, it would be deleted only after this
    // body.
    delete notifier_;
    if (owned_ && connection_ != nullptr)
        xcb_disconnect(connection_);
}

xcb_atom_t X11Connection::atom(const char* name) {
    const auto found = atoms_.find(name);
    if (found != atoms_.end())
        return found->second;
    intern({name});
    return atoms_[name];
}

void X11Connection::intern(const std::vector<const char*>& names) {
    // All requests are sent before the first reply is awaited, so ten unknown names cost one wait
    // and not ten. Names already in the cache send nothing.
    std::vector<std::pair<const char*, xcb_intern_atom_cookie_t>> cookies;
    for (const char* name : names) {
        if (atoms_.count(name) == 0)
            cookies.emplace_back(
                name, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    }
    for (const auto& [name, cookie] : cookies) {
        XReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
        // A failed request is cached as XCB_ATOM_NONE too, so the name is not asked for again, and
        // readProperty returns nothing for that atom.
        atoms_[name] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
}

XReply<xcb_get_property_reply_t> X11Connection::readProperty(xcb_window_t window, xcb_atom_t property,
                                                             xcb_atom_t type, std::uint32_t words,
                                                             std::uint8_t format) {
    if (property == XCB_ATOM_NONE || window == 0)
        return nullptr;
    XReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, words), nullptr));
    // An absent property comes back as a reply with format 0, which fails this test. A property of
    // another type but the same format passes with a zero-length value, so callers then see an
    // empty result.
    if (!reply || reply->format != format)
        return nullptr;
    return reply;
}

std::vector<std::uint32_t> X11Connection::cardinals(xcb_window_t window, xcb_atom_t property,
                                                    xcb_atom_t type) {
    // The limit counts 32-bit words: at most 65536 items are read, and a longer property is cut
    // off there.
    const auto reply = readProperty(window, property, type, 1 << 16, 32);
    if (!reply)
        return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: a 12-byte value gives 3 items.
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

QByteArray X11Connection::bytes(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    // 1 << 14 words of four bytes allow up to 65536 bytes.
    const auto reply = readProperty(window, property, type, 1 << 14, 8);
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            xcb_get_property_value_length(reply.get())};
}

std::optional<QString> X11Connection::text(xcb_window_t window, xcb_atom_t property) {
    // UTF-8 is tried first, since a STRING property can hold only Latin-1. An empty value counts
    // as absent in both steps.
    const QByteArray utf8 = bytes(window, property, atom("UTF8_STRING"));
    if (!utf8.isEmpty())
        return QString::fromUtf8(utf8);
    const QByteArray latin1 = bytes(window, property, XCB_ATOM_STRING);
    if (!latin1.isEmpty())
        return QString::fromLatin1(latin1);
    return std::nullopt;
}

void X11Connection::sendRootMessage(xcb_window_t window, xcb_atom_t type,
                                    const std::array<std::uint32_t, 5>& data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::memcpy(message.data.data32, data.data(), sizeof(message.data.data32));
    // The event goes to clients that selected either substructure mask on the root, which is how
    // the window manager gets it. Nothing is flushed here: the message may sit in xcb's buffer
    // until flush or a call that waits for a reply.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

std::optional<X11Connection::Extension> X11Connection::extension(xcb_extension_t* id) {
    const xcb_query_extension_reply_t* reply = xcb_get_extension_data(connection_, id);
    if (reply == nullptr || reply->present == 0)
        return std::nullopt;
    return Extension{reply->major_opcode};
}

int X11Connection::subscribe(EventHandler handler) {
    handlers_.emplace(nextId_, std::move(handler));
    return nextId_++;
}

int X11Connection::subscribeBatchEnd(std::function<void()> handler) {
    batchEnds_.emplace(nextId_, std::move(handler));
    return nextId_++;
}

void X11Connection::unsubscribe(int id) {
    // An id lives in just one of the two maps, because both take theirs from nextId_, so erasing
    // it from both cannot hit a stranger.
    handlers_.erase(id);
    batchEnds_.erase(id);
}

void X11Connection::deliver(xcb_generic_event_t* event) {
    XReply<xcb_generic_event_t> owned(event);
    // A handler may unsubscribe itself or others; walk a copy of the ids.
    std::vector<int> ids;
    ids.reserve(handlers_.size());
    for (const auto& entry : handlers_)
        ids.push_back(entry.first);
    for (int id : ids) {
        // Each id is looked up again, so a handler removed by an earlier one is skipped. A handler
        // added during delivery first sees the next event.
        const auto handler = handlers_.find(id);
        if (handler != handlers_.end())
            handler->second(*event);
    }
}

void X11Connection::dispatchPending() {
    process(true);
}

void X11Connection::drainQueued() {
    // Cheap when nothing is queued: no system call.
    process(false);
}

void X11Connection::process(bool readSocket) {
    // A handler that leads back here returns at once, and the outer loop picks up whatever is
    // still queued.
    if (dispatching_ || connection_ == nullptr)
        return;
    dispatching_ = true;
    bool any = false;
    // xcb_poll_for_event also reads the socket, while xcb_poll_for_queued_event looks only at
    // events already read.
    while (xcb_generic_event_t* event =
               readSocket ? xcb_poll_for_event(connection_) : xcb_poll_for_queued_event(connection_)) {
        deliver(event);
        any = true;
    }
    // Batch-end handlers run only after at least one event, and once however many there were.
    if (any) {
        std::vector<int> ids;
        for (const auto& entry : batchEnds_)
            ids.push_back(entry.first);
        for (int id : ids) {
            const auto handler = batchEnds_.find(id);
            if (handler != batchEnds_.end())
                handler->second();
        }
    }
    dispatching_ = false;
}
