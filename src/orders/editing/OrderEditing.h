#pragma once

#include "core/Prompter.h"
#include "orders/model/RouteSections.h"
#include "orders/model/TravelOrder.h"
#include "orders/settlement/CostTree.h"
#include "orders/settlement/MultiCountryView.h"
#include "orders/settlement/OrderAdvances.h"
#include "orders/settlement/OrderAllowances.h"
#include "orders/settlement/OrderReceipts.h"
#include "orders/settlement/Settlement.h"
#include "orders/store/OrderChoiceLists.h"
#include "orders/store/TravelOrderStore.h"
#include "reference/MultiCountryCalculator.h"
#include "vehicles/LastOdometer.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace kalvor {

class Prompter;
class Settings;
class TDataModule1;
namespace db {
class Transaction;
class TransactionGuard;
}

// The eleven tabs of the order editor, in their order on the screen.
enum class EditorTab {
    BasicI,           // "Osnovni podaci I"
    BasicII,          // "Osnovni podaci II"
    Rates,            // "Tečaj"
    Advances,         // "Akontacije"
    Sections,         // "Dionice"
    Receipts,         // "Računi"
    AllowanceDetails, // "Detalji - obračun dnevnica"
    Settlement,       // "Obračun"
    Costs,            // "Troškovi naloga"
    Cash,             // "Blagajna"
    Print,            // "Ispis naloga"
};
constexpr int kEditorTabCount = 11;

// The tab on which a refused save sends the user.
EditorTab EditorTabOf(OrderTab tab);

// One open travel order in the editor: the order being edited, its store,
// the settings in force, the choice lists and the results of the
// computations. Every user action of the editor is a method here; the
// editor's widgets only show what this object holds and call its methods,
// so every rule can be run without a window, and a second editor ("Novi
// nalog prema ovom") is simply a second object.
//
// How a tab attaches (contract for every tab widget of src/orders/ui):
// - The tab is a QWidget subclass of OrderTabPage (orders/ui/OrderTabPage.h)
//   whose constructor takes `OrderEditing &` and the parent; it builds its
//   controls and connects to the signals below. It keeps no copy of the
//   order: it shows `order()` and the results (`sectionTotals()`,
//   `settlement()`, `costTree()` …).
// - It refreshes everything on `orderReplaced()` (opened, reloaded, copied),
//   and the parts it shows on `changed(Part)` and `recalculated()`.
// - An edit of a field is written into the order at once: either through a
//   method of this object that carries the field's rule (setters below,
//   `chooseVehicle`, `addLoader` …), or for a plain field by writing
//   `order().field` and calling `edited(Part)`, which announces it.
//   A tab never talks to another tab.
// - Texts of numeric fields are checked with `checkNumber` before they are
//   taken (a refusal is shown and the field keeps focus).
// - `OrderTabPage::shown()` is called when the tab becomes current (after
//   `tabShowing` ran the tab's duties); `focusField(OrderField, row)` puts
//   the focus on a field (or a list's row) named by a refused save.
// How a tab plugs into the editor: TNoviNalog.cpp holds the list of the
// eleven tabs (object name, caption, factory); replacing a placeholder by the
// real class is one line in that list. More logic for a tab may live in a
// separate OrderEditing*.cpp file: add its methods in a marked block of this
// header.
class OrderEditing : public QObject
{
    Q_OBJECT
public:
    enum class Mode { New, Existing, Copy };

    // What an edit touched; the tabs refresh what depends on it.
    enum class Part {
        Header,      // place, label, relation, task, masses, tachograph, refrigeration
        Dates,       // order date, accounting date, departure, return and their flags
        Vehicle,     // vehicle or trailer (with their masses)
        Crew,        // drivers, co-drivers, loaders
        Country,     // country and allowance rate
        Rates,       // the order's rate table, base and alternative currency
        Advances,
        Receipts,
        Sections,
        Settlement,  // method, prices, flags
        MultiCountry,
        Cash,
    };
    Q_ENUM(Part)

    OrderEditing(TDataModule1 &data, const Settings &settings, QObject *parent = nullptr);
    ~OrderEditing() override;

    // ---- opening ---------------------------------------------------------
    // Each fills the choice lists first; with an empty list of drivers,
    // currencies or vehicles it shows the refusal and returns false. Then the
    // opening steps for the mode run and `orderReplaced()` is emitted.
    bool openNew();
    bool openExisting(int id);
    bool openCopy(int sourceId);
    // "Obnovi": loads the stored order again, unsaved changes dropped.
    bool reload();

    Mode mode() const { return m_mode; }
    bool isNewOrder() const { return m_mode != Mode::Existing; }
    int sourceId() const { return m_sourceId; }

    // ---- access ----------------------------------------------------------
    TravelOrder &order() { return m_order; }
    const TravelOrder &order() const { return m_order; }
    const Settings &settings() const { return m_settings; }
    TDataModule1 &data() const { return m_data; }
    db::Transaction &write() const;
    db::Transaction &read() const;
    TravelOrderStore &store() { return *m_store; }
    Prompter &prompter() const;
    const OrderChoiceLists &lists() const { return m_lists; }
    // `DefValuta`, or the first currency of the list when it is empty.
    QString accountingCurrency() const;
    // The moment the editor opened the order (new orders: label date kind 2).
    const QDateTime &entryMoment() const { return m_entryMoment; }
    // The title panel's label: the label as typed, "N/A" for an unsaved copy
    // without one.
    QString titleLabel() const;
    // The date the entry fields of sections, receipts and advances start at.
    const QDate &entryFieldsDate() const { return m_entryFieldsDate; }
    // The date of the rate list on "Tečaj".
    const QDate &rateListDate() const { return m_rateListDate; }
    // Whether the tab "Detalji - obračun dnevnica" is shown.
    bool multiCountryTabVisible() const { return m_multiCountryVisible; }
    void setMultiCountryTabVisible(bool visible);

    // Clock of the editing ("today" of the defaults); tests may fix it.
    QDateTime now() const;
    QDate today() const { return now().date(); }
    void setClock(std::function<QDateTime()> clock);

    // ---- computation results ---------------------------------------------
    const SectionTotals &sectionTotals() const { return m_sectionTotals; }
    const SettlementResult &settlement() const { return m_settlement; }
    // Built when it is first read after a change ("Troškovi naloga" shown),
    // so that a recalculation does not build a tree nobody sees.
    const QVector<CostEmployee> &costTree() const;
    const StayCalculation &stays() const { return m_stays; }
    const std::optional<ReferenceRate> &referenceRate() const { return m_referenceRate; }
    AllowanceRules allowanceRules() const;
    // "Ukupno sati: … - Broj dnevnica: …" or "NIJE DEFINIRAN POVRATAK!"
    QString allowanceInfo() const;
    // The employees of the order for the advance tab's employee choice,
    // collected before every tab change.
    const QVector<EmployeeRef> &advanceEmployees() const { return m_advanceEmployees; }

    // ---- user actions ----------------------------------------------------
    // Announces an edit written straight into order().
    void edited(Part part);

    // "Proračun": sections, the five methods and the standard view (the cost
    // tree follows when it is read); emits recalculated().
    void recalculate();
    // The sections' totals only (after every change of the section list);
    // with "Odredi prema dionicama" the journey follows them.
    void deriveSections();
    // The multi-country text evaluated again.
    void evaluateStays();
    // The duties of a tab change: before any change the order's employees
    // are collected for the advances; the tab being shown then gets its own
    // duty (proposed totals on "Obračun", the cost tree on "Troškovi naloga" …).
    void tabShowing(EditorTab tab);

    // "Registriraj" / "Snimi promjene": validates and writes. A refusal or a
    // failure is shown to the user (refusal: the caller moves to its tab and
    // field); on success the order is stored and saved() is emitted.
    SaveOutcome save();

    // ---- tab "Osnovni podaci I" and the title --------------------------
    void setLabel(const QString &label);
    // "Odredi oznaku naloga": a generated label, the next one no other order
    // holds; an empty one leaves the field. The only way a stored order's
    // label changes other than by typing.
    void determineLabel();
    // Leaving "Datum naloga:" / "Datum obračuna:": the label of an order not
    // stored yet is proposed again when its date kind is that date and
    // labels are automatic; a stored order keeps its label.
    void leaveOrderDate();
    void leaveAccountingDate();
    void setOrderDate(const QDate &date);
    // Changing "Datum obračuna:": the rate list follows, a new order copies
    // the rates of that date, the summaries are refreshed.
    void setAccountingDate(const QDate &date);
    // Choosing a vehicle (by list index, -1 none) loads its masses and the
    // last odometer reading.
    void chooseVehicle(int index);
    void chooseTrailer(int index);
    const OdometerReading &lastOdometer() const { return m_lastOdometer; }
    // With `PopuniKm` a new order puts the last reading into the section
    // odometer field: the text it proposes (empty otherwise).
    const QString &proposedSectionOdometer() const { return m_proposedOdometer; }
    // Driver slots 0, 1 (drivers) and 2, 3 (co-drivers): by list index, -1
    // empties the slot ("X"). An employee who leaves the order with this
    // (or with `removeLoader`) while he has advances is asked about: Yes
    // removes him and his advances, No keeps both.
    void chooseCrewMember(int slot, int listIndex);
    void clearCrewSlot(int slot);
    EmployeeRef crewSlot(int slot) const;
    // Loaders: add the employee of the list unless listed; remove by row.
    bool addLoader(int employeeIndex);
    void removeLoader(int row);
    void chooseRelation(const QString &relation);
    // Changing the country looks the reference allowance rate up again.
    void setCountry(const QString &country);

    // ---- tab "Osnovni podaci II" --------------------------------------
    void setReturnDefined(bool on);
    void setDurationFromSections(bool on);
    // Refrigeration meter left: formatted, an end below the start swapped.
    void leaveRefrigerationMeter();
    // "Kupljeno/potrošnja": litres and consumption text ("N/A" when none).
    QString refrigerationLitresText() const;
    QString refrigerationConsumptionText() const;

    // ---- tab "Tečaj" ---------------------------------------------------
    void setRateListDate(const QDate &date);
    QVector<ListedRate> listedRates() const;
    void copyRate(const ListedRate &rate);
    void copyAllRates();
    void clearRate(int row);
    void setAlternativeCurrency(const QString &code);
    void setTwoCurrencies(bool on);
    bool sameCurrencies() const;

    // ---- tab "Dionice" -------------------------------------------------
    // "Dodaj": the checks of a new row (message shown, focus named), then
    // appended; false when refused.
    SectionCheck addSection(const SectionRow &row, const QString &odometerText, const QString &relationText);
    // "Promijeni": false when the row was not changed.
    bool changeSection(int index, const SectionRow &row);
    void removeSection(int index);

    // ---- checks of entry fields ------------------------------------------
    // A number typed into a field: an empty text is 0; text that is not a
    // number, a negative value (unless allowed) or a value of `maxDigits`
    // integer digits or more is refused with a message naming the field.
    // Returns whether the text may be taken.
    bool checkNumber(const QString &text, const QString &fieldName, int maxIntegerDigits = 10,
                     bool allowNegative = false) const;
    // A text of a column of at most `maxLength` characters in Windows-1250:
    // refused naming the field when a character cannot be stored.
    bool checkText(const QString &text, const QString &fieldName) const;

    // ---- further actions of the other tabs are declared below ------------

    // ---- the label proposal ---------------------------------------------
    // The line beside the label when the proposed label moved past one in
    // use ("Oznaka … već postoji; …"); empty otherwise.
    const QString &labelNote() const { return m_labelNote; }
    // Whether the label is one the user typed rather than the proposal: a
    // typed label is saved as it is, a proposal is proposed again at saving.
    bool labelTyped() const;

    // ---- an employee leaving the order -----------------------------------
    // "Djelatnik … ima akontacije na ovom nalogu (…). Želite li ga ukloniti …"
    static QString leavingWithAdvancesQuestion(const QString &name, const QStringList &amounts);

    // ---- tabs "Akontacije", "Računi", "Detalji - obračun dnevnica",
    // ---- "Obračun", "Blagajna" (OrderEditingMoney.cpp) ---------------------
    // Advances: the checks and the cash desk check of OrderAdvances; every
    // change is announced as Part::Advances (and Part::Rates when the
    // alternative currency was taken from the advance).
    bool addAdvance(AdvanceEntry &entry);
    bool changeAdvance(int row, const AdvanceEntry &entry);
    void removeAdvance(int row);
    AdvanceEntry advanceEntryOf(int row) const;
    // The summaries beside the list; a missing rate is warned about once.
    AdvanceSummary advanceSummary();
    // Receipts: the checks of OrderReceipts, and a fuel receipt's odometer
    // reading far from the sections' asked about as a section's is;
    // announced as Part::Receipts.
    bool addReceipt(ReceiptEntry &entry);
    bool changeReceipt(int row, const ReceiptEntry &entry);
    void removeReceipt(int row);
    ReceiptEntry receiptEntryOf(int row) const;
    ReceiptSummary receiptSummary();
    ReceiptChoices receiptChoices() const;
    // The stays in several countries as the tab shows them, with the
    // duration check.
    MultiCountryView multiCountryView() const;
    // "Definiranje prelazaka državnih granica" confirmed: the calculator's
    // text becomes the order's and is evaluated again.
    void takeStayText(const QString &text);
    // "Ispravi od-do"
    void correctReturnToStays();
    // "Način obračuna:": the method; with `HideAlternativni` only its tab.
    void setSettlementMethod(int method);
    // Double click on the reference rate: amount and currency copied.
    bool copyReferenceRate();
    // "Proračun ukupne cijene naloga prema kilometrima"
    void proposeTotalPrices();
    // Leaving the percentage total / the fixed total.
    void leavePercentageTotal();
    void leaveFixedTotal();
    // "Stavke prema unesenom"
    void rebuildCashEntries();
    // The entry dialog confirmed: a new manual entry, or a changed one.
    void addCashEntry(const Blagajna &entry);
    void changeCashEntry(int row, const Blagajna &fromDialog);
    // "Obriši": asks first; false when nothing was deleted.
    bool deleteCashEntries(const QVector<int> &rows);

    // ---- guards of the editor's entry fields (OrderEditingEntry.cpp) -------
    // Whether anything of the order was changed since it was opened (the
    // duties of a tab change and the proposals they make do not count).
    bool hasUnsavedChanges() const { return m_modified; }
    // "Otkaži", Esc or "Obnovi" with unsaved changes: asks whether they may
    // be thrown away; true when nothing was changed or the user agrees.
    bool confirmDiscardingChanges(bool reloading);
    // Whether the allowance rate is the one the country gave (or the field is
    // empty), so that it follows when the country changes; a rate the clerk
    // typed stays.
    bool allowanceRateFollowsCountry() const;
    // A stored order's rate table gets an empty row for every currency of
    // the list without one, so that a rate can be typed in.
    void completeRateTable();
    // An odometer reading more than 10 000 km away from the nearest reading
    // of the order's other sections (without any, the vehicle's last
    // recorded one) is taken only when the user confirms it; the same for a
    // fuel receipt's reading. `changedRow`: the section being changed, -1
    // for a new one or a receipt.
    bool confirmOdometerReading(double km, int changedRow);
    // A typed time whose hours or minutes do not exist ("25:00") is refused
    // naming the field; true when the text may be taken.
    bool checkTime(const QString &text, const QString &fieldName) const;

signals:
    // The whole order is new (opened, reloaded, copied): every tab fills
    // itself again.
    void orderReplaced();
    // A part of the order changed.
    void changed(OrderEditing::Part part);
    void labelChanged(const QString &titleLabel);
    // New computation results are available.
    void recalculated();
    void multiCountryTabVisibilityChanged(bool visible);
    // The order was stored (a new order now has its id).
    void saved();

private:
    QString fillLists(bool activeOnly);
    bool refuseOpening(db::TransactionGuard &opening, const QString &message, Prompter::Kind kind);
    void prepareNew();
    bool loadStored(int id, db::TransactionGuard &opening);
    void afterOpening();
    void lookUpReferenceRate();
    void regenerateLabelFor(int dateKind);
    // Puts the proposed label of an order not stored yet into the field.
    void proposeLabel();
    bool confirmLeaving(const EmployeeRef &leaving, const TravelOrder &after);

    TDataModule1 &m_data;
    const Settings &m_settings;
    std::unique_ptr<TravelOrderStore> m_store;
    Mode m_mode = Mode::New;
    int m_sourceId = -1;
    TravelOrder m_order;
    OrderChoiceLists m_lists;
    QDateTime m_entryMoment;
    QDate m_entryFieldsDate;
    QDate m_rateListDate;
    bool m_multiCountryVisible = false;
    std::function<QDateTime()> m_clock;

    SectionTotals m_sectionTotals;
    SettlementResult m_settlement;
    mutable QVector<CostEmployee> m_costTree;
    mutable bool m_costTreeStale = true;
    StayCalculation m_stays;
    std::optional<ReferenceRate> m_referenceRate;
    QVector<EmployeeRef> m_advanceEmployees;
    OdometerReading m_lastOdometer;
    QString m_proposedOdometer;
    bool m_recalculating = false;
    // The label the editor proposed last, and the line about a label in use.
    QString m_proposedLabel;
    QString m_labelNote;
    // The relation of the order as stored (none for an order not stored).
    std::optional<QString> m_storedRelation;
    // Something was changed since the order was opened.
    bool m_modified = false;
};

} // namespace kalvor
