/*
 * Lists an order's route sections in a 19-column table and edits them through an entry panel above
 * it, with kilometre, day and hour totals below. Picking a row calls showRow, which fills the
 * panel and records the row index and its cell texts in m_shownRow and m_shownCells. "Promijeni"
 * then writes the panel back to that row only. Adding, changing and removing go through
 * OrderEditing, whose orderReplaced, changed and recalculated signals make refreshList and
 * refreshTotals rebuild the view. refreshList compares the selected row's cells with m_shownCells
 * to decide whether the panel must be refilled or may keep what is being typed.
 */
#include "orders/ui/SectionsTab.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "orders/ui/TabControls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

namespace kalvor {

namespace {

// Header captions; their count and order must match the 19 columns the table is created with and
// the cells rowCells returns, the last one being the section id.
const char *const kColumns[19] = {"Datum",      "Stanje km",       "Relacija",      "Polazak",    "Dolazak",
                                  "Vrijeme",    "Ček.uto/ist",     "Uto.i ist.",    "Kvarovi",    "Odmori",
                                  "Zastoji",    "Sa teretom",      "Bez tereta",    "Prik.sa teretom",
                                  "Prik. bez tereta", "TKm",       "Prik.Tkm",      "Uk.TKm",     "ID"};

// Captions in the order of kTimeFields and m_times; kKmCaptions likewise follows kKmFields and
// m_km, and add and change pass these captions to the number checks.
const char *const kSectionTimeCaptions[5] = {"Čekanje ut/ist.:", "Utovar/istovar:", "Kvarovi:", "Odmori:", "Zastoji:"};
const char *const kKmCaptions[6] = {"Vučno sa teretom (km):", "Vučno bez tereta (km):", "Prikolica sa teretom (km):",
                                    "Prikolica bez tereta (km):", "Vučno TKm:", "Prikolica TKm:"};

// Shows hours and minutes only, and names the editor so it can be found by object name.
QTimeEdit *timeEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QTimeEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

// An invalid time prints as "00:00", the same text as a valid midnight, so in the list an
// unrecorded time and 00:00 look alike.
QString timeText(const QTime &t)
{
    return (t.isValid() ? t : QTime(0, 0)).toString(QStringLiteral("HH:mm"));
}

// Pointers to members let entryRow and showRow handle the six kilometre fields in one loop, with
// the same index as m_km and kKmCaptions.
double SectionRow::*const kKmFields[6] = {&SectionRow::tractorLoaded, &SectionRow::tractorEmpty,
                                          &SectionRow::trailerLoaded, &SectionRow::trailerEmpty,
                                          &SectionRow::tractorTkm,    &SectionRow::trailerTkm};
// The five extra times, indexed like m_times and kSectionTimeCaptions.
QTime SectionRow::*const kTimeFields[5] = {&SectionRow::waiting, &SectionRow::loading, &SectionRow::breakdowns,
                                           &SectionRow::rests, &SectionRow::stops};

// A row as the list shows it.
QStringList rowCells(const SectionRow &s)
{
    // These texts are also what refreshList and change compare to decide whether two rows are the
    // same, so every field listed here takes part in those comparisons, the id included.
    return {formatShortDate(s.date),
            FormatAmountZero(s.odometer),
            s.relation,
            timeText(s.departure),
            timeText(s.arrival),
            timeText(s.driving),
            timeText(s.waiting),
            timeText(s.loading),
            timeText(s.breakdowns),
            timeText(s.rests),
            timeText(s.stops),
            FormatAmountZero(s.tractorLoaded),
            FormatAmountZero(s.tractorEmpty),
            FormatAmountZero(s.trailerLoaded),
            FormatAmountZero(s.trailerEmpty),
            FormatAmountZero(s.tractorTkm),
            FormatAmountZero(s.trailerTkm),
            FormatAmountZero(s.totalTkm),
            QString::number(s.id)};
}

} // namespace

SectionsTab::SectionsTab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildEntry());

    // 19 columns, one per caption in kColumns and per cell of rowCells.
    m_list = new QTableWidget(0, 19, this);
    m_list->setObjectName(QStringLiteral("tblDionice"));
    QStringList headers;
    for (const char *c : kColumns)
        headers << QString::fromUtf8(c);
    m_list->setHorizontalHeaderLabels(headers);
    m_list->verticalHeader()->hide();
    // Cells are read-only; a section is edited only through the panel.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // currentCellChanged passes the new current row first; a cleared selection gives -1, which
    // showRow ignores.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    // A click on the highlighted row fills a panel that shows another.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row) {
        // When the click moved the current row, currentCellChanged has already filled the panel
        // and m_shownRow equals row, so the panel is not filled twice.
        if (row != m_shownRow)
            showRow(row);
    });
    layout->addWidget(m_list, 1);

    auto *totals = new QHBoxLayout;
    m_kilometres = new QLabel(this);
    m_kilometres->setObjectName(QStringLiteral("lblPredenoKm"));
    m_days = new QLabel(this);
    m_days->setObjectName(QStringLiteral("lblDanaNaPutu"));
    m_hours = new QLabel(this);
    m_hours->setObjectName(QStringLiteral("lblVrijemeNaPutu"));
    totals->addWidget(new QLabel(QStringLiteral("Pređeno km"), this));
    totals->addWidget(m_kilometres);
    totals->addSpacing(20);
    totals->addWidget(new QLabel(QStringLiteral("Dana na putu"), this));
    totals->addWidget(m_days);
    totals->addSpacing(20);
    totals->addWidget(new QLabel(QStringLiteral("Vrijeme na putu/u vožnji"), this));
    totals->addWidget(m_hours);
    totals->addStretch(1);
    layout->addLayout(totals);

    // clearEntry runs first so the old order's selection is forgotten, and refreshList then finds
    // no row to show; the date is set afterwards because clearEntry leaves it alone.
    connect(&editing, &OrderEditing::orderReplaced, this, [this] {
        clearEntry();
        m_date->setDate(this->editing().entryFieldsDate());
        if (!this->editing().proposedSectionOdometer().isEmpty())
            m_odometer->setText(this->editing().proposedSectionOdometer());
        refreshList();
        refreshTotals();
    });
    // Only section and vehicle changes concern this tab; a vehicle change replaces the odometer
    // text with the proposal, over whatever was typed there.
    connect(&editing, &OrderEditing::changed, this, [this](OrderEditing::Part part) {
        if (part == OrderEditing::Part::Sections) {
            refreshList();
            refreshTotals();
        } else if (part == OrderEditing::Part::Vehicle && !this->editing().proposedSectionOdometer().isEmpty()) {
            m_odometer->setText(this->editing().proposedSectionOdometer());
        }
    });
    // The list and totals are rebuilt after every recalculation, the same way as after a section
    // change.
    connect(&editing, &OrderEditing::recalculated, this, [this] {
        refreshList();
        refreshTotals();
    });
    // With no row shown and none current, both "Promijeni" and "Obriši" start disabled.
    updateButtons();
}

QWidget *SectionsTab::buildEntry()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    m_date = dateEdit(panel, "deDionicaDatum");
    m_odometer = new QLineEdit(panel);
    m_odometer->setObjectName(QStringLiteral("edStanjeBrojila"));
    m_odometer->setMaximumWidth(160);
    // A kilometre field left shows the number it was read as, as the list will.
    ShowReadNumberOnLeave(m_odometer, &FormatAmountZero);
    m_relation = new QLineEdit(panel);
    m_relation->setObjectName(QStringLiteral("edRelacijaDionice"));
    // The relation text is limited to 60 characters.
    m_relation->setMaxLength(60);
    m_departureRecorded = new QCheckBox(QStringLiteral("Polazak:"), panel);
    m_departureRecorded->setObjectName(QStringLiteral("chkPolazak"));
    m_departure = timeEdit(panel, QStringLiteral("tePolazak"));
    m_arrivalRecorded = new QCheckBox(QStringLiteral("Dolazak:"), panel);
    m_arrivalRecorded->setObjectName(QStringLiteral("chkDolazak"));
    m_arrival = timeEdit(panel, QStringLiteral("teDolazak"));
    m_driving = timeEdit(panel, QStringLiteral("teVrijeme"));

    grid->addWidget(new QLabel(QStringLiteral("Datum:"), panel), 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Stanje brojila:"), panel), 0, 2);
    grid->addWidget(m_odometer, 0, 3, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Relacija kretanja i zadržavanja:"), panel), 1, 0);
    grid->addWidget(m_relation, 1, 1, 1, 3);
    grid->addWidget(m_departureRecorded, 2, 0);
    grid->addWidget(m_departure, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_arrivalRecorded, 2, 2);
    // The times are as wide as a time, not as the column of the relation.
    grid->addWidget(m_arrival, 2, 3, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Vrijeme:"), panel), 3, 0);
    grid->addWidget(m_driving, 3, 1, Qt::AlignLeft);

    // The details stay part of the entry while hidden: entryRow still reads them and showRow and
    // clearEntry still set them.
    m_details = new QWidget(panel);
    m_details->setObjectName(QStringLiteral("pnlDetaljnije"));
    auto *details = new QGridLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i) {
        details->addWidget(new QLabel(QString::fromUtf8(kSectionTimeCaptions[i]), m_details), i, 0);
        m_times[i] = timeEdit(m_details, QStringLiteral("teDionicaVrijeme%1").arg(i));
        details->addWidget(m_times[i], i, 1);
    }
    for (int i = 0; i < 6; ++i) {
        details->addWidget(new QLabel(QString::fromUtf8(kKmCaptions[i]), m_details), i, 2);
        m_km[i] = new QLineEdit(m_details);
        m_km[i]->setObjectName(QStringLiteral("edDionicaKm%1").arg(i));
        m_km[i]->setMaximumWidth(160);
        ShowReadNumberOnLeave(m_km[i], &FormatAmountZero);
        details->addWidget(m_km[i], i, 3);
    }
    m_details->hide();
    grid->addWidget(m_details, 4, 0, 1, 4);

    auto *buttons = new QVBoxLayout;
    m_detailsButton = new QPushButton(QStringLiteral("Detaljnije"), panel);
    m_detailsButton->setObjectName(QStringLiteral("btnDetaljnije"));
    m_detailsButton->setCheckable(true);
    // The button's checked state drives the panel's visibility directly, and detailsShown reports
    // that same state.
    connect(m_detailsButton, &QPushButton::toggled, m_details, &QWidget::setVisible);
    // The slot pointer serves both to connect each button and to tell which buttons to keep for
    // updateButtons.
    const struct { const char *caption; const char *name; void (SectionsTab::*slot)(); } commands[] = {
        {"Dodaj", "btnDodajDionicu", &SectionsTab::add},
        {"Promijeni", "btnPromijeniDionicu", &SectionsTab::change},
        {"Obriši", "btnObrisiDionicu", &SectionsTab::remove},
        {"Očisti", "btnOcistiDionicu", &SectionsTab::clearEntry},
    };
    for (const auto &c : commands) {
        auto *button = new QPushButton(QString::fromUtf8(c.caption), panel);
        button->setObjectName(QLatin1String(c.name));
        connect(button, &QPushButton::clicked, this, c.slot);
        buttons->addWidget(button);
        // m_change and m_remove must be set here, before the constructor's final updateButtons
        // call uses them.
        if (c.slot == &SectionsTab::change)
            m_change = button;
        else if (c.slot == &SectionsTab::remove)
            m_remove = button;
    }
    buttons->addWidget(m_detailsButton);
    buttons->addStretch(1);
    // The button column spans rows 0 to 4 at the right of the grid, and column 3 takes the spare
    // width.
    grid->addLayout(buttons, 0, 4, 5, 1);
    grid->setColumnStretch(3, 1);

    // The driving time follows departure and arrival when both are recorded.
    connect(m_departureRecorded, &QCheckBox::toggled, this, &SectionsTab::updateDrivingTime);
    connect(m_arrivalRecorded, &QCheckBox::toggled, this, &SectionsTab::updateDrivingTime);
    // Only editingFinished counts for the times, so the driving time is recomputed when an editor
    // is left, not on each keystroke.
    connect(m_departure, &QTimeEdit::editingFinished, this, &SectionsTab::updateDrivingTime);
    connect(m_arrival, &QTimeEdit::editingFinished, this, &SectionsTab::updateDrivingTime);
    return panel;
}

bool SectionsTab::detailsShown() const
{
    return m_detailsButton->isChecked();
}

// Each time editor is enabled only while its checkbox is on, and the driving time is editable only
// when the two are not both recorded. With both on, the driving time is replaced by DrivingTime of
// departure and arrival; otherwise it keeps its current value.
void SectionsTab::updateDrivingTime()
{
    const bool both = m_departureRecorded->isChecked() && m_arrivalRecorded->isChecked();
    m_departure->setEnabled(m_departureRecorded->isChecked());
    m_arrival->setEnabled(m_arrivalRecorded->isChecked());
    m_driving->setEnabled(!both);
    if (both)
        m_driving->setTime(DrivingTime(m_departure->time(), m_arrival->time()));
}

// An unrecorded departure or arrival is stored as 00:00, which showRow reads back as not recorded.
// The id and total TKm are not set here: change fills them, and add passes the row to addSection
// as it is.
SectionRow SectionsTab::entryRow() const
{
    SectionRow row;
    row.date = m_date->date();
    row.odometer = ParseAmount(m_odometer->text());
    row.relation = m_relation->text();
    row.departure = m_departureRecorded->isChecked() ? m_departure->time() : QTime(0, 0);
    row.arrival = m_arrivalRecorded->isChecked() ? m_arrival->time() : QTime(0, 0);
    row.driving = m_driving->time();
    for (int i = 0; i < 5; ++i)
        row.*kTimeFields[i] = m_times[i]->time();
    for (int i = 0; i < 6; ++i)
        row.*kKmFields[i] = ParseAmount(m_km[i]->text());
    return row;
}

// Out-of-range rows are ignored, -1 included; a row with an invalid date shows today's date.
void SectionsTab::showRow(int row)
{
    const QVector<SectionRow> &sections = editing().order().sections;
    if (row < 0 || row >= sections.size())
        return;
    const SectionRow &s = sections.at(row);
    m_date->setDate(s.date.isValid() ? s.date : QDate::currentDate());
    m_odometer->setText(FormatAmountZero(s.odometer));
    m_relation->setText(s.relation);
    // "00:00" stands for a time not recorded.
    const bool departure = s.departure.isValid() && s.departure != QTime(0, 0);
    const bool arrival = s.arrival.isValid() && s.arrival != QTime(0, 0);
    {
        // With the checkbox signals blocked, updateDrivingTime does not run on half-set values; it
        // runs once at the end, so a row with both times recorded shows the driving time computed
        // from them rather than its stored one.
        const QSignalBlocker a(m_departureRecorded);
        const QSignalBlocker b(m_arrivalRecorded);
        m_departureRecorded->setChecked(departure);
        m_arrivalRecorded->setChecked(arrival);
    }
    m_departure->setTime(s.departure);
    m_arrival->setTime(s.arrival);
    m_driving->setTime(s.driving);
    for (int i = 0; i < 5; ++i)
        m_times[i]->setTime(s.*kTimeFields[i]);
    for (int i = 0; i < 6; ++i)
        m_km[i]->setText(FormatAmountZero(s.*kKmFields[i]));
    updateDrivingTime();
    // The index and cell texts are recorded only after the panel is filled, for refreshList to
    // compare against later.
    m_shownRow = row;
    m_shownCells = rowCells(s);
    updateButtons();
}

void SectionsTab::forgetRow()
{
    {
        // With signals blocked, clearing the current cell does not reach the table's cell
        // handlers.
        const QSignalBlocker block(m_list);
        m_list->setCurrentCell(-1, -1);
        m_list->clearSelection();
    }
    m_shownRow = -1;
    m_shownCells.clear();
    updateButtons();
}

// The current cell changes silently and showRow is called directly, so the panel is filled exactly
// once, including when the row was already current and no signal would have come.
void SectionsTab::selectRow(int row)
{
    {
        const QSignalBlocker block(m_list);
        m_list->setCurrentCell(row, 0);
    }
    showRow(row);
}

// "Promijeni" follows the row shown in the panel, while "Obriši" follows the list's current row.
void SectionsTab::updateButtons()
{
    m_change->setEnabled(m_shownRow >= 0);
    m_remove->setEnabled(m_list->currentRow() >= 0);
}

// The date is kept; everything else is emptied, and the final updateDrivingTime disables the
// departure and arrival editors and enables the driving time.
void SectionsTab::clearEntry()
{
    // The panel then shows no row: no row stays selected.
    forgetRow();
    m_odometer->clear();
    m_relation->clear();
    {
        const QSignalBlocker a(m_departureRecorded);
        const QSignalBlocker b(m_arrivalRecorded);
        m_departureRecorded->setChecked(false);
        m_arrivalRecorded->setChecked(false);
    }
    m_departure->setTime(QTime(0, 0));
    m_arrival->setTime(QTime(0, 0));
    m_driving->setTime(QTime(0, 0));
    for (QTimeEdit *t : m_times)
        t->setTime(QTime(0, 0));
    for (QLineEdit *km : m_km)
        km->clear();
    updateDrivingTime();
}

// Kilometre fields are checked first, in panel order, and focus moves to the first one refused.
// The odometer text itself goes to addSection, which does its own check and reports a message and
// which field to focus. The panel is cleared only when the row was added; on refusal the typed
// entry stays.
void SectionsTab::add()
{
    for (int i = 0; i < 6; ++i) {
        if (!editing().checkNumber(m_km[i]->text(), QString::fromUtf8(kKmCaptions[i]))) {
            m_km[i]->setFocus();
            return;
        }
    }
    if (!editing().checkText(m_relation->text(), QStringLiteral("Relacija kretanja i zadržavanja:")))
        return;
    const SectionCheck check = editing().addSection(entryRow(), m_odometer->text(), m_relation->text());
    if (!check.message.isEmpty()) {
        (check.focus == SectionCheck::Relation ? static_cast<QWidget *>(m_relation) : m_odometer)->setFocus();
        return;
    }
    clearEntry();
}

// The target is the row the panel was filled from, not the list's current row; if that index is no
// longer in the order, nothing happens.
void SectionsTab::change()
{
    const int row = m_shownRow;
    if (row < 0 || row >= editing().order().sections.size())
        return;
    if (!editing().checkNumber(m_odometer->text(), QStringLiteral("Stanje brojila:")))
        return;
    for (int i = 0; i < 6; ++i) {
        if (!editing().checkNumber(m_km[i]->text(), QString::fromUtf8(kKmCaptions[i])))
            return;
    }
    if (!editing().checkText(m_relation->text(), QStringLiteral("Relacija kretanja i zadržavanja:")))
        return;
    // The total TKm is derived from the panel's values, and the id is copied so the changed row
    // keeps the section's identity.
    SectionRow changed = withTotalTkm(entryRow());
    changed.id = editing().order().sections.at(row).id;
    // On refusal the panel keeps its values and focus goes to the odometer.
    if (!editing().changeSection(row, changed)) {
        m_odometer->setFocus();
        return;
    }
    // The sections are kept in the order of their readings: the changed row
    // stays selected where it went.
    const QStringList cells = rowCells(changed);
    const QVector<SectionRow> &sections = editing().order().sections;
    int found = -1;
    for (int r = 0; r < sections.size(); ++r) {
        // The nearest match to the old index wins: with the old row at 2 and matches at 0 and 3,
        // the distances are 2 and 1, so row 3 is selected; on equal distance the earlier row
        // stays, because the comparison is strict. With no match nothing is reselected.
        if (rowCells(sections.at(r)) == cells && (found < 0 || std::abs(r - row) < std::abs(found - row)))
            found = r;
    }
    if (found >= 0)
        selectRow(found);
}

void SectionsTab::remove()
{
    // The list's current row is removed, whichever row the panel shows.
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    editing().removeSection(row);
    // Whatever refresh the removal triggers, a list left with no current row means the panel is
    // cleared too.
    if (m_list->currentRow() < 0)
        clearEntry();
}

// Every item is rebuilt, and the current index is kept if it is still in range. With 5 rows and
// row 4 current, removing row 4 leaves 4 rows, so index 4 is out of range, nothing is selected and
// the panel is cleared. With row 2 current, removing it moves the old row 3 to index 2; its cells
// differ from m_shownCells, so showRow(2) refills the panel.
void SectionsTab::refreshList()
{
    const QVector<SectionRow> &sections = editing().order().sections;
    // While blocked, currentCellChanged never reaches showRow, so the panel is updated only by the
    // explicit decision below.
    const QSignalBlocker block(m_list);
    const int current = m_list->currentRow();
    m_list->setRowCount(sections.size());
    for (int r = 0; r < sections.size(); ++r) {
        const QStringList cells = rowCells(sections.at(r));
        for (int c = 0; c < cells.size(); ++c)
            m_list->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    if (current >= 0 && current < sections.size())
        m_list->setCurrentCell(current, 0);
    else
        m_list->setCurrentCell(-1, -1);
    // The panel always shows the selected row: after a deletion the row that
    // took its place, after a change elsewhere the row as it is now. A panel
    // still showing the selected row keeps what is being typed in it.
    const int selected = m_list->currentRow();
    if (selected >= 0 && (selected != m_shownRow || rowCells(sections.at(selected)) != m_shownCells))
        showRow(selected);
    else if (selected < 0 && m_shownRow >= 0)
        clearEntry();
    updateButtons();
}

void SectionsTab::refreshTotals()
{
    const SectionTotals &t = editing().sectionTotals();
    m_kilometres->setText(FormatAmountZero(t.kilometres));
    m_days->setText(QString::number(t.days));
    // Shown as trip hours, a slash, then driving hours.
    m_hours->setText(FormatAmountZero(t.tripHours) + QStringLiteral("/") + FormatAmountZero(t.drivingHours));
}

// Only the section odometer is handled here and the row argument is ignored; every other field
// gives false.
bool SectionsTab::focusField(OrderField field, int)
{
    if (field != OrderField::SectionOdometer)
        return false;
    m_odometer->setFocus();
    return true;
}

} // namespace kalvor
