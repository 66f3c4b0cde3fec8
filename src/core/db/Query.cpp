/*
 * Runs SQL through the engine's object interface. translate() turns ":NAME" parameters into "?"
 * marks, the statement is prepared once on its first run, and each run builds an input message
 * from the bound values and reads output rows into QVariants. Message caches one message's
 * metadata, buffer and field offsets; Impl holds the statement, cursor, bindings by upper-case
 * name and the current row. Texts travel as Windows-1250 bytes, scaled numbers as integers times a
 * power of ten, and blobs are written or read with their own calls in the query's transaction.
 * open()/next()/value() walk a cursor, exec() runs once, and scalar() and fetchAll() build on
 * open().
 */
#include "core/db/Query.h"

#include "core/db/Decimal.h"
#include "core/db/FbStatus.h"
#include "core/db/Win1250.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <limits>
#include <firebird/Interface.h>
#include <vector>

namespace kalvor::db {

using namespace Firebird;

namespace {

constexpr unsigned kDialect = 3;

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// "$" may continue a name but not start one, so translate() reads ":A$B" as the parameter A$B and
// leaves ":$X" as text.
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

// A named namespace, not an anonymous one: Query::Impl holds two of these,
// and a class of the library's own must not hold a file-local type.
namespace messages {

// One input or output message: its metadata, buffer and field layout. The
// layout is read from the metadata once, not for every row fetched.
struct Message
{
    struct Field
    {
        unsigned offset = 0;
        unsigned nullOffset = 0;
        // The engine marks a nullable field with the low bit; adopt() masks it off so the type
        // switches compare plain types.
        unsigned type = 0; // without the "may be null" bit
        unsigned length = 0;
        int subType = 0;
        int scale = 0;
    };

    IMessageMetadata *meta = nullptr;
    std::vector<unsigned char> buffer;
    std::vector<Field> fields;

    ~Message() { reset(); }
    // Setting meta to null makes a second reset() release nothing more.
    void reset()
    {
        if (meta)
            meta->release();
        meta = nullptr;
        buffer.clear();
        fields.clear();
    }
    // Takes over the reference to m, which reset() later releases; the buffer is zero-filled to
    // the message length. Errors from the metadata calls surface together at the single check at
    // the end.
    void adopt(detail::Status &st, IMessageMetadata *m)
    {
        reset();
        meta = m;
        buffer.assign(meta->getMessageLength(&st), 0);
        const unsigned count = meta->getCount(&st);
        fields.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Field &f = fields[i];
            f.offset = meta->getOffset(&st, i);
            f.nullOffset = meta->getNullOffset(&st, i);
            f.type = meta->getType(&st, i) & ~1u;
            f.length = meta->getLength(&st, i);
            f.subType = meta->getSubType(&st, i);
            f.scale = meta->getScale(&st, i);
        }
        st.check();
    }
    unsigned count() const { return unsigned(fields.size()); }
    unsigned char *data(unsigned i) { return buffer.data() + fields[i].offset; }
    // The null indicator is a short: fillInput writes -1 for null and 0 for a value, and
    // readColumn treats any nonzero value as null.
    short *nullFlag(unsigned i) { return reinterpret_cast<short *>(buffer.data() + fields[i].nullOffset); }
};

} // namespace messages

using messages::Message;

namespace {

// Turns a value into the scaled integer the column stores. Integers multiply by 10 per decimal: 7
// with scale -2 gives 700; true with scale -2 gives 100. Texts are trimmed and parsed as a double,
// so " 12 " is accepted but "3,5" throws.
qint64 toInteger(const QVariant &v, int scale)
{
    // scale is Firebird's: 0 or negative (number of decimals, negated).
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return detail::scaledFromDouble(v.toDouble(), -scale);
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw DbError(QStringLiteral("Vrijednost \"%1\" nije broj.").arg(v.toString()));
        return detail::scaledFromDouble(d, -scale);
    }
    if (v.typeId() == QMetaType::Bool)
        return qint64(v.toBool() ? 1 : 0) * qint64(std::pow(10, -scale));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Vrijednost \"%1\" nije broj.").arg(v.toString()));
    qint64 factor = 1;
    for (int i = 0; i < -scale; ++i)
        factor *= 10;
    return n * factor;
}

QDate toDate(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QTime toTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return v.toTime();
}

QDateTime toDateTime(const QVariant &v)
{
    // A bare date becomes a timestamp at midnight.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

ISC_DATE encodeDate(const QDate &d)
{
    return Database::util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

ISC_TIME encodeTime(const QTime &t)
{
    // The engine's time counts ten-thousandths of a second, so milliseconds are multiplied by 10.
    return Database::util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                        unsigned(t.msec()) * 10);
}

QDate decodeDate(ISC_DATE d)
{
    unsigned y = 0, m = 0, day = 0;
    Database::util()->decodeDate(d, &y, &m, &day);
    return QDate(int(y), int(m), int(day));
}

QTime decodeTime(ISC_TIME t)
{
    unsigned h = 0, m = 0, s = 0, f = 0;
    Database::util()->decodeTime(t, &h, &m, &s, &f);
    // Ten-thousandths back to milliseconds, dropping the last digit: 12345 becomes 1234 ms.
    return QTime(int(h), int(m), int(s), int(f / 10));
}

// Reads in 32 KB chunks; RESULT_SEGMENT means the chunk held only part of a segment and the rest
// follows on the next call. Any other result, end of data or error, ends the loop, and only a
// failed status turns it into an error.
QByteArray readBlob(detail::Status &st, IAttachment *att, ITransaction *tra, ISC_QUAD *id)
{
    IBlob *blob = att->openBlob(&st, tra, id, 0, nullptr);
    st.check();
    QByteArray data;
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
        if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) {
            data.append(chunk, qsizetype(got));
            continue;
        }
        break;
    }
    if (st.failed()) {
        // The error is copied before close(), which reuses the same status object.
        DbError e = st.error();
        blob->close(&st);
        throw e;
    }
    blob->close(&st);
    st.check();
    return data;
}

void writeBlob(detail::Status &st, IAttachment *att, ITransaction *tra, ISC_QUAD *id, const QByteArray &data)
{
    IBlob *blob = att->createBlob(&st, tra, id, 0, nullptr);
    st.check();
    // Sent in pieces of at most 32000 bytes: 70000 bytes go as 32000, 32000 and 6000. Empty data
    // creates an empty blob with no segment written.
    for (qsizetype pos = 0; pos < data.size(); pos += 32000) {
        const qsizetype n = qMin<qsizetype>(32000, data.size() - pos);
        blob->putSegment(&st, unsigned(n), data.constData() + pos);
        if (st.failed()) {
            DbError e = st.error();
            // The half-written blob is cancelled so it is not kept.
            blob->cancel(&st);
            throw e;
        }
    }
    blob->close(&st);
    st.check();
}

} // namespace

// Everything tied to the prepared statement; release() drops it all but the bindings.
struct Query::Impl
{
    IStatement *stmt = nullptr;
    IResultSet *cursor = nullptr;
    // One entry per "?", duplicates kept in order, so ":A ... :A" fills two places from the
    // binding A.
    QStringList positions;             // parameter name of each "?"
    QHash<QString, QVariant> bindings; // by upper-case name
    // The engine's own description of the parameters; fillInput builds the actual input layout
    // from it on every run.
    IMessageMetadata *declaredInput = nullptr;
    Message input;
    Message output;
    QStringList columns;
    QVector<QVariant> row;
    bool rowValid = false;
    unsigned type = 0;
    // The status of the calls made for every row: made once, not per row.
    detail::Status fetchStatus;

    void fillInput(Transaction &tr, const QString &sql);
    QVariant readColumn(detail::Status &st, Transaction &tr, unsigned i);
};

Query::Query(Transaction &transaction, const QString &sql)
    : m_tr(transaction)
    , m_sql(sql)
    , d(std::make_unique<Impl>())
{
    // Registered with its database for its whole life; the destructor detaches it after releasing
    // the engine objects.
    m_tr.database().attachQuery(this);
}

Query::~Query()
{
    release();
    m_tr.database().detachQuery(this);
}

void Query::setSql(const QString &sql)
{
    // The same text keeps the prepared statement; any other text releases it so the next run
    // prepares anew. Bindings survive either way.
    if (sql == m_sql)
        return;
    release();
    m_sql = sql;
}

namespace {

// The column that the parameter `name` of a statement stands for: "COL=:NAME"
// in a SET list or a condition, or the place of ":NAME" in the VALUES list of
// "INSERT INTO T (columns) VALUES (...)". The parameter's own name where the
// statement shows neither.
QString columnOfParameter(const QString &sql, const QString &name)
{
    // The name is escaped and the pattern is built per call, since it embeds the name; the
    // look-ahead keeps ":N" from matching inside ":NAZIV".
    const QString param = QRegularExpression::escape(name);
    const QRegularExpression compared(
        QStringLiteral("([A-Za-z_][A-Za-z0-9_$]*)\\s*(?:=|<>|<=|>=|<|>)\\s*:%1(?![A-Za-z0-9_$])").arg(param),
        QRegularExpression::CaseInsensitiveOption);
    // "UPDATE T SET NAZIV=:N WHERE ID=:ID" with name N gives NAZIV; the name before the operator
    // is returned upper-cased.
    const QRegularExpressionMatch byComparison = compared.match(sql);
    if (byComparison.hasMatch())
        return byComparison.captured(1).toUpper();
    static const QRegularExpression insert(
        QStringLiteral("INSERT\\s+INTO\\s+\\S+\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\((.*)\\)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch byInsert = insert.match(sql);
    if (byInsert.hasMatch()) {
        // For "INSERT INTO T (A, B) VALUES (:X, COALESCE(:Y, 0))" the values split into ":X" and
        // "COALESCE(:Y, 0)", so X gives A and Y, not being a whole value, falls through to its own
        // name.
        const QStringList columns = byInsert.captured(1).split(QLatin1Char(','));
        // The values split at the commas outside parentheses.
        QStringList values;
        QString value;
        int depth = 0;
        for (const QChar c : byInsert.captured(2)) {
            if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                --depth;
            } else if (c == QLatin1Char(',') && depth == 0) {
                values << value.trimmed();
                value.clear();
                continue;
            }
            value += c;
        }
        values << value.trimmed();
        // Pairs columns and values by position; only a value that is exactly ":NAME", case
        // ignored, matches.
        for (qsizetype i = 0; i < values.size() && i < columns.size(); ++i)
            if (values.at(i).compare(QLatin1Char(':') + name, Qt::CaseInsensitive) == 0)
                return columns.at(i).trimmed().toUpper();
    }
    return name;
}

// A text parameter as Windows-1250 bytes; a character the code page cannot
// hold is refused naming the column the text was meant for.
QByteArray encodeText(const QVariant &v, const QString &name, const QString &sql)
{
    // A byte array is sent as it is, without the code-page check.
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    try {
        return toWin1250(v.toString());
    } catch (const DbError &e) {
        if (e.isUnencodableText())
            throw e.forField(columnOfParameter(sql, name), sql);
        throw;
    }
}

} // namespace

// Copies the text with each ":NAME" replaced by "?" and its upper-cased name appended to names, in
// order and with repeats. Quoted strings and identifiers and both kinds of comment are copied
// unchanged, so "B=':X'" or "-- :X" bind nothing. A colon right after a name character, as in
// "A:B", stays text.
QString Query::translate(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    names->clear();
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Copy the quoted text; a doubled quote stays inside.
            out += c;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                out += sql.at(j);
                if (sql.at(j) == c) {
                    // A doubled quote is an escaped quote inside the string: 'it''s' is copied
                    // whole.
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        out += sql.at(++j);
                        continue;
                    }
                    break;
                }
            }
            // An unclosed quote leaves j at the end, so the loop ends with the rest copied.
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            // A line comment without a newline runs to the end of the text.
            if (j < 0)
                j = n - 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && isIdentStart(sql.at(i + 1))
                   && (i == 0 || !isIdentChar(sql.at(i - 1)))) {
            qsizetype j = i + 1;
            while (j < n && isIdentChar(sql.at(j)))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += QLatin1Char('?');
            // One before the end of the name, since the loop's ++i moves past it.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

QStringList Query::parameterNames() const
{
    QStringList names;
    translate(m_sql, &names);
    // Each name once, in order of first appearance.
    names.removeDuplicates();
    return names;
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    // Keys are stored upper-case with a leading colon dropped, so ":id", "ID" and "id" bind one
    // parameter; binding again replaces the value.
    QString key = name.toUpper();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    d->bindings.insert(key, value);
    return *this;
}

void Query::clearBindings()
{
    d->bindings.clear();
}

// Prepares once per statement text, in this query's transaction, and caches the output layout and
// column aliases. The parameter positions come from translate() here, and the declared input is
// kept for fillInput on each run.
void Query::prepareIfNeeded()
{
    if (d->stmt)
        return;
    Database &db = m_tr.database();
    if (!db.isOpen())
        throw DbError(QStringLiteral("Veza s bazom nije otvorena."), {}, 0, m_sql);
    const QString translated = translate(m_sql, &d->positions);
    const QByteArray text = toWin1250(translated);
    detail::Status st;
    // Noted before the prepare, so a prepare that fails has already been recorded.
    db.noteStatement(m_sql);
    IStatement *stmt = db.attachment()->prepare(&st, m_tr.handle(), unsigned(text.size()), text.constData(),
                                                kDialect, IStatement::PREPARE_PREFETCH_METADATA);
    st.check(m_sql);
    d->stmt = stmt;
    d->type = stmt->getType(&st);
    d->declaredInput = stmt->getInputMetadata(&st);
    IMessageMetadata *out = stmt->getOutputMetadata(&st);
    st.check(m_sql);
    d->output.adopt(st, out);
    d->columns.clear();
    const unsigned count = d->output.count();
    for (unsigned i = 0; i < count; ++i)
        d->columns << fromWin1250(QByteArray(out->getAlias(&st, i)));
    st.check(m_sql);
}

// Where close() or free() fails, the interface is released instead, so the reference is still let
// go.
void Query::release()
{
    if (d->cursor) {
        detail::Status st;
        d->cursor->close(&st);
        if (st.failed())
            d->cursor->release();
        d->cursor = nullptr;
    }
    d->rowValid = false;
    d->input.reset();
    d->output.reset();
    if (d->declaredInput) {
        d->declaredInput->release();
        d->declaredInput = nullptr;
    }
    if (d->stmt) {
        detail::Status st;
        d->stmt->free(&st);
        if (st.failed())
            d->stmt->release();
        d->stmt = nullptr;
    }
}

// Builds the input message for the current values: a text parameter gets the
// length of its value, never cut. A value longer than its column is refused
// here naming the column, where the engine would say only "string right
// truncation"; as the engine does, blanks at its end do not count, since
// the engine drops them.
void Query::Impl::fillInput(Transaction &tr, const QString &sql)
{
    detail::Status st;
    const unsigned count = declaredInput ? declaredInput->getCount(&st) : 0;
    // A statement without parameters runs with no input message.
    if (count == 0) {
        input.reset();
        return;
    }
    QVector<QVariant> values;
    values.resize(qsizetype(count));
    QVector<QByteArray> texts;
    texts.resize(qsizetype(count));
    for (unsigned i = 0; i < count; ++i) {
        const QString name = i < unsigned(positions.size()) ? positions.at(int(i)) : QString();
        const auto it = bindings.constFind(name);
        // Every parameter must be bound; a missing one throws, naming it, before anything is sent.
        if (it == bindings.constEnd())
            throw DbError(QStringLiteral("Parametru :%1 nije zadana vrijednost.").arg(name), {}, 0, sql);
        values[int(i)] = *it;
    }
    IMetadataBuilder *builder = declaredInput->getBuilder(&st);
    st.check(sql);
    for (unsigned i = 0; i < count; ++i) {
        const unsigned type = declaredInput->getType(&st, i) & ~1u;
        const QVariant &v = values.at(int(i));
        // Text, varying and untyped parameters are all sent as VARYING with the value's own byte
        // length. The check is in Windows-1250 bytes, one per character: declared 10 and
        // "ABCDEFGHIJ  " (12) counts 10 and passes, while "ABCDEFGHIJK" throws textTooLong with
        // 11.
        if (type == SQL_TEXT || type == SQL_VARYING || type == SQL_NULL) {
            if (!v.isNull()) {
                const QString name = i < unsigned(positions.size()) ? positions.at(int(i)) : QString();
                texts[int(i)] = encodeText(v, name, sql);
                const QByteArray &text = texts.at(int(i));
                const unsigned declared = type == SQL_NULL ? 0 : declaredInput->getLength(&st, i);
                if (declared > 0 && unsigned(text.size()) > declared) {
                    qsizetype used = text.size();
                    while (used > 0 && text.at(used - 1) == ' ')
                        --used;
                    if (unsigned(used) > declared)
                        throw DbError::textTooLong(columnOfParameter(sql, name), int(declared), used, sql);
                }
            }
            builder->setType(&st, i, SQL_VARYING + 1);
            // At least 1, so a null or empty text still gets a valid length.
            builder->setLength(&st, i, unsigned(qMax<qsizetype>(1, texts.at(int(i)).size())));
        } else {
            // The "+ 1" sets the nullable bit, so any parameter may carry a null flag.
            builder->setType(&st, i, type + 1);
        }
    }
    IMessageMetadata *meta = builder->getMetadata(&st);
    // Released before the check, so the builder is let go even when a call failed.
    builder->release();
    st.check(sql);
    input.adopt(st, meta);

    for (unsigned i = 0; i < count; ++i) {
        const QVariant &v = values.at(int(i));
        short *nullFlag = input.nullFlag(i);
        unsigned char *p = input.data(i);
        if (v.isNull()) {
            *nullFlag = -1;
            continue;
        }
        *nullFlag = 0;
        const unsigned type = meta->getType(&st, i) & ~1u;
        const int scale = meta->getScale(&st, i);
        switch (type) {
        case SQL_VARYING: {
            const QByteArray &b = texts.at(int(i));
            // VARYING layout: a two-byte length followed by the bytes.
            const unsigned short len = static_cast<unsigned short>(b.size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + sizeof len, b.constData(), size_t(b.size()));
            break;
        }
        case SQL_SHORT: {
            const qint64 n = toInteger(v, scale);
            // Checked after scaling: 400 into a SMALLINT of scale -2 is 40000 and is refused.
            if (n < -32768 || n > 32767)
                throw DbError(QStringLiteral("Broj %1 je prevelik za polje baze.").arg(v.toString()), {}, 0, sql);
            const short s = short(n);
            std::memcpy(p, &s, sizeof s);
            break;
        }
        case SQL_LONG: {
            const qint64 n = toInteger(v, scale);
            if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                throw DbError(QStringLiteral("Broj %1 je prevelik za polje baze.").arg(v.toString()), {}, 0, sql);
            const qint32 l = qint32(n);
            std::memcpy(p, &l, sizeof l);
            break;
        }
        case SQL_INT64: {
            const qint64 n = toInteger(v, scale);
            std::memcpy(p, &n, sizeof n);
            break;
        }
        case SQL_FLOAT: {
            const float f = float(v.toDouble());
            std::memcpy(p, &f, sizeof f);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            const double x = v.toDouble();
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case SQL_TYPE_DATE: {
            const QDate date = toDate(v);
            if (!date.isValid())
                throw DbError(QStringLiteral("Neispravan datum."), {}, 0, sql);
            const ISC_DATE dt = encodeDate(date);
            std::memcpy(p, &dt, sizeof dt);
            break;
        }
        case SQL_TYPE_TIME: {
            const QTime time = toTime(v);
            if (!time.isValid())
                throw DbError(QStringLiteral("Neispravno vrijeme."), {}, 0, sql);
            const ISC_TIME t = encodeTime(time);
            std::memcpy(p, &t, sizeof t);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime dt = toDateTime(v);
            if (!dt.isValid())
                throw DbError(QStringLiteral("Neispravan datum i vrijeme."), {}, 0, sql);
            ISC_TIMESTAMP ts;
            ts.timestamp_date = encodeDate(dt.date());
            ts.timestamp_time = encodeTime(dt.time());
            std::memcpy(p, &ts, sizeof ts);
            break;
        }
        case SQL_BLOB: {
            // Blob data is written now, in this transaction, and only its id goes into the
            // message; a text uses the same Windows-1250 path as a text parameter.
            const QByteArray data = encodeText(v, i < unsigned(positions.size()) ? positions.at(int(i)) : QString(), sql);
            ISC_QUAD id;
            writeBlob(st, tr.database().attachment(), tr.handle(), &id, data);
            std::memcpy(p, &id, sizeof id);
            break;
        }
        case SQL_BOOLEAN: {
            // The boolean is one byte, 1 or 0.
            const unsigned char b = v.toBool() ? 1 : 0;
            *p = b;
            break;
        }
        default:
            throw DbError(QStringLiteral("Vrsta parametra %1 nije podržana.").arg(type), {}, 0, sql);
        }
    }
    st.check(sql);
}

QVariant Query::Impl::readColumn(detail::Status &st, Transaction &tr, unsigned i)
{
    const Message::Field &field = output.fields[i];
    if (*output.nullFlag(i))
        return QVariant();
    const unsigned char *p = output.data(i);
    const unsigned type = field.type;
    const int scale = field.scale;
    switch (type) {
    case SQL_TEXT:
        // A CHAR column comes back at its full declared length, trailing blanks included.
        return fromWin1250(reinterpret_cast<const char *>(p), qsizetype(field.length));
    case SQL_VARYING: {
        unsigned short len = 0;
        std::memcpy(&len, p, sizeof len);
        return fromWin1250(reinterpret_cast<const char *>(p + sizeof len), len);
    }
    case SQL_SHORT: {
        short s;
        std::memcpy(&s, p, sizeof s);
        // A scaled column becomes a double; unscaled SMALLINT and INTEGER become int, and BIGINT
        // becomes qint64.
        return scale < 0 ? QVariant(detail::doubleFromScaled(s, -scale)) : QVariant(int(s));
    }
    case SQL_LONG: {
        qint32 l;
        std::memcpy(&l, p, sizeof l);
        return scale < 0 ? QVariant(detail::doubleFromScaled(l, -scale)) : QVariant(int(l));
    }
    case SQL_INT64: {
        qint64 n;
        std::memcpy(&n, p, sizeof n);
        return scale < 0 ? QVariant(detail::doubleFromScaled(n, -scale)) : QVariant(n);
    }
    case SQL_FLOAT: {
        float f;
        std::memcpy(&f, p, sizeof f);
        return double(f);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double x;
        std::memcpy(&x, p, sizeof x);
        return x;
    }
    case SQL_TYPE_DATE: {
        ISC_DATE dt;
        std::memcpy(&dt, p, sizeof dt);
        return decodeDate(dt);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, p, sizeof t);
        return decodeTime(t);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        const QByteArray data = readBlob(st, tr.database().attachment(), tr.handle(), &id);
        // Sub-type 1 is text and is decoded; any other blob comes back as raw bytes.
        if (field.subType == 1)
            return fromWin1250(data);
        return data;
    }
    case SQL_BOOLEAN:
        return bool(*p);
    case SQL_NULL:
        return QVariant();
    default:
        throw DbError(QStringLiteral("Vrsta stupca %1 nije podržana.").arg(type));
    }
}

// Reads every column of the current output buffer into row, blobs included, which are read in full
// right away.
void Query::fetchRow()
{
    detail::Status &st = d->fetchStatus;
    const unsigned count = d->output.count();
    d->row.resize(int(count));
    for (unsigned i = 0; i < count; ++i)
        d->row[int(i)] = d->readColumn(st, m_tr, i);
    d->rowValid = true;
}

void Query::prepareToRun()
{
    // Every run is noted, whether or not it needs a prepare.
    if (d->stmt)
        m_tr.database().noteStatement(m_sql);
    else
        prepareIfNeeded();
}

// Closes any open cursor first. A select with output columns opens a cursor, reads its first row
// and returns 0 instead of a row count; when a row is found the cursor stays open. Other
// statements run once, read any returned row into value() and return the affected count cast to
// int.
int Query::exec()
{
    close();
    prepareToRun();
    if (!m_tr.isActive())
        throw DbError(QStringLiteral("Transakcija nije pokrenuta."), {}, 0, m_sql);
    d->fillInput(m_tr, m_sql);
    detail::Status st;
    const bool hasOutput = d->output.meta && d->output.count() > 0;
    if (d->type == isc_info_sql_stmt_select && hasOutput) {
        // A select run for its effect or its first row: read that row.
        openCursor();
        next();
        return 0;
    }
    d->stmt->execute(&st, m_tr.handle(), d->input.meta, d->input.meta ? d->input.buffer.data() : nullptr,
                     hasOutput ? d->output.meta : nullptr, hasOutput ? d->output.buffer.data() : nullptr);
    st.check(m_sql);
    if (hasOutput)
        fetchRow();
    const ISC_UINT64 affected = d->stmt->getAffectedRecords(&st);
    st.check(m_sql);
    return int(affected);
}

void Query::open()
{
    close();
    prepareToRun();
    openCursor();
}

// Needs the prepared statement from prepareToRun(); open() and exec() both come through here.
void Query::openCursor()
{
    if (!m_tr.isActive())
        throw DbError(QStringLiteral("Transakcija nije pokrenuta."), {}, 0, m_sql);
    d->fillInput(m_tr, m_sql);
    detail::Status st;
    IResultSet *cursor = d->stmt->openCursor(&st, m_tr.handle(), d->input.meta,
                                             d->input.meta ? d->input.buffer.data() : nullptr,
                                             d->output.meta, 0);
    st.check(m_sql);
    d->cursor = cursor;
}

// Returns false with no cursor. An engine error throws first; any other result than a row ends the
// data and closes the cursor.
bool Query::next()
{
    d->rowValid = false;
    if (!d->cursor)
        return false;
    detail::Status &st = d->fetchStatus;
    const int rc = d->cursor->fetchNext(&st, d->output.buffer.data());
    st.check(m_sql);
    if (rc != IStatus::RESULT_OK) {
        close();
        return false;
    }
    fetchRow();
    return true;
}

// Lets go of the cursor without asking the engine to close it, and drops the current row.
void Query::dropCursor()
{
    if (d->cursor)
        d->cursor->release();
    d->cursor = nullptr;
    d->rowValid = false;
}

// The last row fetched stays readable through value() after close, since rowValid is left as it
// was.
void Query::close()
{
    if (!d->cursor)
        return;
    detail::Status st;
    d->cursor->close(&st);
    if (st.failed())
        d->cursor->release(); // its transaction has ended already
    d->cursor = nullptr;
}

bool Query::isOpen() const
{
    return d->cursor != nullptr;
}

int Query::columnCount() const
{
    return int(d->columns.size());
}

QString Query::columnName(int i) const
{
    // An index out of range gives an empty name.
    return d->columns.value(i);
}

int Query::columnIndex(const QString &name) const
{
    // With duplicate aliases the first one wins.
    for (int i = 0; i < d->columns.size(); ++i)
        if (d->columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Query::value(int i) const
{
    // No current row or a bad index gives a null value, where value(name) throws on an unknown
    // column.
    if (!d->rowValid || i < 0 || i >= d->row.size())
        return QVariant();
    return d->row.at(i);
}

QVariant Query::value(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Stupac %1 ne postoji u upitu.").arg(name), {}, 0, m_sql);
    return value(i);
}

// Opens anew, so any earlier cursor is closed; the final next() closes this one.
QVector<QVariantList> Query::fetchAll()
{
    QVector<QVariantList> rows;
    open();
    while (next())
        rows.append(QVariantList(d->row.begin(), d->row.end()));
    return rows;
}

// The first column of the first row, or a null value when there is no row; the cursor is closed
// even when more rows remain.
QVariant Query::scalar()
{
    open();
    QVariant v;
    if (next())
        v = value(0);
    close();
    return v;
}

qint64 generatorValue(Transaction &t, const QString &generator, int increment)
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    // The name is pasted into the SQL text, so only a plain identifier is accepted; GEN_ID with
    // increment 0 reads the current value, and 1 gives the next one.
    if (!ident.match(generator).hasMatch())
        throw DbError(QStringLiteral("Neispravno ime generatora: %1").arg(generator));
    Query q(t, QStringLiteral("SELECT GEN_ID(%1,%2) FROM RDB$DATABASE").arg(generator).arg(increment));
    return q.scalar().toLongLong();
}

} // namespace kalvor::db
