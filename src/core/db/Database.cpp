/*
 * Manages the program's one Firebird attachment: opening or creating a database from a connection
 * parameter buffer, detaching or dropping it, and counting each statement sent. open() and
 * create() both call close() first, build the buffer with buildDpb, then attach through
 * connectTelling, which runs the engine call on a worker thread when a ConnectWaiting is installed
 * so the caller can poll and report a lock wait. Queries and transactions register in m_queries
 * and m_transactions; close() and drop() release queries, then abandon transactions, and only then
 * give up the attachment. The statement counter and the armed failure count are shared by all
 * connections.
 */
#include "core/db/Database.h"

#include "core/db/ConnectWaiting.h"
#include "core/db/EmbeddedEngine.h"
#include "core/db/FbStatus.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"
#include "core/db/Win1250.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <firebird/Interface.h>

namespace kalvor::db {

using namespace Firebird;

namespace {

// A local path has no "host:" in front (a one-letter drive is not a host).
bool isLocalPath(const QString &name)
{
    // For "C:\data\a.fdb" the colon is at index 1, so the path is local; for "srv:/db/a.fdb" it is
    // at 3, so the path names a host.
    const int colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 || colon == 1;
}

struct Dpb
{
    // Owned here; the destructor disposes it on every exit, including when st.check() throws.
    IXpbBuilder *builder = nullptr;
    ~Dpb()
    {
        if (builder)
            builder->dispose();
    }
};

// Runs `attach` (the engine's attach or create). With a ConnectWaiting
// installed it runs on a thread of its own, and the calling thread polls
// the waiting party and tells it when the connect waits.
template <typename Attach>
IAttachment *connectTelling(const QString &databaseName, Attach attach)
{
    ConnectWaiting *waiting = ConnectWaiting::current();
    // With no waiting party the attach runs on the calling thread and nothing is reported.
    if (!waiting)
        return attach();
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    IAttachment *result = nullptr;
    // The attach lambda writes the shared Status by reference from this thread; the caller reads
    // it only after join().
    std::thread worker([&] {
        IAttachment *att = attach();
        const std::lock_guard<std::mutex> lock(mutex);
        result = att;
        done = true;
        ended.notify_all();
    });
    QElapsedTimer clock;
    clock.start();
    bool told = false;
    std::unique_lock<std::mutex> lock(mutex);
    while (!done) {
        // Waking at least every 100 ms keeps poll() running while the attach blocks.
        ended.wait_for(lock, std::chrono::milliseconds(100));
        if (done)
            break;
        // The lock is dropped around poll() and waiting() so the worker can set done without
        // waiting for them.
        lock.unlock();
        waiting->poll();
        // A connect that is merely slow (a busy machine, a distant server)
        // is not reported: only one that waits for another program's lock.
        if (!told && clock.elapsed() >= ConnectWaiting::noticeDelayMs() && engineLockHeldElsewhere()) {
            // Reported at most once per connect.
            told = true;
            waiting->waiting(databaseName);
        }
        lock.lock();
    }
    lock.unlock();
    // Joined before returning so the Status and buffer the worker uses are still alive.
    worker.join();
    waiting->connectEnded(told);
    return result;
}

} // namespace

IMaster *Database::master()
{
    // The engine reads its configuration when the client library first
    // starts it.
    static IMaster *m = [] {
        prepareEmbeddedEngine();
        IMaster *master = fb_get_master_interface();
        keepEnginePluginLoaded(master);
        return master;
    }();
    return m;
}

IUtil *Database::util()
{
    return master()->getUtilInterface();
}

Database::Database() = default;

namespace {
std::atomic<qint64> programStatements{0};
std::atomic<int> armedFailure{0};
} // namespace

void Database::failStatement(int nth)
{
    // A negative count disarms, like 0.
    armedFailure.store(nth > 0 ? nth : 0);
}

bool Database::isFailureArmed()
{
    return armedFailure.load() > 0;
}

qint64 Database::statementsSentByProgram()
{
    return programStatements.load();
}

QString Database::injectedFailureMessage()
{
    return QStringLiteral("Naredba nije izvršena: greška izazvana za provjeru.");
}

Database::~Database()
{
    close();
}

void Database::noteStatement(const QString &sql)
{
    ++m_statementsSent;
    programStatements.fetch_add(1, std::memory_order_relaxed);
    // fetch_sub returns the old value, so only the call that takes it from 1 to 0 throws: with nth
    // 2, the first statement goes 2→1, the second 1→0 and throws. The counters were already
    // raised, and the sink is not told.
    if (armedFailure.load(std::memory_order_relaxed) > 0 && armedFailure.fetch_sub(1) == 1)
        throw DbError(injectedFailureMessage(), {}, 0, sql);
    if (m_sink)
        m_sink(sql);
}

// A user name or password as Windows-1250 bytes; a character the code page
// cannot hold is refused naming which of the two held it.
static QByteArray loginText(const QString &text, const QString &field)
{
    try {
        return toWin1250(text);
    } catch (const DbError &e) {
        // The message is rebuilt to name USER or PASSWORD, with no statement.
        if (e.isUnencodableText())
            throw e.forField(field, QString());
        throw;
    }
}

static void buildDpb(detail::Status &st, Dpb &dpb, const ConnectParams &params, QStringList &items,
                     int pageSize)
{
    // Stored in the Dpb before any check, so a later throw still disposes it.
    dpb.builder = Database::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    st.check();
    items.clear();
    const QByteArray ctype = params.lcCtype.toLatin1();
    dpb.builder->insertString(&st, isc_dpb_lc_ctype, ctype.constData());
    items << QStringLiteral("lc_ctype=") + params.lcCtype;
    if (params.withLogin) {
        const QByteArray user = loginText(params.user, QStringLiteral("USER"));
        const QByteArray password = loginText(params.password, QStringLiteral("PASSWORD"));
        dpb.builder->insertString(&st, isc_dpb_user_name, user.constData());
        dpb.builder->insertString(&st, isc_dpb_password, password.constData());
        items << QStringLiteral("user_name=") + params.user << QStringLiteral("password=") + params.password;
    }
    // Only create() passes a page size; open() passes 0 and sends neither item.
    if (pageSize > 0) {
        dpb.builder->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb.builder->insertInt(&st, isc_dpb_sql_dialect, 3);
    }
    // One check covers every insert above.
    st.check();
}

namespace {

// Every connection of the program gets a number of its own, never reused.
quint64 nextConnectionSerial()
{
    static std::atomic<quint64> serial{0};
    return ++serial;
}

} // namespace

void Database::open(const ConnectParams &params)
{
    close();
    m_readOnly = false;
    detail::Status st;
    Dpb dpb;
    m_params = params;
    buildDpb(st, dpb, params, m_dpbItems, 0);
    const QByteArray name = params.databaseName.toLocal8Bit();
    IAttachment *att = connectTelling(params.databaseName, [&] {
        return master()->getDispatcher()->attachDatabase(&st, name.constData(), dpb.builder->getBufferLength(&st),
                                                         dpb.builder->getBuffer(&st));
    });
    // A handle the engine returned alongside an error is released before the throw; m_attachment
    // stays null because close() already ran.
    if (st.failed()) {
        if (att)
            att->release();
        st.check();
    }
    m_attachment = att;
    // The serial is taken only after a successful attach.
    m_connectionSerial = nextConnectionSerial();
}

void Database::create(const ConnectParams &params, int pageSize)
{
    close();
    m_readOnly = false;
    // Only a local path can be checked here; a server path is left to the engine.
    if (isLocalPath(params.databaseName) && QFileInfo::exists(params.databaseName))
        throw DbError(QStringLiteral("Datoteka %1 već postoji; nova baza se ne stvara preko nje.")
                          .arg(params.databaseName));
    detail::Status st;
    Dpb dpb;
    m_params = params;
    buildDpb(st, dpb, params, m_dpbItems, pageSize);
    const QByteArray name = params.databaseName.toLocal8Bit();
    IAttachment *att = connectTelling(params.databaseName, [&] {
        return master()->getDispatcher()->createDatabase(&st, name.constData(), dpb.builder->getBufferLength(&st),
                                                         dpb.builder->getBuffer(&st));
    });
    if (st.failed()) {
        if (att)
            att->release();
        st.check();
    }
    m_attachment = att;
    m_connectionSerial = nextConnectionSerial();
}

bool Database::isConnectionLost() const
{
    if (!m_attachment)
        return false;
    detail::Status st;
    m_attachment->ping(&st);
    // Only a ping error classified as connection lost counts; any other failure returns false.
    return st.failed() && st.error().isConnectionLost();
}

void Database::transactionEnded(Transaction *t)
{
    // Only the cursors of queries bound to the ending transaction are dropped.
    for (Query *q : m_queries)
        if (&q->m_tr == t)
            q->dropCursor();
}

void Database::drop()
{
    if (!m_attachment)
        return;
    // Iterating a copy keeps the loop valid if release() removes the query from the set.
    for (Query *q : std::set<Query *>(m_queries))
        q->release();
    for (Transaction *t : std::set<Transaction *>(m_transactions))
        t->abandon();
    detail::Status st;
    m_attachment->dropDatabase(&st);
    // On refusal this throws with m_attachment still set, so the connection stays open.
    st.check();
    m_attachment = nullptr; // the drop released the handle
}

void Database::close()
{
    if (!m_attachment)
        return;
    for (Query *q : std::set<Query *>(m_queries))
        q->release();
    for (Transaction *t : std::set<Transaction *>(m_transactions))
        t->abandon();
    detail::Status st;
    m_attachment->detach(&st);
    // A failed detach still leaves our handle to free.
    if (st.failed())
        m_attachment->release(); // the connection is gone already; free our handle
    m_attachment = nullptr;
}

} // namespace kalvor::db
