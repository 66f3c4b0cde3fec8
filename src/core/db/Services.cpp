/*
 * Talks to the Firebird service manager. The constructor attaches using the login's user name and
 * password, encoded as Windows-1250. query() and start() send raw item buffers over that
 * attachment, and the public calls build those buffers and parse the replies. Replies are read
 * through Response, a bounds-checked cursor whose every read throws DbError on a short reply or an
 * unknown item. Parameter buffers come from Firebird's XPB builder, held in Builder so it is
 * disposed on every exit path. A backup or restore is started first, and its report is then polled
 * with nextLine() until it returns Ended.
 */
#include "core/db/Services.h"

#include "core/db/Database.h"
#include "core/db/FbStatus.h"
#include "core/db/Win1250.h"

#include <firebird/Interface.h>
#include <ibase.h>

namespace kalvor::db {

using namespace Firebird;

namespace {

// Size of the zeroed buffer that each query() hands to the server for its reply; nextLine() reads
// past an isc_info_truncated item rather than failing on it.
constexpr int responseSize = 65000;

// Reads the items of a service response; every read checks the bounds and
// a response that ends early or has an unknown item is an error.
class Response
{
public:
    explicit Response(const QByteArray &data) : m_data(data) {}

    bool atEnd() const { return m_pos >= m_data.size(); }
    unsigned char tag() { return byte(); }
    // A two-byte little-endian length: the bytes 0x05 0x01 give 5 | (1 << 8) = 261, and the result
    // always lies between 0 and 65535.
    int length2()
    {
        const int low = byte();
        const int high = byte();
        return low | (high << 8);
    }
    // A four-byte little-endian integer, assembled unsigned and then cast, so the bytes FF FF FF
    // FF read as -1.
    qint32 int4()
    {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v |= quint32(byte()) << (8 * i);
        return qint32(v);
    }
    // A two-byte length followed by that many bytes of Windows-1250 text; the length is checked
    // against the remaining data before the slice is taken.
    QString string()
    {
        const int n = length2();
        need(n);
        const QByteArray bytes = m_data.mid(m_pos, n);
        m_pos += n;
        return fromWin1250(bytes);
    }
    // Takes n raw bytes, used by userNames() for a sub-buffer that it then parses with its own
    // Response.
    QByteArray block(int n)
    {
        need(n);
        const QByteArray bytes = m_data.mid(m_pos, n);
        m_pos += n;
        return bytes;
    }
    [[noreturn]] static void malformed()
    {
        throw DbError(QStringLiteral("Neočekivan odgovor servisa poslužitelja."));
    }

private:
    unsigned char byte()
    {
        need(1);
        return static_cast<unsigned char>(m_data.at(m_pos++));
    }
    // Throws unless n more bytes remain, so every read stops at the end of the data instead of
    // running past it; a negative n is rejected too.
    void need(int n) const
    {
        if (n < 0 || m_pos + n > m_data.size())
            malformed();
    }

    QByteArray m_data;
    qsizetype m_pos = 0;
};

// Owns an XPB builder so that it is disposed even when a later st.check() throws.
struct Builder
{
    IXpbBuilder *xpb = nullptr;
    ~Builder()
    {
        if (xpb)
            xpb->dispose();
    }
};

} // namespace

// An empty server gives "service_mgr"; "db1" gives "db1:service_mgr".
QString ServiceManager::serviceName(const QString &server)
{
    const QString service = QStringLiteral("service_mgr");
    return server.isEmpty() ? service : server + QLatin1Char(':') + service;
}

ServiceManager::ServiceManager(const ServiceLogin &login)
{
    detail::Status st;
    Builder spb;
    // The status is checked once after creating the builder and once after both credential
    // inserts.
    spb.xpb = Database::util()->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
    st.check();
    const QByteArray user = toWin1250(login.user);
    const QByteArray password = toWin1250(login.password);
    spb.xpb->insertString(&st, isc_spb_user_name, user.constData());
    spb.xpb->insertString(&st, isc_spb_password, password.constData());
    st.check();
    // The service name goes through the local 8-bit encoding, while the credentials go through
    // Windows-1250.
    const QByteArray name = serviceName(login.server).toLocal8Bit();
    IService *service = Database::master()->getDispatcher()->attachServiceManager(
        &st, name.constData(), spb.xpb->getBufferLength(&st), spb.xpb->getBuffer(&st));
    // On failure, any interface returned is released before the error is thrown, so m_service is
    // never set by a failed attach.
    if (st.failed()) {
        if (service)
            service->release();
        st.check();
    }
    m_service = service;
}

ServiceManager::~ServiceManager()
{
    detach();
}

void ServiceManager::detach()
{
    // A second call, including the destructor's, returns here because m_service was cleared.
    if (!m_service)
        return;
    detail::Status st;
    m_service->detach(&st);
    // When detach() fails, the interface is released instead, and m_service is cleared either way.
    if (st.failed())
        m_service->release();
    m_service = nullptr;
}

QByteArray ServiceManager::query(const QByteArray &receiveItems, const QByteArray &sendItems)
{
    if (!m_service)
        throw DbError(QStringLiteral("Veza sa servisom poslužitelja je zatvorena."));
    detail::Status st;
    // The reply fills this buffer, which is returned whole, so the bytes after isc_info_end are
    // zeros that no parser reads.
    QByteArray buffer(responseSize, '\0');
    m_service->query(&st, unsigned(sendItems.size()), reinterpret_cast<const unsigned char *>(sendItems.constData()),
                     unsigned(receiveItems.size()),
                     reinterpret_cast<const unsigned char *>(receiveItems.constData()), unsigned(buffer.size()),
                     reinterpret_cast<unsigned char *>(buffer.data()));
    st.check();
    return buffer;
}

void ServiceManager::start(const QByteArray &spb)
{
    if (!m_service)
        throw DbError(QStringLiteral("Veza sa servisom poslužitelja je zatvorena."));
    detail::Status st;
    m_service->start(&st, unsigned(spb.size()), reinterpret_cast<const unsigned char *>(spb.constData()));
    st.check();
}

namespace {

// The start parameters of a backup or restore: the action, the database,
// the backup file, the options and the line-by-line report.
QByteArray actionParameters(unsigned char action, const QString &database, const QString &file, int options)
{
    detail::Status st;
    Builder spb;
    // Tags are inserted in this order: the action byte, the database, the backup file, the options
    // word and the verbose flag that turns on the line-by-line report.
    spb.xpb = Database::util()->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
    st.check();
    const QByteArray databaseName = database.toLocal8Bit();
    const QByteArray fileName = file.toLocal8Bit();
    spb.xpb->insertTag(&st, action);
    spb.xpb->insertString(&st, isc_spb_dbname, databaseName.constData());
    spb.xpb->insertString(&st, isc_spb_bkp_file, fileName.constData());
    spb.xpb->insertInt(&st, isc_spb_options, options);
    spb.xpb->insertTag(&st, isc_spb_verbose);
    st.check();
    const unsigned length = spb.xpb->getBufferLength(&st);
    const unsigned char *buffer = spb.xpb->getBuffer(&st);
    st.check();
    return QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(length));
}

} // namespace

void ServiceManager::startBackup(const QString &database, const QString &file)
{
    // A backup passes 0 as its options; a restore passes either isc_spb_res_replace or
    // isc_spb_res_create.
    start(actionParameters(isc_action_svc_backup, database, file, 0));
}

void ServiceManager::startRestore(const QString &file, const QString &database, bool replace)
{
    start(actionParameters(isc_action_svc_restore, database, file,
                           replace ? isc_spb_res_replace : isc_spb_res_create));
}

ServiceManager::Output ServiceManager::nextLine(QString &line, int waitSeconds)
{
    // The send items are the timeout tag followed by waitSeconds as four little-endian bytes: a
    // wait of 1 gives 01 00 00 00.
    QByteArray send(1, char(isc_info_svc_timeout));
    for (int i = 0; i < 4; ++i)
        send += char((waitSeconds >> (8 * i)) & 0xff);
    Response r(query(QByteArray(1, char(isc_info_svc_line)), send));
    bool timedOut = false;
    bool gotLine = false;
    line.clear();
    // Walks the reply until isc_info_end. A timeout or not-ready item only marks the call as
    // waiting, and a truncation item is passed over.
    for (;;) {
        switch (r.tag()) {
        case isc_info_svc_line:
            line = r.string();
            gotLine = true;
            break;
        case isc_info_svc_timeout:
        case isc_info_data_not_ready:
            timedOut = true;
            break;
        case isc_info_truncated:
            break;
        case isc_info_end:
            // An empty line item is not reported as Line. Without a timeout it yields Ended; with
            // a timeout it yields Waiting, so the caller polls again.
            if (gotLine && !line.isEmpty())
                return Output::Line;
            return timedOut ? Output::Waiting : Output::Ended;
        default:
            Response::malformed();
        }
    }
}

QStringList ServiceManager::attachedDatabases()
{
    // The reply opens with the requested tag. It is followed by attachment and database counts,
    // which are read and dropped, and by one dbname per database until isc_info_flag_end.
    Response r(query(QByteArray(1, char(isc_info_svc_svr_db_info))));
    if (r.tag() != isc_info_svc_svr_db_info)
        Response::malformed();
    QStringList names;
    for (;;) {
        switch (r.tag()) {
        case isc_spb_num_att:
        case isc_spb_num_db:
            r.int4();
            break;
        case isc_spb_dbname:
            names << r.string();
            break;
        case isc_info_flag_end:
            return names;
        default:
            Response::malformed();
        }
    }
}

QStringList ServiceManager::userNames()
{
    detail::Status st;
    Builder spb;
    spb.xpb = Database::util()->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
    st.check();
    spb.xpb->insertTag(&st, isc_action_svc_display_user);
    st.check();
    // Starts the display-user action directly on m_service and then polls for its results.
    m_service->start(&st, spb.xpb->getBufferLength(&st), spb.xpb->getBuffer(&st));
    st.check();

    // The list comes in blocks of clusters; an empty block ends it.
    QStringList names;
    for (;;) {
        // Each poll returns the isc_info_svc_get_users tag, a two-byte length and that many bytes
        // of user clusters; a length of 0 ends the list.
        Response r(query(QByteArray(1, char(isc_info_svc_get_users))));
        if (r.tag() != isc_info_svc_get_users)
            Response::malformed();
        const int length = r.length2();
        if (length == 0)
            return names;
        // The block gets its own Response, so no item can read past the block's end into the rest
        // of the reply.
        Response block(r.block(length));
        while (!block.atEnd()) {
            // Only the user name is kept; the other string and integer fields are read just to
            // step past them.
            switch (block.tag()) {
            case isc_spb_sec_username:
                names << block.string();
                break;
            case isc_spb_sec_firstname:
            case isc_spb_sec_middlename:
            case isc_spb_sec_lastname:
            case isc_spb_sec_groupname:
                block.string();
                break;
            case isc_spb_sec_userid:
            case isc_spb_sec_groupid:
            case isc_spb_sec_admin:
                block.int4();
                break;
            default:
                Response::malformed();
            }
        }
    }
}

} // namespace kalvor::db
