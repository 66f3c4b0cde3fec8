#pragma once

#include "core/Prompter.h"
#include "orders/editing/AdvancesEditing.h"
#include "orders/editing/CashEditing.h"
#include "orders/editing/CrewEditing.h"
#include "orders/editing/RatesEditing.h"
#include "orders/editing/ReceiptsEditing.h"
#include "orders/editing/StaysEditing.h"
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
// computations. Every user action of the editor is a method of this object
// or of one of its areas, so every rule can be run without a window, and a
// second editor ("Novi nalog prema ovom") is simply a second object.
//
// The areas: the tabs that edit a part of the order of their own talk to
// its area, a small class that holds no order of its own but works on this
// object's order, announces its edits through this object's signals and
// asks through its prompter:
//   crew()      drivers, co-drivers and loaders ("Osnovni podaci I")
//   rates()     the rate table and the currencies ("Tečaj")
//   advances()  "Akontacije"
//   receipts()  "Računi"
//   stays()     the stays in several countries ("Detalji - obračun dnevnica")
//   cash()      the order's cash entries ("Blagajna")
// What belongs to the whole order stays here: opening and saving, the
// header, dates, vehicle, country and journey, the sections, the settlement
// inputs, the computations and their results, the checks of typed values.
// A new area is a class of its own beside these (its own file pair in
// src/orders/editing) and one member here.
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
//   method of its area or of this object that carries the field's rule
//   (`crew().addLoader`, `chooseVehicle` …), or for a plain field by writing
//   `order().field` and calling `edited(Part)`, which announces it.
//   A tab never talks to another tab.
// - Texts of numeric fields are checked with `checkNumber` before they are
//   taken (a refusal is shown and the field keeps focus).
// - `OrderTabPage::shown()` is called when the tab becomes current (after
//   `tabShowing` ran the tab's duties); `focusField(OrderField, row)` puts
//   the focus on a field (or a list's row) named by a refused save.
// How a tab plugs into the editor: TNoviNalog.cpp holds the list of the
// eleven tabs (object name, caption, factory); replacing a placeholder by the
// real class is one line in that list.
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
    // Opens a new order, the stored order `id` (Existing) or a copy of the
    // stored order `id` (Copy). The choice lists are filled first (for a
    // stored order with the employees and vehicles no longer active too);
    // with an empty list of drivers, currencies or vehicles it shows the
    // refusal and returns false. Then the opening steps for the mode run and
    // `orderReplaced()` is emitted.
    bool open(Mode mode, int id = -1);
    // "Obnovi": loads the stored order again, unsaved changes dropped.
    bool reload();

    Mode mode() const { return m_mode; }
    bool isNewOrder() const { return m_mode != Mode::Existing; }
    int sourceId() const { return m_sourceId; }

    // ---- the areas -------------------------------------------------------
    CrewEditing &crew() { return m_crew; }
    const CrewEditing &crew() const { return m_crew; }
    RatesEditing &rates() { return m_rates; }
    const RatesEditing &rates() const { return m_rates; }
    AdvancesEditing &advances() { return m_advances; }
    const AdvancesEditing &advances() const { return m_advances; }
    ReceiptsEditing &receipts() { return m_receipts; }
    const ReceiptsEditing &receipts() const { return m_receipts; }
    StaysEditing &stays() { return m_staysArea; }
    const StaysEditing &stays() const { return m_staysArea; }
    CashEditing &cash() { return m_cash; }
    const CashEditing &cash() const { return m_cash; }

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
    const StayCalculation &stayCalculation() const { return m_stays; }
    const std::optional<ReferenceRate> &referenceRate() const { return m_referenceRate; }
    AllowanceRules allowanceRules() const;
    // "Ukupno sati: … - Broj dnevnica: …" or "NIJE DEFINIRAN POVRATAK!"
    QString allowanceInfo() const;

    // ---- user actions ----------------------------------------------------
    // Announces an edit written straight into order().
    void edited(Part part);

    // "Proračun": sections, the five methods and the standard view (the cost
    // tree follows when it is read); emits recalculated().
    void recalculate();
    // The same asked for by the user on "Obračun": a rate missing on the way
    // is warned about.
    void recalculateAndWarn();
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
    void chooseRelation(const QString &relation);
    // Changing the country looks the reference allowance rate up again.
    void setCountry(const QString &country);

    // ---- the label proposal ---------------------------------------------
    // The line beside the label when the proposed label moved past one in
    // use ("Oznaka … već postoji; …"); empty otherwise.
    const QString &labelNote() const { return m_labelNote; }
    // Whether the label is one the user typed rather than the proposal: a
    // typed label is saved as it is, a proposal is proposed again at saving.
    bool labelTyped() const;

    // ---- tab "Osnovni podaci II" --------------------------------------
    void setReturnDefined(bool on);
    void setDurationFromSections(bool on);
    // Refrigeration meter left: formatted, an end below the start swapped.
    void leaveRefrigerationMeter();
    // "Kupljeno/potrošnja": litres and consumption text ("N/A" when none).
    QString refrigerationLitresText() const;
    QString refrigerationConsumptionText() const;

    // ---- tab "Dionice" -------------------------------------------------
    // "Dodaj": the checks of a new row (message shown, focus named), then
    // appended; false when refused.
    SectionCheck addSection(const SectionRow &row, const QString &odometerText, const QString &relationText);
    // "Promijeni": false when the row was not changed.
    bool changeSection(int index, const SectionRow &row);
    void removeSection(int index);

    // ---- tab "Obračun" ---------------------------------------------------
    // "Način obračuna:": the method; with `HideAlternativni` only its tab.
    void setSettlementMethod(int method);
    // Double click on the reference rate: amount and currency copied.
    bool copyReferenceRate();
    // "Proračun ukupne cijene naloga prema kilometrima"
    void proposeTotalPrices();
    // Leaving the percentage total / the fixed total.
    void leavePercentageTotal();
    void leaveFixedTotal();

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
    // A typed time whose hours or minutes do not exist ("25:00") is refused
    // naming the field; true when the text may be taken.
    bool checkTime(const QString &text, const QString &fieldName) const;
    // An odometer reading more than 10 000 km away from the nearest reading
    // of the order's other sections (without any, the vehicle's last
    // recorded one) is taken only when the user confirms it; the same for a
    // fuel receipt's reading. `changedRow`: the section being changed, -1
    // for a new one or a receipt.
    bool confirmOdometerReading(double km, int changedRow);

    // ---- unsaved changes and the allowance rate --------------------------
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
    // The areas reach the editing state they edit.
    friend class RatesEditing;
    friend class AdvancesEditing;

    QString fillLists(bool activeOnly);
    bool refuseOpening(db::TransactionGuard &opening, const QString &message, Prompter::Kind kind);
    void prepareNew();
    void applyNewOrderDefaults();
    bool loadStored(int id, db::TransactionGuard &opening);
    void afterOpening();
    void lookUpReferenceRate();
    void regenerateLabelFor(int dateKind);
    // Puts the proposed label of an order not stored yet into the field.
    void proposeLabel();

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

    CrewEditing m_crew{*this};
    RatesEditing m_rates{*this};
    AdvancesEditing m_advances{*this};
    ReceiptsEditing m_receipts{*this};
    StaysEditing m_staysArea{*this};
    CashEditing m_cash{*this};
};

} // namespace kalvor
