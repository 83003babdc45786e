/*
 * Reverses the wheel of mice through a driver property and puts the old values back later.
 * setReversed and the device events lead to reverseNew, which takes a list from devices, notes the
 * old value in changed_, saves it to the journal and only then writes to the mouse. restoreAll
 * undoes the entries of changed_ on switching off or destruction, while recover undoes what an
 * earlier run left in the journal. changed_ is keyed by device id, but the journal knows mice by
 * name.
 */
#include "platform/x11/X11NaturalScrolling.h"

#include "platform/AtomicFile.h"
#include "platform/x11/X11XInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <xcb/xinput.h>

#include <algorithm>

namespace {

// The name is all that identifies the mouse here, so two mice of one model can give two entries
// with equal names.
struct Saved {
    QString name;
    bool original = false;
};

// The journal: the mice changed here, each with the value it had before.
std::vector<Saved> readJournal(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Saved> saved;
    // A file that is not the expected JSON gives an empty array here, and an entry without a
    // string name and a boolean value is passed over.
    for (const QJsonValue& item :
         QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("mice")).toArray()) {
        const QJsonObject mouse = item.toObject();
        const QJsonValue name = mouse.value(QStringLiteral("name"));
        const QJsonValue original = mouse.value(QStringLiteral("natural"));
        if (name.isString() && original.isBool())
            saved.push_back({name.toString(), original.toBool()});
    }
    return saved;
}

} // namespace

X11NaturalScrolling::X11NaturalScrolling(X11Connection& connection, QString journalPath, LogWriter log)
    : x_(connection)
    , journalPath_(std::move(journalPath))
    , log_(std::move(log)) {
    x_.intern({propertyName, touchpadPropertyName});
    property_ = x_.atom(propertyName);
    touchpadProperty_ = x_.atom(touchpadPropertyName);
    // Device properties and their events are XInput 2.0.
    if (const auto xinput = negotiateXInput(x_.raw()); xinput && xinput->major >= 2)
        xinputOpcode_ = xinput->majorOpcode;
    // In either case devices answers an empty list, so the other methods find no mouse to change.
    if (xinputOpcode_ == 0 || x_.hasError())
        return;
    // Devices come and go (hot-plug); a driver may also add the property after the device appeared.
    selectXInputEvents(x_.raw(), x_.root(), XCB_INPUT_DEVICE_ALL,
                       XCB_INPUT_XI_EVENT_MASK_HIERARCHY | XCB_INPUT_XI_EVENT_MASK_PROPERTY);
    x_.flush();
    subscription_ = x_.subscribe([this](const xcb_generic_event_t& event) { onEvent(event); });
    // Runs before setReversed can be called, so that a value left reversed is not mistaken for the
    // mouse's own.
    recover();
}

X11NaturalScrolling::~X11NaturalScrolling() {
    // Unsubscribed first, so that the property events caused by restoring cannot reach an object
    // being destroyed. On a broken connection nothing is restored and the journal stays on disk
    // for recover in the next run.
    if (subscription_ != 0)
        x_.unsubscribe(subscription_);
    if (!x_.hasError())
        restoreAll();
}

// For the folder /state and the id app the path is /state/app.wheel.json.
QString X11NaturalScrolling::defaultJournalPath(const QString& stateFolder, const QString& bundleID) {
    return stateFolder + QLatin1Char('/') + bundleID + QStringLiteral(".wheel.json");
}

void X11NaturalScrolling::log(const QString& message) const {
    if (log_)
        log_(message);
}

std::vector<X11NaturalScrolling::Device> X11NaturalScrolling::devices() {
    std::vector<Device> result;
    if (xinputOpcode_ == 0 || x_.hasError())
        return result;
    xcb_connection_t* c = x_.raw();
    XReply<xcb_input_xi_query_device_reply_t> reply(
        xcb_input_xi_query_device_reply(c, xcb_input_xi_query_device(c, XCB_INPUT_DEVICE_ALL), nullptr));
    if (!reply)
        return result;
    // cookies[i] belongs to result[i], so both must grow together in the loop below. The requests
    // go out for the whole list first and the replies are collected afterwards, instead of waiting
    // for each device in turn.
    std::vector<xcb_input_xi_list_properties_cookie_t> cookies;
    for (auto it = xcb_input_xi_query_device_infos_iterator(reply.get()); it.rem > 0;
         xcb_input_xi_device_info_next(&it)) {
        const xcb_input_xi_device_info_t* info = it.data;
        // Mice are slave pointers, attached or floating; the master pointers only mirror them.
        if (info->type != XCB_INPUT_DEVICE_TYPE_SLAVE_POINTER &&
            info->type != XCB_INPUT_DEVICE_TYPE_FLOATING_SLAVE)
            continue;
        result.push_back({info->deviceid,
                          QString::fromUtf8(xcb_input_xi_device_info_name(info),
                                            xcb_input_xi_device_info_name_length(info)),
                          false, std::nullopt});
        cookies.push_back(xcb_input_xi_list_properties(c, info->deviceid));
    }
    for (std::size_t i = 0; i < result.size(); ++i) {
        XReply<xcb_input_xi_list_properties_reply_t> list(
            xcb_input_xi_list_properties_reply(c, cookies[i], nullptr));
        // Such a device keeps natural empty, which makes reverseNew pass it over.
        if (!list)
            continue;
        const xcb_atom_t* atoms = xcb_input_xi_list_properties_properties(list.get());
        const int count = xcb_input_xi_list_properties_properties_length(list.get());
        // XCB_ATOM_NONE means there is no atom to look for, so it counts as absent.
        const auto has = [&](xcb_atom_t atom) {
            return atom != XCB_ATOM_NONE && std::find(atoms, atoms + count, atom) != atoms + count;
        };
        result[i].touchpad = has(touchpadProperty_);
        if (has(property_))
            result[i].natural = read(result[i].id);
    }
    return result;
}

std::optional<bool> X11NaturalScrolling::read(std::uint16_t device) {
    xcb_connection_t* c = x_.raw();
    // Offset 0 and length 1 are in four-byte units, enough for the single byte needed. The 0
    // before property_ tells the server not to delete the property after reading.
    XReply<xcb_input_xi_get_property_reply_t> reply(xcb_input_xi_get_property_reply(
        c, xcb_input_xi_get_property(c, device, 0, property_, XCB_ATOM_ANY, 0, 1), nullptr));
    // The driver's property is one 8-bit boolean.
    if (!reply || reply->format != 8 || reply->num_items < 1)
        return std::nullopt;
    return *static_cast<const std::uint8_t*>(xcb_input_xi_get_property_items(reply.get())) != 0;
}

// Waits for the server's verdict, so a refusal, such as for a device that has just gone, comes
// back as false.
bool X11NaturalScrolling::write(std::uint16_t device, bool value) {
    xcb_connection_t* c = x_.raw();
    // xcb sends the items padded to four bytes and reads all four.
    const std::uint8_t items[4] = {static_cast<std::uint8_t>(value ? 1 : 0), 0, 0, 0};
    XReply<xcb_generic_error_t> error(
        xcb_request_check(c, xcb_input_xi_change_property_checked(c, device, XCB_PROP_MODE_REPLACE, 8,
                                                                  property_, XCB_ATOM_INTEGER, 1, items)));
    return !error;
}

void X11NaturalScrolling::recover() {
    std::vector<Saved> saved = readJournal(journalPath_);
    if (saved.empty())
        return;
    for (const Device& device : devices()) {
        if (!device.natural)
            continue;
        // Matched by name because the server may give a mouse another id in a later session. If
        // the saved original is false, the earlier run had set true: a mouse that now reads true
        // gets false back, and one that reads false is left as it is.
        const auto entry =
            std::find_if(saved.begin(), saved.end(), [&](const Saved& s) { return s.name == device.name; });
        if (entry == saved.end())
            continue;
        // Only the value set here goes back; one the user chose since then stays.
        if (*device.natural == !entry->original && write(device.id, entry->original))
            log(QStringLiteral("Прокрутка: возвращаю направление колеса «") + device.name +
                QStringLiteral("», оставленное прошлым запуском"));
        // Each entry serves one device, so two mice of the same name use up two entries.
        saved.erase(entry);
    }
    QFile::remove(journalPath_);
}

bool X11NaturalScrolling::saveJournal() {
    // With nothing changed there should be no journal, so the file is deleted; one already absent
    // counts as success.
    if (changed_.empty()) {
        return !QFileInfo::exists(journalPath_) || QFile::remove(journalPath_);
    }
    QJsonArray mice;
    // The whole map is written each time, so the file names the mice changed now and not just the
    // latest one.
    for (const auto& [id, change] : changed_)
        mice.append(
            QJsonObject{{QStringLiteral("name"), change.name}, {QStringLiteral("natural"), change.original}});
    QDir().mkpath(QFileInfo(journalPath_).absolutePath());
    return !AtomicFile::write(
        journalPath_,
        QJsonDocument(QJsonObject{{QStringLiteral("mice"), mice}}).toJson(QJsonDocument::Indented),
        AtomicFile::Links::follow);
}

void X11NaturalScrolling::setReversed(bool reversed) {
    // Set before any write. Restoring raises property events that may arrive when changed_ is
    // already empty, and a false reversed_ is what keeps onEvent from reversing the mice again.
    reversed_ = reversed;
    if (reversed)
        reverseNew(devices());
    else
        restoreAll();
}

void X11NaturalScrolling::reverseNew(const std::vector<Device>& present) {
    for (const Device& device : present) {
        // An empty natural means the property is absent or could not be read. An id already in
        // changed_ must be skipped: its current value is the reversed one, and taking it again
        // would record that as the original and flip the wheel back. This also makes repeated
        // calls harmless.
        if (!device.natural || device.touchpad || changed_.count(device.id) != 0)
            continue;
        // The value goes to disk first, so a run that ends abruptly can still be undone.
        changed_[device.id] = {device.name, *device.natural};
        if (!saveJournal()) {
            // The entry goes again, so restoreAll will not touch this mouse and a later call can
            // retry it.
            changed_.erase(device.id);
            log(QStringLiteral("Прокрутка: не удалось записать ") + journalPath_ +
                QStringLiteral(", направление колеса «") + device.name + QStringLiteral("» не меняю"));
            continue;
        }
        if (!write(device.id, !*device.natural)) {
            // The journal already names this mouse; saving it again without the entry keeps
            // recover from acting on a mouse that was not changed.
            changed_.erase(device.id);
            saveJournal();
            continue;
        }
        log(QStringLiteral("Прокрутка: направление колеса «") + device.name +
            QStringLiteral("» перевёрнуто в драйвере мыши"));
    }
}

void X11NaturalScrolling::restoreAll() {
    if (changed_.empty())
        return;
    const std::vector<Device> present = devices();
    for (const auto& [id, change] : changed_) {
        // With original false, the value written was true: a mouse that reads true gets false
        // back, and one that reads false is skipped. An empty natural equals neither value, so a
        // mouse without a readable property is skipped too.
        const auto device =
            std::find_if(present.begin(), present.end(), [id = id](const Device& d) { return d.id == id; });
        // A mouse unplugged meanwhile comes back with its driver's own value; one changed by
        // someone else since keeps that change.
        if (device == present.end() || device->natural != !change.original)
            continue;
        if (write(id, change.original))
            log(QStringLiteral("Прокрутка: направление колеса «") + change.name +
                QStringLiteral("» возвращено"));
    }
    // With the map empty, saveJournal deletes the file.
    changed_.clear();
    saveJournal();
}

void X11NaturalScrolling::onEvent(const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7f) != XCB_GE_GENERIC)
        return;
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (generic.extension != xinputOpcode_)
        return;
    if (generic.event_type == XCB_INPUT_HIERARCHY) {
        // Forget devices that are gone, then take any new mouse.
        const std::vector<Device> present = devices();
        // Without this, a later device given the same id would look already reversed and would be
        // skipped by reverseNew. The journal is saved again only when an entry went away.
        const auto gone = std::erase_if(changed_, [&](const auto& entry) {
            return std::none_of(present.begin(), present.end(),
                                [id = entry.first](const Device& d) { return d.id == id; });
        });
        if (gone != 0)
            saveJournal();
        if (reversed_)
            reverseNew(present);
        return;
    }
    if (generic.event_type == XCB_INPUT_PROPERTY) {
        // reverseNew fills changed_ before it writes, so the event of that very write finds the id
        // there and starts no second round.
        const auto& property = reinterpret_cast<const xcb_input_property_event_t&>(event);
        // A device whose driver has just given it the property; writes here come back as changes
        // of devices already taken and are left alone.
        if (reversed_ && property.property == property_ && property.what != XCB_INPUT_PROPERTY_FLAG_DELETED &&
            changed_.count(property.deviceid) == 0)
            reverseNew(devices());
    }
}

// Taken from changed_, so two mice of one model appear twice, and a mouse whose wheel was reversed
// by other means is not listed.
std::vector<QString> X11NaturalScrolling::reversedMice() const {
    std::vector<QString> names;
    for (const auto& [id, change] : changed_)
        names.push_back(change.name);
    return names;
}
