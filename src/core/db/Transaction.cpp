/*
 * Manages one Firebird transaction handle per Transaction object, which is registered with its
 * Database from construction until destruction. start() picks the read-only or the write parameter
 * block according to the database's mode. commit() clears the handle and notifies the Database
 * only after a successful commit. rollback() and the destructor both go through abandon(), which
 * notifies the Database before rolling back and clears the handle whatever the outcome.
 * TransactionGuard commits or rolls back only a transaction that it started itself.
 */
#include "core/db/Transaction.h"

#include "core/db/FbStatus.h"

#include <firebird/Interface.h>

namespace kalvor::db {

using namespace Firebird;

Transaction::Transaction(Database &db) : m_db(db)
{
    m_db.attachTransaction(this);
}

Transaction::~Transaction()
{
    abandon();
    m_db.detachTransaction(this);
}

void Transaction::start()
{
    if (m_handle)
        throw DbError(QStringLiteral("Transakcija je već pokrenuta."));
    if (!m_db.isOpen())
        throw DbError(QStringLiteral("Veza s bazom nije otvorena."));
    static const unsigned char writeTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                             isc_tpb_rec_version, isc_tpb_nowait};
    static const unsigned char readTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                            isc_tpb_rec_version, isc_tpb_nowait};
    const unsigned char *tpb = m_db.isReadOnly() ? readTpb : writeTpb;
    detail::Status st;
    // Both parameter blocks have five bytes, so sizeof writeTpb serves for readTpb too.
    ITransaction *t = m_db.attachment()->startTransaction(&st, sizeof writeTpb, tpb);
    st.check();
    m_handle = t;
}

bool Transaction::ensureStarted()
{
    // Returns true only when this call started the transaction; TransactionGuard derives its
    // ownership from that result.
    if (m_handle)
        return false;
    start();
    return true;
}

void Transaction::commit()
{
    if (!m_handle)
        return;
    detail::Status st;
    m_handle->commit(&st);
    // After a failed commit the handle stays set and the transaction stays active, so a later
    // rollback can still end it; the error is then thrown.
    if (!st.failed()) {
        m_handle = nullptr;
        m_db.transactionEnded(this);
    }
    st.check();
}

void Transaction::rollback()
{
    abandon();
}

void Transaction::abandon()
{
    if (!m_handle)
        return;
    // The Database is told before the rollback runs, so it learns of the end even when the
    // rollback fails.
    m_db.transactionEnded(this);
    detail::Status st;
    m_handle->rollback(&st);
    // A failed rollback leaves the handle unusable either way; it is freed,
    // never left for the next start.
    if (st.failed())
        m_handle->release();
    m_handle = nullptr;
}

TransactionGuard::~TransactionGuard()
{
    // If m_t.commit() threw, m_done is still false here, and the owning guard rolls back.
    if (m_owner && !m_done)
        m_t.rollback();
}

void TransactionGuard::commit()
{
    if (m_owner)
        m_t.commit();
    m_done = true;
}

} // namespace kalvor::db
