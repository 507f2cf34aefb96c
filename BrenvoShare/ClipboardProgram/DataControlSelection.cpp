/*
 * Reads a Wayland compositor's clipboard or primary selection through the wlr data-control
 * protocol, with no window. The constructor binds the first seat and the first data-control
 * manager that the registry announces, using one roundtrip. describeSelections then creates the
 * data device. A second roundtrip delivers every offer with its MIME types and names which offers
 * are the selection and the primary selection. read receives each wanted form of the chosen offer
 * over a pipe into a QMimeData, and the connection releases everything when it leaves scope,
 * whether it returns or throws.
 */
#include "BrenvoShare/ClipboardProgram/DataControlSelection.h"

#include "BrenvoShare/ClipboardProgram/ClipboardReadError.h"

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <array>
#include <fcntl.h>
#include <map>
#include <string_view>
#include <unistd.h>
#include <wayland-client.h>
#include <wlr-data-control-unstable-v1-client-protocol.h>

namespace BrenvoShare {

namespace {

// Pairs the type a copying program offers with the name the result is stored under. Several
// offered names can map to one stored name.
struct WantedForm
{
    const char* offeredAs;
    const char* readAs;
};

// The forms clipboardOffers reads. Plain text has several names; the first one offered is taken,
// in UTF-8 (the X names are those of copies made in X programs, which the compositor passes on).
constexpr std::array wantedForms{
    WantedForm{"text/uri-list", "text/uri-list"}, WantedForm{"text/x-moz-url", "text/x-moz-url"},
    WantedForm{"text/rtf", "text/rtf"},           WantedForm{"application/rtf", "application/rtf"},
    WantedForm{"text/html", "text/html"},         WantedForm{"text/plain;charset=utf-8", "text/plain"},
    WantedForm{"UTF8_STRING", "text/plain"},      WantedForm{"text/plain", "text/plain"},
};

// Version 2 adds the primary selection.
constexpr uint32_t primarySelectionVersion = 2;

// One connection to the compositor, from the globals it offers to the offers its data device
// describes; everything is released with it.
class DataControlConnection
{
public:
    // Takes ownership of display. The roundtrip returns only after the compositor has announced
    // every global, so hasDataControl is meaningful as soon as construction ends.
    explicit DataControlConnection(wl_display* display) : m_display(display)
    {
        m_registry = wl_display_get_registry(m_display);
        wl_registry_add_listener(m_registry, &registryListener, this);
        wl_display_roundtrip(m_display);
    }

    // Child proxies are destroyed before the manager, seat and registry, and the display is
    // disconnected last. m_offers also holds offers that never became a selection.
    ~DataControlConnection()
    {
        for (const auto& [offer, types] : m_offers) {
            zwlr_data_control_offer_v1_destroy(offer);
        }
        if (m_device) {
            zwlr_data_control_device_v1_destroy(m_device);
        }
        if (m_manager) {
            zwlr_data_control_manager_v1_destroy(m_manager);
        }
        if (m_seat) {
            wl_seat_destroy(m_seat);
        }
        wl_registry_destroy(m_registry);
        wl_display_disconnect(m_display);
    }

    DataControlConnection(const DataControlConnection&) = delete;
    DataControlConnection& operator=(const DataControlConnection&) = delete;

    // Both are needed, because a data device is made for one seat.
    bool hasDataControl() const { return m_manager && m_seat; }

    // The compositor describes the selections as soon as the device exists.
    void describeSelections()
    {
        m_device = zwlr_data_control_manager_v1_get_data_device(m_manager, m_seat);
        zwlr_data_control_device_v1_add_listener(m_device, &deviceListener, this);
        // The roundtrip returns once the compositor has sent the device's offer and selection
        // events. A negative result means the connection broke.
        if (wl_display_roundtrip(m_display) < 0) {
            throw ClipboardReadError("The Wayland compositor ended the connection to its clipboard.");
        }
    }

    std::unique_ptr<QMimeData> read(QClipboard::Mode mode)
    {
        // KWin 5.27 offers version 2 but describes no primary selection, not even an empty one.
        if (mode == QClipboard::Selection && !m_primarySelectionDescribed) {
            throw ClipboardReadError(
                "This desktop gives its primary selection to no program without a window; "
                "use --clipboard.");
        }
        // A null offer is a selection the compositor described as empty, so read returns empty
        // data.
        zwlr_data_control_offer_v1* offer = mode == QClipboard::Selection ? m_primarySelection : m_selection;
        auto data = std::make_unique<QMimeData>();
        if (!offer) {
            return data;
        }
        // dataOffer records each offer before the selection event that names it, so at() finds the
        // chosen offer.
        const QSet<QByteArray>& offered = m_offers.at(offer);
        // The forms are walked in wantedForms order, so for plain text the first listed name that
        // is offered wins. For example, an offer with both UTF8_STRING and text/plain is received
        // once, as UTF8_STRING, and stored as text/plain.
        for (const WantedForm& form : wantedForms) {
            if (offered.contains(form.offeredAs) && !data->hasFormat(QString::fromLatin1(form.readAs))) {
                // Each receive blocks until the copying program closes its end, so the forms are
                // read one after another.
                data->setData(QString::fromLatin1(form.readAs), receive(offer, form.offeredAs));
            }
        }
        return data;
    }

private:
    QByteArray receive(zwlr_data_control_offer_v1* offer, const char* type)
    {
        std::array<int, 2> pipe{};
        // O_CLOEXEC keeps both ends out of any program this process starts.
        if (::pipe2(pipe.data(), O_CLOEXEC) != 0) {
            throw ClipboardReadError("The clipboard could not be read: no pipe could be made.");
        }
        // The request carries a copy of the writing end; ours is closed so that the end of the
        // writer's copy is the end of the data.
        zwlr_data_control_offer_v1_receive(offer, type, pipe[1]);
        ::close(pipe[1]);
        QFile reader;
        // AutoCloseHandle makes the QFile close the reading end when it is destroyed, also when a
        // throw below leaves this method.
        reader.open(pipe[0], QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
        // The receive request waits in libwayland's buffer until it is flushed. Without the flush,
        // nobody writes to the pipe and readAll never returns.
        if (wl_display_flush(m_display) < 0) {
            throw ClipboardReadError("The clipboard could not be read: the connection to the Wayland "
                                     "compositor failed.");
        }
        // readAll returns at end of file, which comes when the copying program closes its copy of
        // the writing end.
        QByteArray bytes = reader.readAll();
        if (reader.error() != QFileDevice::NoError) {
            throw ClipboardReadError("The clipboard could not be read: what the program that holds it "
                                     "wrote could not be read.");
        }
        return bytes;
    }

    // Called once for each global during the constructor's roundtrip, and only the first seat and
    // the first manager are bound. The manager is bound at the lower of the offered version and 2.
    // For example, a compositor offering version 1 sends no primary-selection event, so read
    // refuses Selection.
    static void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version)
    {
        auto* self = static_cast<DataControlConnection*>(data);
        const std::string_view offered(interface);
        if (offered == wl_seat_interface.name && !self->m_seat) {
            self->m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        } else if (offered == zwlr_data_control_manager_v1_interface.name && !self->m_manager) {
            self->m_manager = static_cast<zwlr_data_control_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface,
                                 std::min(version, primarySelectionVersion)));
        }
    }

    // Globals that disappear during this short-lived connection are ignored.
    static void globalRemoved(void*, wl_registry*, uint32_t) {}

    // Each new offer is recorded with an empty type set before its type events arrive. That way
    // the destructor destroys it even if it never becomes a selection.
    static void dataOffer(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
    {
        auto* self = static_cast<DataControlConnection*>(data);
        self->m_offers.emplace(offer, QSet<QByteArray>());
        zwlr_data_control_offer_v1_add_listener(offer, &offerListener, self);
    }

    // The offer may be null when the clipboard is empty. A later event replaces the earlier one.
    static void selection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
    {
        static_cast<DataControlConnection*>(data)->m_selection = offer;
    }

    // This event exists only in version 2. The flag tells an empty primary selection, which has a
    // null offer, apart from one that was never described.
    static void primarySelection(void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer)
    {
        auto* self = static_cast<DataControlConnection*>(data);
        self->m_primarySelection = offer;
        self->m_primarySelectionDescribed = true;
    }

    static void finished(void*, zwlr_data_control_device_v1*) {}

    // The entry already exists, because dataOffer added it before any type event for this offer.
    static void offered(void* data, zwlr_data_control_offer_v1* offer, const char* type)
    {
        static_cast<DataControlConnection*>(data)->m_offers[offer].insert(QByteArray(type));
    }

    // Each listener's initializers follow the order of the fields in its listener struct. For the
    // device, primarySelection comes after finished.
    static constexpr wl_registry_listener registryListener{global, globalRemoved};
    static constexpr zwlr_data_control_device_v1_listener deviceListener{dataOffer, selection, finished,
                                                                         primarySelection};
    static constexpr zwlr_data_control_offer_v1_listener offerListener{offered};

    wl_display* m_display;
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    zwlr_data_control_manager_v1* m_manager = nullptr;
    zwlr_data_control_device_v1* m_device = nullptr;
    // Every offer the device announced, with the MIME types it listed. The map holds the proxies
    // that the destructor destroys.
    std::map<zwlr_data_control_offer_v1*, QSet<QByteArray>> m_offers;
    zwlr_data_control_offer_v1* m_selection = nullptr;
    zwlr_data_control_offer_v1* m_primarySelection = nullptr;
    bool m_primarySelectionDescribed = false;
};

} // namespace

// WAYLAND_DISPLAY must be set before anything is tried.
std::optional<std::unique_ptr<QMimeData>> readDataControlSelection(QClipboard::Mode mode)
{
    // Without WAYLAND_DISPLAY libwayland would try the default name, which may be another
    // session's compositor.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return std::nullopt;
    }
    // A null name makes libwayland use WAYLAND_DISPLAY, which was just checked to be set.
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        return std::nullopt;
    }
    DataControlConnection connection(display);
    // nullopt lets the caller fall back to X. The connection is still closed by its destructor on
    // this path.
    if (!connection.hasDataControl()) {
        return std::nullopt;
    }
    connection.describeSelections();
    return connection.read(mode);
}

} // namespace BrenvoShare
