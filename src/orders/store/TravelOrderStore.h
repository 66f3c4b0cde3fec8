#pragma once

#include "orders/model/TravelOrder.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace kalvor {

class Settings;
namespace db {
class Transaction;
}

// Where the editor sends the user when a save is refused.
enum class OrderTab { BasicI, Sections, Rates, Advances, Receipts, Cash, BasicII };
enum class OrderField {
    FirstDriver,
    Label,
    Vehicle,
    SectionOdometer,
    Country,
    RateTable,
    AdvanceList,
    ReceiptList,
    SectionList,
    CashList,
    Return, // "Povratak:" on "Osnovni podaci II"
};

// A refused or failed save: the message to show and, for a refusal, the tab
// and field to go to; `row` is the row of that tab's list the problem is
// about (-1 when it is about no single row).
struct SaveProblem
{
    QString message;
    OrderTab tab = OrderTab::BasicI;
    OrderField field = OrderField::Label;
    int row = -1;
};

struct SaveOutcome
{
    bool saved = false;
    // The refusal of a check (nothing was written) or the failure of the
    // writes (everything was rolled back).
    std::optional<SaveProblem> problem;
    bool writeFailed = false;
};

struct LoadOutcome
{
    bool found = false;
    // The order has no cash entries and the settings ask to offer the
    // automatic ones.
    bool offerAutomaticCash = false;
};

// Loads, validates and writes travel orders on the write transaction of the
// connection.
class TravelOrderStore
{
public:
    TravelOrderStore(db::Transaction &write, const Settings &settings);

    // Loads the order with the id. Without such an order `order` is left as
    // it was. The employees are matched against the editor's lists.
    LoadOutcome load(int id, TravelOrder &order, const OrderEmployeeLists &lists);

    // Loads the order and turns it into a new order based on it, with the
    // accounting date today and the order date ten days back.
    bool loadCopy(int sourceId, TravelOrder &order, const OrderEmployeeLists &lists,
                  const QDate &today = QDate::currentDate());

    // The checks of a save, in order; for a new order also reads the entry
    // time from the server, proposes the label again when labels are
    // automatic and the label is not one the user typed (`labelTyped`), and
    // tests that the label is unused. The label is trimmed.
    std::optional<SaveProblem> validate(TravelOrder &order, bool labelTyped = false);

    // Validates and writes the order in one transaction. On success the
    // order holds what was stored: its id, the ids of the rows inserted, its
    // cash entries pointing at it, the dates written for rows without one,
    // and empty deleted-row lists, so that saving it again changes nothing.
    // On failure the order is as it was (apart from what the checks set: the
    // trimmed or generated label and the entry time). A stored row that the
    // save would update but that was deleted meanwhile (in the cash register
    // or by another program) fails the save with a message naming the row.
    SaveOutcome save(TravelOrder &order, const QDate &today = QDate::currentDate(), bool labelTyped = false);

    // The last failure's database text, for the log and the tests.
    const QString &lastError() const { return m_lastError; }

    // The currencies whose rates the order's table must hold before it can
    // be saved: those the order uses (advances, receipts, the allowance
    // currency), and besides the accounting currency, which needs no rate
    // to be converted, the currencies of the settlement's nonzero amounts,
    // the currencies of the stays' totals under method 4 and the
    // alternative currency that third currencies are converted into.
    QStringList currenciesNeedingRates(const TravelOrder &order) const;

    static QString missingRatesMessage(const QStringList &codes);
    static QString headerFailureMessage();
    static QString childrenFailureMessage();
    // "Nalog sa definiranom oznakom već postoji! ..."
    static QString labelInUseMessage();
    // "Djelatnik X ima akontaciju, a nije na nalogu ..."
    static QString advanceOffOrderMessage(const QString &employeeName);
    // "<row> je u međuvremenu obrisana u drugom prozoru ili programu;
    // otvorite nalog ponovno."
    static QString vanishedRowMessage(const QString &row);
    // The journey the order describes cannot have happened: the return
    // before the departure, or an odometer reading lower than one of an
    // earlier section. Named with the tab and the field to correct.
    static QString returnBeforeDepartureMessage(const QDateTime &departure, const QDateTime &ret);
    static QString odometerGoesDownMessage(const SectionRow &earlier, const SectionRow &later);
    // "Nalog je u međuvremenu promijenjen u drugom prozoru ili programu
    // (<what>); otvorite ga ponovno."
    static QString changedElsewhereMessage(const QString &what);

    // The ids the rows with ids of their own have in the database after the
    // writes, by their position in the order's lists.
    struct StoredIds
    {
        QVector<int> advances, receipts, sections, cash;
    };

private:
    void writeHeader(const TravelOrder &order, int id);
    void writeSmallChildren(const TravelOrder &order, int id);
    StoredIds writeRowsWithIds(const TravelOrder &order, int id, const QSet<int> &untouchedCash);
    std::optional<SaveProblem> changedElsewhere(const TravelOrder &order);
    std::optional<SaveProblem> changedWhileChecked(const TravelOrder &order);
    std::optional<SaveProblem> claimLabel(TravelOrder &written, bool labelTyped);

    db::Transaction &m_write;
    const Settings &m_settings;
    QString m_lastError;
};

// The record versions of a stored order's rows, one text per row ("A:17:3021":
// the table's tag, the row's id or 0, the number of the transaction that
// wrote the row's current version), in a fixed order. Every committed change
// of a row, in this program or any other, gives it a new version; a row
// added or deleted adds or removes a text. Empty when the order is not
// stored.
QStringList ReadOrderVersions(db::Transaction &t, int orderId);

// The record versions of the order's cash entries among `versions` (as
// ReadOrderVersions gives them), by the entry's id.
QHash<int, qint64> CashEntryVersions(const QStringList &versions);

// What changed between two readings of an order's versions, as the parts of
// the order the user knows ("podaci naloga", "akontacije" …); empty when the
// order is as it was. Rows with ids of their own that are gone are left to
// the writes, which name them; a missing order row says nothing here either.
QStringList ChangedOrderParts(const QStringList &read, const QStringList &now);

namespace detail {
// Thrown inside a save when an update of a stored row met no row.
struct VanishedRow
{
    SaveProblem problem;
};
} // namespace detail

} // namespace kalvor
