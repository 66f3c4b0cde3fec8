#pragma once

#include "core/TDataModule1.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <optional>

namespace kalvor {

// What stands in the way of deleting a record, as its repository sees it.
// A record in use by others is either deleted after a second question
// (Confirm, the reason is the question) or not at all (Refused, the reason
// is the message shown).
struct RemovalCheck
{
    enum class Outcome { Free, Confirm, Refused };
    Outcome outcome = Outcome::Free;
    QString reason;

    static RemovalCheck free() { return {}; }
    static RemovalCheck confirm(const QString &question) { return {Outcome::Confirm, question}; }
    static RemovalCheck refused(const QString &message) { return {Outcome::Refused, message}; }
};

// The repository of one table's records, the shape every list-and-record
// screen's logic follows:
//
//   QVector<Record> list(<the list's filter>);    records with `int id`
//   std::optional<Record> load(int id);          empty when there is no row
//   int insert(const Record &);                   the identifier drawn
//   int update(const Record &);                   writes record.id, returns it
//   RemovalCheck removalCheck(int id);            the delete's safeguard
//   void remove(int id);                          deletes the row only
//
// Single statements run in the write transaction (`IBTransaction1`), each a
// unit of its own that is committed at once or rolled back and rethrown as
// db::DbError; lists run in the read transaction (`Read`).
//
// RecordRepository<Record> below does all but list() for a table with an
// integer key drawn from a generator; the record type has `int id` and
// `static Record fromQuery(const db::Query &)` over "SELECT *":
//
//   class PartnerRepository : public RecordRepository<PartnerRecord>
//   {
//   public:
//       explicit PartnerRepository(TDataModule1 &data)
//           : RecordRepository(data, {"PARTNERI", "IDPARTNER", "GEN_PARTNERI_ID"}) {}
//       QVector<PartnerRecord> list() { return readList("SELECT * FROM PARTNERI ORDER BY NAZIV"); }
//       RemovalCheck removalCheck(int id) override;      // when it has one
//   protected:
//       QString insertStatement() const override;        // "INSERT ... VALUES (:ID, ...)"
//       QString updateStatement() const override;        // "UPDATE ... WHERE IDPARTNER=:ID"
//       void bindFields(db::Query &q, const PartnerRecord &p) const override;  // :ID and the fields
//   };

// The version (RDB$RECORD_VERSION) in which each loaded row was read. A
// change made on a loaded row is written only over that same version: a
// row another window or program changed or deleted since is not
// overwritten, and the change is refused with
// RowChangedElsewhereMessage() instead of silently undoing the other's.
class RowVersions
{
public:
    // " AND RDB$RECORD_VERSION=:VERZIJA" when the row's version is known,
    // with the value bound by bind(); nothing for a row not loaded.
    QString condition(int id) const;
    void bind(db::Query &q, int id) const;
    void remember(int id, qint64 version) { m_versions.insert(id, version); }
    // Reads the row's version in `t`, after writing it.
    void read(db::Transaction &t, const QString &table, const QString &key, int id);
    void forget(int id) { m_versions.remove(id); }

private:
    QHash<int, qint64> m_versions;
};

// "Zapis je u međuvremenu promijenjen ili obrisan …": a change refused
// because the row is no longer the version it was made on.
QString RowChangedElsewhereMessage();

// The names that the shared statements of a record table use.
struct RecordTableNames
{
    QString table;      // e.g. DJELATNICI
    QString key;        // its integer key column, e.g. IDDJ
    QString generator;  // the generator of new keys, e.g. GEN_DJELATNICI_ID
};

// The statements every record table shares, without the record type.
class RecordTable
{
public:
    RecordTable(TDataModule1 &data, RecordTableNames names);
    virtual ~RecordTable() = default;

    const RecordTableNames &names() const { return m_names; }

    // "DELETE FROM <table> WHERE <key>=:ID": the row only; what refers to it
    // stays.
    void remove(int id);

protected:
    TDataModule1 &data() const { return m_data; }
    // "SELECT * FROM <table> WHERE <key>=:ID"; `read` gets the row. False
    // when there is none.
    bool readRow(int id, const std::function<void(const db::Query &)> &read);
    // Draws the key from the generator and runs `sql` with `bind` (which
    // binds the key it is given); returns the key.
    int insertRow(const QString &sql, const std::function<void(db::Query &, int id)> &bind);
    // Runs one writing statement as a unit of its own.
    void writeRow(const QString &sql, const std::function<void(db::Query &)> &bind);
    // Runs the update `sql` ("... WHERE <key>=:ID") of the row `id` as a
    // unit of its own, over the version in which the row was loaded; throws
    // db::DbError with RowChangedElsewhereMessage() when that version is
    // gone.
    void updateRow(int id, const QString &sql, const std::function<void(db::Query &)> &bind);
    // Runs a list statement in the read transaction; `row` gets each row.
    void readRows(const QString &sql, const QVariantMap &params, const std::function<void(const db::Query &)> &row);
    // A count (or any single value as int) in the write transaction.
    int count(const QString &sql, const QVariantMap &params);

private:
    TDataModule1 &m_data;
    RecordTableNames m_names;
    RowVersions m_versions;
};

template <typename Record>
class RecordRepository : public RecordTable
{
public:
    using RecordTable::RecordTable;

    std::optional<Record> load(int id)
    {
        std::optional<Record> result;
        readRow(id, [&](const db::Query &q) { result = Record::fromQuery(q); });
        return result;
    }
    int insert(const Record &record)
    {
        return insertRow(insertStatement(), [&](db::Query &q, int id) {
            Record row = record;
            row.id = id;
            bindFields(q, row);
        });
    }
    int update(const Record &record)
    {
        updateRow(record.id, updateStatement(), [&](db::Query &q) { bindFields(q, record); });
        return record.id;
    }
    // Nothing stands in the way unless the repository says so.
    virtual RemovalCheck removalCheck(int id)
    {
        Q_UNUSED(id);
        return RemovalCheck::free();
    }

protected:
    QVector<Record> readList(const QString &sql, const QVariantMap &params = {})
    {
        QVector<Record> rows;
        readRows(sql, params, [&](const db::Query &q) { rows.append(Record::fromQuery(q)); });
        return rows;
    }
    virtual QString insertStatement() const = 0;
    virtual QString updateStatement() const = 0;
    // Binds :ID (the record's id) and the fields both statements name.
    virtual void bindFields(db::Query &q, const Record &record) const = 0;
};

} // namespace kalvor
