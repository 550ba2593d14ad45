/*
 * Counts the data requests other programs send for the CLIPBOARD content this program owns, as
 * seen on Qt's own xcb connection. install() finds that connection, interns the four atoms the
 * filter compares against and registers the counter; nativeEventFilter() then adds one per data
 * request and leaves the answer to Qt.
 */
#include "platform/x11/SelectionRequestCounter.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace tc {

namespace {

quint32 internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, false, quint16(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    // A failed request yields no reply, and the atom then counts as XCB_ATOM_NONE.
    const quint32 atom = reply ? reply->atom : quint32(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

std::unique_ptr<SelectionRequestCounter> SelectionRequestCounter::install()
{
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    const Atoms atoms{internAtom(connection, "CLIPBOARD"), internAtom(connection, "TARGETS"),
                      internAtom(connection, "TIMESTAMP"), internAtom(connection, "MULTIPLE")};
    // Without the CLIPBOARD atom no request could be recognized, so no filter is installed.
    if (atoms.clipboard == XCB_ATOM_NONE)
        return nullptr;
    std::unique_ptr<SelectionRequestCounter> counter(new SelectionRequestCounter(atoms));
    // Qt keeps only the pointer, so the returned object must outlive the registration, which its
    // destructor ends.
    QCoreApplication::instance()->installNativeEventFilter(counter.get());
    return counter;
}

SelectionRequestCounter::SelectionRequestCounter(const Atoms& atoms)
    : atoms_(atoms)
{
}

SelectionRequestCounter::~SelectionRequestCounter()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

// Only looks: Qt goes on to answer the request.
bool SelectionRequestCounter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event another client sent with SendEvent; masking it
    // counts those requests too.
    if ((event->response_type & ~0x80) != XCB_SELECTION_REQUEST)
        return false;
    const auto* request = static_cast<const xcb_selection_request_event_t*>(message);
    if (request->selection == atoms_.clipboard && request->target != atoms_.targets
        && request->target != atoms_.timestamp && request->target != atoms_.multiple)
        ++count_;
    return false;
}

} // namespace tc
