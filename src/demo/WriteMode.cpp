/*
 * Sets a database file's write mode to synchronous or asynchronous through the engine's service
 * manager. It attaches, starts a properties action, then polls the service until it has no more
 * output. Status wraps a status object taken from the engine master, so each call can be checked
 * and its error thrown as db::DbError. Spb wraps a parameter-block builder from the engine utility
 * and disposes of it when it goes out of scope. Errors from the start and the polling collect in
 * one Status and are thrown only after the service is detached.
 */
#include "demo/WriteMode.h"

#include "core/db/DbError.h"

#include <firebird/Interface.h>
#include <ibase.h>

namespace kalvor::companygen {

using namespace Firebird;

namespace {

class Status
{
public:
    Status() : m_status(db::Database::master()->getStatus()), m_wrapper(m_status) {}
    ~Status() { m_status->dispose(); }
    // Overloading address-of lets the call sites pass `&st` wherever the engine API wants a
    // CheckStatusWrapper pointer.
    CheckStatusWrapper *operator&() { return &m_wrapper; }
    bool failed() const { return (m_wrapper.getState() & IStatus::STATE_ERRORS) != 0; }
    void check()
    {
        if (!failed())
            return;
        // Messages longer than this buffer are cut by formatStatus to its size.
        char text[1024];
        db::Database::util()->formatStatus(text, sizeof text, &m_wrapper);
        m_wrapper.init();
        throw db::DbError(QString::fromLocal8Bit(text));
    }

private:
    IStatus *m_status;
    CheckStatusWrapper m_wrapper;
};

// An SPB built by the engine's own builder, freed with it.
class Spb
{
public:
    // Checks at once, so a builder that could not be made throws before anything is inserted into
    // it.
    Spb(Status &st, unsigned kind) : m_xpb(db::Database::util()->getXpbBuilder(&st, kind, nullptr, 0)) { st.check(); }
    ~Spb() { m_xpb->dispose(); }
    IXpbBuilder *operator->() const { return m_xpb; }
    unsigned length(Status &st) const { return m_xpb->getBufferLength(&st); }
    const unsigned char *buffer(Status &st) const { return m_xpb->getBuffer(&st); }

private:
    IXpbBuilder *m_xpb;
};

} // namespace

void SetForcedWrites(const db::ConnectParams &params, bool on)
{
    Status st;
    Spb attach(st, IXpbBuilder::SPB_ATTACH);
    attach->insertString(&st, isc_spb_user_name, params.user.toUtf8().constData());
    attach->insertString(&st, isc_spb_password, params.password.toUtf8().constData());
    st.check();
    IService *service =
        db::Database::master()->getDispatcher()->attachServiceManager(&st, "service_mgr", attach.length(st),
                                                                      attach.buffer(st));
    // A failed attach throws here, before there is any service to detach.
    st.check();

    Spb start(st, IXpbBuilder::SPB_START);
    start->insertTag(&st, isc_action_svc_properties);
    start->insertString(&st, isc_spb_dbname, params.databaseName.toLocal8Bit().constData());
    // Synchronous write mode is forced writes on, and asynchronous is forced writes off.
    const unsigned char mode = on ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async;
    start->insertBytes(&st, isc_spb_prp_write_mode, &mode, 1);
    // Once an insert has failed, the start and the polling are skipped, and the error waits in st
    // until after the detach.
    if (!st.failed())
        service->start(&st, start.length(st), start.buffer(st));
    if (!st.failed()) {
        // The action is done when the service has no more lines to give.
        const unsigned char items[] = {isc_info_svc_line};
        unsigned char buffer[1024];
        // Caps the polling at 1000 queries, so a service that keeps returning lines cannot hold
        // the loop forever.
        for (int guard = 0; guard < 1000; ++guard) {
            service->query(&st, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
            if (st.failed())
                break;
            // The line's length is the two bytes after the tag, low byte first. For example, the
            // bytes tag, 0x05, 0x00 give 5. An answer that does not start with the line tag counts
            // as 0, which ends the loop.
            const int length = buffer[0] == isc_info_svc_line ? (buffer[1] | (buffer[2] << 8)) : 0;
            if (length == 0)
                break;
        }
    }
    // The detach uses its own status so that it runs even after an earlier failure, and its result
    // cannot replace the error already held in st.
    Status detach;
    service->detach(&detach);
    st.check();
}

} // namespace kalvor::companygen
