/*
 * Builds the advances tab: an entry form for employee, date, amount and currency with add, change
 * and remove buttons, a table of the order's advances, and summaries by employee and by currency.
 * Edits go through editing().advances(). add, change and remove do not redraw the table
 * themselves; it is redrawn when OrderEditing emits orderReplaced or changed(Advances). The
 * summary is recomputed lazily: m_summaryStale is set on each relevant change and cleared only by
 * refreshSummary, which runs at once when the tab is visible and otherwise on the next shown().
 * m_employees must stay aligned index for index with the employee combo's items, because entry()
 * and showRow translate combo indexes through it.
 */
#include "orders/ui/AdvancesTab.h"

#include "core/Formats.h"
#include "core/Amounts.h"
#include "core/ui/CurrencyComboBox.h"
#include "orders/model/EntryChecks.h"
#include "orders/ui/TabControls.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kalvor {

AdvancesTab::AdvancesTab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
    , m_employee(new QComboBox(this))
    , m_date(MakeDateEdit(QStringLiteral("advanceDate"), this))
    , m_amount(MakeAmountEdit(QStringLiteral("advanceAmount"), this))
    , m_currency(new CurrencyComboBox(this))
    , m_add(MakeButton(QStringLiteral("Dodaj"), QStringLiteral("advanceAdd"), this))
    , m_change(MakeButton(QStringLiteral("Promijeni"), QStringLiteral("advanceChange"), this))
    , m_remove(MakeButton(QStringLiteral("Obriši"), QStringLiteral("advanceRemove"), this))
    , m_list(MakeList(QStringLiteral("advances"),
                      {QStringLiteral("Djelatnik"), QStringLiteral("Datum"), QStringLiteral("Iznos"),
                       QStringLiteral("Valuta")},
                      this))
    , m_byEmployee(new QListWidget(this))
    , m_byCurrency(new QListWidget(this))
    , m_totalCaption(new QLabel(this))
    , m_total(new QLabel(this))
{
    m_employee->setObjectName(QStringLiteral("advanceEmployee"));
    m_currency->setObjectName(QStringLiteral("advanceCurrency"));
    m_byEmployee->setObjectName(QStringLiteral("advancesByEmployee"));
    m_byCurrency->setObjectName(QStringLiteral("advancesByCurrency"));
    m_totalCaption->setObjectName(QStringLiteral("advancesTotalCaption"));
    m_total->setObjectName(QStringLiteral("advancesTotal"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto *entryBox = new QGroupBox(QStringLiteral("Akontacija"), this);
    auto *fields = new QFormLayout(entryBox);
    fields->addRow(QStringLiteral("Djelatnici:"), m_employee);
    fields->addRow(QStringLiteral("Datum:"), m_date);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(m_amount, 1);
    fields->addRow(QStringLiteral("Iznos:"), amountRow);
    fields->addRow(QStringLiteral("Valuta:"), m_currency);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_change);
    buttons->addWidget(m_remove);
    fields->addRow(buttons);

    auto *summaryBox = new QGroupBox(QStringLiteral("Ukupno"), this);
    auto *summary = new QGridLayout(summaryBox);
    summary->addWidget(new QLabel(QStringLiteral("Prema djelatnicima:"), summaryBox), 0, 0);
    summary->addWidget(m_byEmployee, 1, 0);
    summary->addWidget(new QLabel(QStringLiteral("Prema valutama:"), summaryBox), 0, 1);
    summary->addWidget(m_byCurrency, 1, 1);
    summary->addWidget(m_totalCaption, 2, 0);
    summary->addWidget(m_total, 2, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(entryBox);
    left->addWidget(summaryBox, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Akontacije"), this));
    right->addWidget(m_list, 1);
    layout->addLayout(right, 3);

    connect(m_add, &QPushButton::clicked, this, &AdvancesTab::add);
    connect(m_change, &QPushButton::clicked, this, &AdvancesTab::change);
    connect(m_remove, &QPushButton::clicked, this, &AdvancesTab::remove);
    // Selecting a row copies that advance into the entry fields. showRow checks the row against
    // the order's advances, so an out-of-range row leaves the fields as they are.
    connect(m_list, &QTableWidget::itemSelectionChanged, this, [this] { showRow(SelectedRow(m_list)); });
    connect(m_amount, &QLineEdit::editingFinished, this, [this] {
        // A valid, non-empty amount is reformatted when the field is left. Invalid or blank text
        // stays as typed, so amountAccepted can reject it on add or change.
        if (IsAmountText(m_amount->text()) && !m_amount->text().trimmed().isEmpty())
            m_amount->setText(FormatAmount(m_amount->text()));
    });

    connect(&editing, &OrderEditing::orderReplaced, this, &AdvancesTab::fill);
    // An Advances change refills the table and then falls through to the summary handling. Rates,
    // Dates and Crew changes only mark the summary stale and leave the table alone. Every other
    // part is ignored.
    connect(&editing, &OrderEditing::changed, this, [this](OrderEditing::Part part) {
        switch (part) {
        case OrderEditing::Part::Advances:
            fillList();
            [[fallthrough]];
        case OrderEditing::Part::Rates:
        case OrderEditing::Part::Dates:
        case OrderEditing::Part::Crew:
            m_summaryStale = true;
            // A hidden tab leaves the summary stale, so shown() recomputes it the next time the
            // tab appears.
            if (isVisible())
                refreshSummary();
            break;
        default:
            break;
        }
    });
}

void AdvancesTab::fill()
{
    // The currency items are loaded first, so setCurrentCode can find the accounting currency
    // among them.
    m_currency->setItems(editing().lists().currencies);
    m_currency->setCurrentCode(editing().accountingCurrency());
    m_date->setDate(editing().entryFieldsDate());
    // The amount starts empty for a new order, while the date takes the entry-fields date and the
    // currency takes the accounting currency.
    m_amount->clear();
    fillEmployees();
    fillList();
    m_summaryStale = true;
    if (isVisible())
        refreshSummary();
}

void AdvancesTab::fillEmployees()
{
    // The current choice is read through entry() before the combo is cleared. If that employee is
    // still among the new choices, it stays selected. Otherwise indexOf gives -1 and the combo is
    // left with no selection.
    const EmployeeRef chosen = entry().employee;
    m_employees = editing().advances().employees();
    m_employee->clear();
    for (const EmployeeRef &e : std::as_const(m_employees))
        m_employee->addItem(e.name, e.id);
    m_employee->setCurrentIndex(int(m_employees.indexOf(chosen)));
}

void AdvancesTab::fillList()
{
    QVector<QStringList> rows;
    // Rows keep the order of order().advances, so a table row number is the advance index used by
    // change, remove and showRow.
    for (const Advance &a : editing().order().advances)
        rows << QStringList{a.employeeName, formatShortDate(a.date), FormatAmount(a.amount),
                            a.currency};
    FillList(m_list, rows, {2});
}

void AdvancesTab::refreshSummary()
{
    // The flag is cleared first, so after this call it says that the shown summary matches the
    // model.
    m_summaryStale = false;
    const AdvanceSummary s = editing().advances().summary();
    FillSummary(m_byEmployee, s.byEmployee);
    FillSummary(m_byCurrency, s.byCurrency);
    m_totalCaption->setText(s.totalCaption);
    // When totalParts is non-empty, each part goes on its own line below the total; a total with
    // two parts shows three lines. Otherwise only the total is shown.
    m_total->setText(s.totalParts.isEmpty() ? s.total : s.total + QLatin1Char('\n') + s.totalParts.join(u'\n'));
}

void AdvancesTab::shown()
{
    // The employee choices are rebuilt on every showing rather than on changed signals, so they
    // are current whenever the user can see them.
    fillEmployees();
    if (m_summaryStale)
        refreshSummary();
}

AdvanceEntry AdvancesTab::entry() const
{
    AdvanceEntry e;
    // An index of -1 (no selection), or one beyond m_employees, leaves e.employee
    // default-constructed.
    const int i = m_employee->currentIndex();
    if (i >= 0 && i < m_employees.size())
        e.employee = m_employees.at(i);
    e.date = m_date->date();
    e.amount = m_amount->text();
    e.currency = m_currency->currentCode();
    return e;
}

bool AdvancesTab::amountAccepted()
{
    // checkNumber receives the amount text and the field caption "Iznos:". If it refuses the text,
    // focus goes back to the amount field so the user can correct it.
    if (editing().checkNumber(m_amount->text(), QStringLiteral("Iznos:")))
        return true;
    m_amount->setFocus();
    return false;
}

void AdvancesTab::add()
{
    if (!amountAccepted())
        return;
    AdvanceEntry e = entry();
    // A failed check or a refused add leaves all fields untouched.
    if (!editing().advances().add(e))
        return;
    // After a successful add, the amount and currency are written back from e. The employee choice
    // and the table selection are cleared, so the next advance keeps the amount and currency but
    // needs a new employee.
    m_amount->setText(e.amount);
    m_currency->setCurrentCode(e.currency);
    m_employee->setCurrentIndex(-1);
    m_list->clearSelection();
}

void AdvancesTab::change()
{
    // ChangeSelectedRow gets the amount check as a guard and a callback for the selected row. The
    // new values are read from entry() when the callback runs.
    ChangeSelectedRow(m_list, [this] { return amountAccepted(); },
                      [this](int row) { editing().advances().change(row, entry()); });
}

void AdvancesTab::remove()
{
    // The advance is removed by its table row, which equals its index in order().advances.
    RemoveSelectedRow(m_list, [this](int row) { editing().advances().remove(row); });
}

void AdvancesTab::showRow(int row)
{
    // A negative row, or one past the order's advances, is ignored.
    if (row < 0 || row >= editing().order().advances.size())
        return;
    const AdvanceEntry e = editing().advances().entryOf(row);
    int index = -1;
    // The employee is matched by id when the entry has one (id >= 0) and by name otherwise, and
    // the loop stops at the first hit. With no match, index stays -1 and the combo shows no
    // employee.
    for (int i = 0; i < m_employees.size() && index < 0; ++i)
        if (e.employee.id >= 0 ? m_employees.at(i).id == e.employee.id : m_employees.at(i).name == e.employee.name)
            index = i;
    m_employee->setCurrentIndex(index);
    m_date->setDate(e.date);
    // The amount is shown through FormatAmount, the same display form the editingFinished handler
    // produces.
    m_amount->setText(FormatAmount(e.amount));
    m_currency->setCurrentCode(e.currency);
}

bool AdvancesTab::focusField(OrderField field, int row)
{
    // This tab only handles the advance list. Any other field returns false, and the row argument
    // is used only for the list.
    if (field != OrderField::AdvanceList)
        return false;
    FocusListRow(m_list, row);
    return true;
}

} // namespace kalvor
