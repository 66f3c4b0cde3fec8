/*
 * A dialog that computes travel allowances for a journey through several countries, from a list of
 * stays. m_stays is changed only by building a new vector and passing it to setStays, which
 * redraws the table, restores the current row and clears any shown result. Stays are added and
 * changed through TDrzavaBoravak, which gets the per-country rates that readRates loads for
 * m_accountingDate. Because of this, setAccountingDate must come before the dialog is shown.
 * "Računaj" runs CalculateStays and fills the tree and the totals. "Snimi" and "Učitaj" keep the
 * stays in .kvcalc files, and "Evidentiraj" writes them to m_stayText and accepts the dialog.
 */
#include "reference/ui/TDKalk.h"

#include "core/Amounts.h"
#include "core/OutputFile.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "reference/AllowanceRates.h"
#include "reference/MultiCountryTexts.h"
#include "core/ui/RowTableModel.h"
#include "reference/ui/TDrzavaBoravak.h"
#include "reference/ui/ViewSetup.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// The filter is used in both file dialogs; save appends the extension when the chosen name has no
// suffix.
const QString kFileFilter = QStringLiteral(".kvcalc datoteke (*.kvcalc)");
const QString kFileExtension = QStringLiteral(".kvcalc");

// Builds the bold value labels of the figures and totals; clearResult empties them, and only
// calculate fills them.
QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// With autoDefault off, Enter does not press the button that has focus, so it stays on
// m_calculate, the only default button.
QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The action is added to the view itself. With Qt::WidgetShortcut, a shortcut such as Ctrl+Delete
// fires only while the stay list has focus. An empty key sequence sets no shortcut, so the action
// is reached only through the context menu.
QAction *action(const QString &text, const QString &name, const QKeySequence &shortcut, QWidget *view)
{
    auto *a = new QAction(text, view);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WidgetShortcut);
    }
    view->addAction(a);
    return a;
}

} // namespace

TDKalk::TDKalk(TDataModule1 &dm, const Settings &settings, QWidget *parent)
    : QDialog(parent)
    , m_data(dm)
    , m_settings(settings)
    , m_accountingDate(QDate::currentDate())
    , m_stayModel(new RowTableModel({QStringLiteral("##"), QStringLiteral("Država"),
                                     QStringLiteral("Trajanje putovanja (ulaz-izlaz u državu)"),
                                     QStringLiteral("Dnevnica"), QStringLiteral("Valuta")},
                                    this))
    , m_stayList(new QTableView(this))
    , m_result(new QTreeWidget(this))
    , m_grouping(new QCheckBox(QStringLiteral("Grupiraj"), this))
    , m_listedHours(valueLabel(QStringLiteral("listedHours"), this))
    , m_lineCount(valueLabel(QStringLiteral("lineCount"), this))
    , m_stayCount(valueLabel(QStringLiteral("stayCount"), this))
    , m_totalDuration(valueLabel(QStringLiteral("totalDuration"), this))
    , m_allowanceCount(valueLabel(QStringLiteral("allowanceCount"), this))
    , m_totalKn(valueLabel(QStringLiteral("totalKn"), this))
    , m_totalKnCaption(new QLabel(this))
    , m_totalEur(valueLabel(QStringLiteral("totalEur"), this))
    , m_totalUsd(valueLabel(QStringLiteral("totalUsd"), this))
    , m_add(button(QStringLiteral("Dodaj"), QStringLiteral("add"), this))
    , m_calculate(button(QStringLiteral("Računaj"), QStringLiteral("calculate"), this))
    , m_save(button(QStringLiteral("Snimi"), QStringLiteral("save"), this))
    , m_load(button(QStringLiteral("Učitaj"), QStringLiteral("load"), this))
    , m_record(button(QStringLiteral("Evidentiraj"), QStringLiteral("record"), this))
    , m_cancel(button(QStringLiteral("Otkaži"), QStringLiteral("cancel"), this))
    , m_deleteStay(action(QStringLiteral("Obriši stavku putovanja"), QStringLiteral("deleteStay"),
                          QKeySequence(Qt::CTRL | Qt::Key_Delete), m_stayList))
    , m_moveUp(action(QStringLiteral("Pomakni stavku prema gore"), QStringLiteral("moveUp"),
                      QKeySequence(Qt::CTRL | Qt::Key_Up), m_stayList))
    , m_moveDown(action(QStringLiteral("Pomakni stavku prema dolje"), QStringLiteral("moveDown"),
                        QKeySequence(Qt::CTRL | Qt::Key_Down), m_stayList))
    , m_deleteAll(action(QStringLiteral("Obriši sve stavke putovanja"), QStringLiteral("deleteAll"), {}, m_stayList))
    , m_changeStay(action(QStringLiteral("Promijeni podatke"), QStringLiteral("changeStay"), {}, m_stayList))
{
    setWindowTitle(QStringLiteral("Obračun dnevnica za međunarodna putovanja (više država, prelazak kroz države...)"));
    m_stayList->setObjectName(QStringLiteral("stayList"));
    m_stayList->setModel(m_stayModel);
    setUpRowList(m_stayList);
    // Column 0 (the ordinal "##") and column 3 (the allowance) hold numbers, so they are
    // right-aligned.
    m_stayModel->setAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    m_stayModel->setAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    m_result->setObjectName(QStringLiteral("result"));
    m_result->setHeaderLabels({QStringLiteral("##"), QStringLiteral("Država"), QStringLiteral("Trajanje putovanja"),
                               QStringLiteral("Iz prethodne "), QStringLiteral("Ukupno"),
                               QStringLiteral("Za dnevnice"), QStringLiteral("Br.dnev."), QStringLiteral("Prijenos"),
                               QStringLiteral("Iznos")});
    // Each calculation line becomes a top-level item with its stays as children, so the tree needs
    // expand markers.
    m_result->setRootIsDecorated(true);
    m_grouping->setObjectName(QStringLiteral("grouping"));
    m_grouping->setChecked(true);
    m_grouping->setToolTip(
        QStringLiteral("Grupiraj prelaske kroz pojedinu državu (odlazak i povratak kao jedna stavka)"));
    m_calculate->setDefault(true);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(m_add);
    listButtons->addWidget(m_grouping);
    listButtons->addStretch();
    listButtons->addWidget(new QLabel(QStringLiteral("Sati prema popisu:"), this));
    listButtons->addWidget(m_listedHours);
    auto *figures = new QFormLayout;
    figures->addRow(QStringLiteral("Broj obračunskih stavki:"), m_lineCount);
    figures->addRow(QStringLiteral("Broj stavki putovanja:"), m_stayCount);
    figures->addRow(QStringLiteral("Ukupno trajanje putovanja:"), m_totalDuration);
    figures->addRow(QStringLiteral("Broj dnevnica:"), m_allowanceCount);
    auto *totals = new QFormLayout;
    // The totals layout is kept so that showTotalCaptions can hide the EUR and USD rows.
    m_totals = totals;
    m_totalKnCaption->setObjectName(QStringLiteral("totalKnCaption"));
    totals->addRow(m_totalKnCaption, m_totalKn);
    totals->addRow(QStringLiteral("Ukupni iznos (EUR):"), m_totalEur);
    totals->addRow(QStringLiteral("Ukupni iznos (USD):"), m_totalUsd);
    // Captions are set before the first calculation, so the totals rows show the right currency
    // from the start.
    showTotalCaptions();
    auto *under = new QHBoxLayout;
    under->addLayout(figures);
    under->addLayout(totals);
    under->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_calculate);
    buttons->addWidget(m_save);
    buttons->addWidget(m_load);
    buttons->addStretch();
    buttons->addWidget(m_record);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_stayList, 1);
    layout->addLayout(listButtons);
    layout->addWidget(m_result, 1);
    layout->addLayout(under);
    layout->addLayout(buttons);
    resize(900, 600);

    connect(m_add, &QPushButton::clicked, this, &TDKalk::addStay);
    connect(m_calculate, &QPushButton::clicked, this, &TDKalk::calculate);
    connect(m_save, &QPushButton::clicked, this, &TDKalk::save);
    connect(m_load, &QPushButton::clicked, this, &TDKalk::load);
    connect(m_record, &QPushButton::clicked, this, &TDKalk::record);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_deleteStay, &QAction::triggered, this, &TDKalk::deleteStay);
    connect(m_moveUp, &QAction::triggered, this, [this] { moveStay(-1); });
    connect(m_moveDown, &QAction::triggered, this, [this] { moveStay(1); });
    connect(m_deleteAll, &QAction::triggered, this, &TDKalk::deleteAllStays);
    connect(m_changeStay, &QAction::triggered, this, &TDKalk::changeStay);
    // A double-click first makes the clicked row current, because changeStay acts on
    // currentStay().
    connect(m_stayList, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        m_stayList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                                 | QItemSelectionModel::Rows);
        changeStay();
    });
    connect(m_stayList, &QTableView::customContextMenuRequested, this, &TDKalk::showContextMenu);
    // Enabled states follow the current row; setStays also calls updateActions after each redraw.
    connect(m_stayList->selectionModel(), &QItemSelectionModel::currentChanged, this, &TDKalk::updateActions);
    // Starting with an empty list disables every action that needs a row or a stay.
    setStays({});
}

void TDKalk::setAccountingDate(const QDate &date)
{
    m_accountingDate = date;
}

void TDKalk::setStayText(const QString &text)
{
    // The raw text is kept as given, and the stays are parsed from it; record replaces m_stayText
    // with the stays as they stand then.
    m_stayText = text;
    setStays(ReadStayText(text));
}

void TDKalk::setJourneyAllowances(JourneyAllowances journeyAllowances)
{
    m_journeyAllowances = std::move(journeyAllowances);
}

void TDKalk::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Rates are read each time the program shows the dialog, but not on spontaneous shows from the
    // window system, such as restoring a minimized window.
    if (!event->spontaneous())
        guarded([this] { readRates(); });
}

void TDKalk::readRates()
{
    QVector<StayRate> rates;
    for (const AllowanceRate &rate : AllowanceRates::ratesByCountryAt(m_data.Read, m_accountingDate))
        rates.append(StayRate{rate.country, rate.amount, rate.currency});
    // The resulting list is what TDrzavaBoravak receives in addStay and changeStay.
    m_rates = UsableStayRates(rates);
}

void TDKalk::setStays(const QVector<Stay> &stays, int current)
{
    m_stays = stays;
    QVector<RowTableModel::Row> rows;
    for (int i = 0; i < m_stays.size(); ++i)
        rows.append({StayListCells(i + 1, m_stays.at(i)), QString::number(i)});
    m_stayModel->setRows(rows, m_stayList);
    // Only an index in range is made current; for example, -1 from deleting the only stay selects
    // nothing.
    if (current >= 0 && current < m_stays.size())
        m_stayList->selectionModel()->setCurrentIndex(m_stayModel->index(current, 0),
                                                      QItemSelectionModel::ClearAndSelect
                                                          | QItemSelectionModel::Rows);
    m_listedHours->setText(ListedHoursText(m_stays));
    // A result shown belongs to the stays shown; any change of them clears it.
    clearResult();
    updateActions();
}

void TDKalk::clearResult()
{
    m_result->clear();
    for (QLabel *label :
         {m_lineCount, m_stayCount, m_totalDuration, m_allowanceCount, m_totalKn, m_totalEur, m_totalUsd})
        label->clear();
}

int TDKalk::currentStay() const
{
    const QModelIndex current = m_stayList->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TDKalk::updateActions()
{
    const int current = currentStay();
    // The count is cast because QVector::size() is qsizetype.
    const int count = int(m_stays.size());
    m_deleteStay->setEnabled(current >= 0);
    m_changeStay->setEnabled(current >= 0);
    // For example, with 3 stays, row 0 can move only down, row 2 only up, and row 1 both ways.
    m_moveUp->setEnabled(current > 0);
    m_moveDown->setEnabled(current >= 0 && current < count - 1);
    m_deleteAll->setEnabled(count > 0);
}

void TDKalk::showContextMenu(const QPoint &position)
{
    QMenu menu(this);
    menu.addAction(m_changeStay);
    menu.addSeparator();
    menu.addAction(m_moveUp);
    menu.addAction(m_moveDown);
    menu.addSeparator();
    menu.addAction(m_deleteStay);
    menu.addAction(m_deleteAll);
    menu.exec(m_stayList->viewport()->mapToGlobal(position));
}

void TDKalk::addStay()
{
    TDrzavaBoravak dialog(m_rates, this);
    dialog.prepareAdd();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The stays are edited on a copy and passed to setStays, so the table, the row numbers and the
    // cleared result stay in step.
    QVector<Stay> stays = m_stays;
    stays.append(dialog.stay());
    setStays(stays, int(stays.size()) - 1);
}

void TDKalk::changeStay()
{
    const int current = currentStay();
    if (current < 0)
        return;
    TDrzavaBoravak dialog(m_rates, this);
    dialog.prepareChange(m_stays.at(current));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QVector<Stay> stays = m_stays;
    stays[current] = dialog.stay();
    setStays(stays, current);
}

void TDKalk::deleteStay()
{
    const int current = currentStay();
    if (current < 0)
        return;
    QVector<Stay> stays = m_stays;
    stays.removeAt(current);
    // Deleting the last row selects the new last row; for example, deleting index 2 of 3 selects
    // index 1.
    setStays(stays, qMin(current, int(stays.size()) - 1));
}

void TDKalk::moveStay(int step)
{
    const int current = currentStay();
    const int other = current + step;
    // A move past either end, or with no current row, does nothing; step is -1 for up and 1 for
    // down.
    if (current < 0 || other < 0 || other >= m_stays.size())
        return;
    QVector<Stay> stays = m_stays;
    stays.swapItemsAt(current, other);
    setStays(stays, other);
}

void TDKalk::deleteAllStays()
{
    if (!Prompter::current().question(QStringLiteral("Jeste li sigurni da želite obrisati sve stavke putovanja?")))
        return;
    setStays({});
}

void TDKalk::calculate()
{
    if (m_stays.isEmpty()) {
        Prompter::current().message(QStringLiteral("Niste unijeli nijednu stavku putovanja!"),
                                    Prompter::Kind::Warning);
        return;
    }
    // The base options come from the settings; grouping, durations that are not absolute, and the
    // journey allowances are then set from this dialog.
    StayCalculationOptions options = StayCalculationOptionsFrom(m_settings);
    options.grouping = m_grouping->isChecked();
    options.absoluteDurations = false;
    options.journeyAllowances = m_journeyAllowances;
    const StayCalculation calculation = CalculateStays(m_stays, options);

    // The old result is cleared first, so lines from an earlier calculation never mix with the new
    // ones.
    clearResult();
    for (int i = 0; i < calculation.lines.size(); ++i) {
        const CalculationLine &line = calculation.lines.at(i);
        auto *item = new QTreeWidgetItem(m_result, CalculationLineCells(i + 1, line));
        for (int s = 0; s < line.stays.size(); ++s)
            new QTreeWidgetItem(item, CalculationStayCells(i + 1, s + 1, line.stays.at(s)));
    }
    m_result->expandAll();
    m_lineCount->setText(QString::number(calculation.lines.size()));
    m_stayCount->setText(QString::number(m_stays.size()));
    m_totalDuration->setText(FormatDurationMinutes(calculation.totalMinutes, true, false));
    m_allowanceCount->setText(FormatGeneralNumber(calculation.allowances));
    // Captions are read from the settings again before the totals are filled.
    showTotalCaptions();
    const MainCurrencyTotals totals =
        SumMainCurrencies(calculation, m_settings.text(QStringLiteral("SlovaValuta")), accountingCode());
    m_totalKn->setText(FormatAmountZero(totals.kn));
    m_totalEur->setText(FormatAmountZero(totals.eur));
    m_totalUsd->setText(FormatAmountZero(totals.usd));
}

QString TDKalk::accountingCode() const
{
    return m_settings.text(QStringLiteral("DefValuta")).trimmed();
}

void TDKalk::showTotalCaptions()
{
    const QString code = accountingCode();
    // An empty "DefValuta" gives the caption "kn". The EUR and USD rows are hidden when the
    // accounting code matches them regardless of case; for example, "eur" hides the EUR row, since
    // the first total already shows that currency.
    m_totalKnCaption->setText(QStringLiteral("Ukupni iznos (%1):").arg(code.isEmpty() ? QStringLiteral("kn") : code));
    m_totals->setRowVisible(m_totalEur, code.compare(QLatin1String("EUR"), Qt::CaseInsensitive) != 0);
    m_totals->setRowVisible(m_totalUsd, code.compare(QLatin1String("USD"), Qt::CaseInsensitive) != 0);
}

void TDKalk::save()
{
    // An empty list is refused here, which load relies on when it treats a file without stays as
    // some other file.
    if (m_stays.isEmpty()) {
        Prompter::current().message(QStringLiteral("Snimanje nije moguće - nisu definirane stavke putovanja!"),
                                    Prompter::Kind::Warning);
        return;
    }
    QString name = Prompter::current().saveFileName(QStringLiteral("Odredite lokaciju i naziv datoteke za snimanje"),
                                                     QCoreApplication::applicationDirPath(), kFileFilter);
    if (name.isEmpty())
        return;
    // "trip" becomes "trip.kvcalc", while "trip.txt" is left as it is.
    if (QFileInfo(name).suffix().isEmpty())
        name += kFileExtension;
    QByteArray bytes;
    // guarded reports whether the conversion ran; if it did not, nothing is written.
    if (!guarded([&] { bytes = StayTextToBytes(WriteStayText(m_stays)); }))
        return;
    // Whole or not at all, and never over the database or a folder.
    const OutputKind kind{QStringLiteral(".kvcalc"), QByteArray()};
    QString error;
    // A write succeeds only when the device takes every byte.
    const auto write = [&](QIODevice &device, QString *) { return device.write(bytes) == bytes.size(); };
    // The database file's name is passed in the list of names that WriteOutputFile must not write
    // over.
    if (!WriteOutputFile(name, kind, {m_data.DB.databaseName()}, write, &error))
        Prompter::current().message(error, Prompter::Kind::Error);
}

void TDKalk::load()
{
    const QString name = Prompter::current().openFileName(QStringLiteral("Odredite datoteku s podacima o putovanju"),
                                                          QCoreApplication::applicationDirPath(), kFileFilter);
    // A cancelled dialog or a name that does not exist returns without a message.
    if (name.isEmpty() || !QFileInfo::exists(name))
        return;
    QString text;
    if (const StayFileStatus status = ReadStayFile(name, &text); status != StayFileStatus::Read) {
        Prompter::current().message(StayFileMessage(status, name), Prompter::Kind::Error);
        return;
    }
    // The program never saves a file without stays: one that holds none is
    // some other file, and the stays entered stay as they are.
    const QVector<Stay> stays = ReadStayText(text);
    if (stays.isEmpty()) {
        Prompter::current().message(QStringLiteral("Datoteka ne sadrži nijednu stavku putovanja: ") + name,
                                    Prompter::Kind::Error);
        return;
    }
    setStays(stays);
}

void TDKalk::record()
{
    // The stays are written as they stand, without a calculation, and the caller reads them back
    // from m_stayText after accept.
    m_stayText = WriteStayText(m_stays);
    accept();
}

} // namespace kalvor
