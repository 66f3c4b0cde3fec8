/*
 * A dialog listing periodic records of one kind (service, insurance or registration) across
 * vehicles. It filters them by company, subtype, vehicle and an optional date window, shows
 * totals, and saves the list as text. Which filters exist depends on the kind: there is no company
 * box for registration and no subtype box for service. prepareShowing refills the filters from the
 * repository and then calls refresh, which builds a PeriodicFilter from the widgets and reloads
 * the model and totals. Record commands go through PeriodicListActions, which calls prepareShowing
 * after a change. Callers may add buttons and menu entries before showOverview runs the dialog.
 */
#include "vehicles/ui/PeriodicOverviewForm.h"

#include "core/Amounts.h"
#include "core/OutputFile.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "vehicles/PeriodicListModel.h"
#include "vehicles/ui/PeriodicDialogs.h"
#include "vehicles/ui/PeriodicRecordDialog.h"
#include "vehicles/ui/PeriodicWidgets.h"
#include "vehicles/ui/VehicleChoiceBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIODevice>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Every filter box has its "all" item at index 0 and this separator at index 1, so real items
// start at index 2.
const QString kSeparator = QStringLiteral("------");

QComboBox *filterBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// Refills a filter: its "all" item, the separator and the items, keeping the
// chosen item when it is still listed (else the "all" item).
void refill(QComboBox *box, const QString &all, const QStringList &items)
{
    const QSignalBlocker block(box);
    // A text is remembered only when a real item is chosen; the "all" item or the separator leaves
    // it empty, and the box goes back to index 0.
    const QString chosen = box->currentIndex() > 1 ? box->currentText() : QString();
    box->clear();
    box->addItem(all);
    box->addItem(kSeparator);
    box->addItems(items);
    // For example, a company that was at index 3 and is now at index 5 stays chosen at 5, while a
    // company no longer listed gives -1 and falls back to the "all" item.
    const int position = chosen.isEmpty() ? -1 : box->findText(chosen);
    box->setCurrentIndex(position > 1 ? position : 0);
}

// A filter is set when it stands on an item after its "all" item and the
// separator.
bool isSet(const QComboBox *box)
{
    // A null box counts as not set, so filter() and filterTexts() can pass the boxes this kind
    // never creates.
    return box && box->currentIndex() > 1;
}

} // namespace

PeriodicOverviewForm::PeriodicOverviewForm(TDataModule1 &data, PeriodicKind kind, const QString &title,
                                           QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_kind(kind)
    , m_repository(data)
{
    setWindowTitle(title);
    const PeriodicCommandTexts &texts = periodicCommandTexts(kind);
    m_dialog = CreatePeriodicDialog(data, kind, this);
    m_model = new PeriodicListModel(kind, PeriodicList::Overview, this);
    // The company box is made for service and insurance, and the subtype box for insurance and
    // registration.
    if (kind != PeriodicKind::Registration)
        m_company = filterBox(this, "companyFilter");
    if (kind != PeriodicKind::Service)
        m_subtype = filterBox(this, "subtypeFilter");
    m_vehicle = new VehicleChoiceBox(this);
    m_vehicle->setObjectName(QStringLiteral("vehicleFilter"));
    // The window is owned through a unique_ptr; its checkbox and date edits are copied into
    // members for the connections below.
    m_window = std::make_unique<PeriodicDateWindow>(this);
    m_dateBox = m_window->box;
    m_from = m_window->from;
    m_to = m_window->to;
    // The default window runs from 30 days before today to today.
    m_from->setDate(QDate::currentDate().addDays(-30));
    m_to->setDate(QDate::currentDate());
    m_list = new QTableView(this);
    SetUpListView(m_list, m_model, QStringLiteral("periodicList"));
    m_amount = new QLabel(this);
    m_amount->setObjectName(QStringLiteral("amountTotal"));
    m_hours = new QLabel(this);
    m_hours->setObjectName(QStringLiteral("hoursTotal"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("countTotal"));
    m_new = new QPushButton(texts.newRecord, this);
    m_new->setObjectName(QStringLiteral("newRecord"));
    m_save = new QPushButton(QStringLiteral("Snimi kao .txt"), this);
    m_save->setObjectName(QStringLiteral("saveAsText"));
    m_back = new QPushButton(QStringLiteral("Povratak"), this);
    m_back->setObjectName(QStringLiteral("back"));

    // A record may bring a new company or vehicle into the filters.
    m_actions = PeriodicListActions(
        m_list, kind, m_dialog, m_repository, m_new, texts.deleteQuestionOverview,
        [] { return std::optional(-1); }, [this] { prepareShowing(); });

    auto *filters = new QHBoxLayout;
    if (m_company) {
        filters->addWidget(new QLabel(kind == PeriodicKind::Service ? QStringLiteral("Tvrtka:")
                                                                    : QStringLiteral("Osiguravatelj:"),
                                      this));
        filters->addWidget(m_company);
    }
    // The subtype box is placed before "Vozilo:" for registration and after it for insurance.
    if (kind == PeriodicKind::Registration) {
        filters->addWidget(new QLabel(QStringLiteral("Vrsta registracije:"), this));
        filters->addWidget(m_subtype);
    }
    filters->addWidget(new QLabel(QStringLiteral("Vozilo:"), this));
    filters->addWidget(m_vehicle);
    if (kind == PeriodicKind::Insurance) {
        filters->addWidget(new QLabel(QStringLiteral("Tip osiguranja:"), this));
        filters->addWidget(m_subtype);
    }
    filters->addStretch();
    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Ukupni troškovi:"), this));
    totals->addWidget(m_amount);
    // Working hours and the item count are shown only for service. For the other kinds they are
    // hidden, though refresh still sets their text.
    if (kind == PeriodicKind::Service) {
        totals->addSpacing(12);
        totals->addWidget(new QLabel(QStringLiteral("Radnih sati:"), this));
        totals->addWidget(m_hours);
        totals->addSpacing(12);
        totals->addWidget(new QLabel(QStringLiteral("Broj stavki:"), this));
        totals->addWidget(m_count);
    } else {
        m_hours->hide();
        m_count->hide();
    }
    totals->addStretch();
    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(m_new);
    m_buttons->addWidget(m_save);
    m_buttons->addStretch();
    m_buttons->addWidget(m_back);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(m_window->row);
    layout->addWidget(m_list, 1);
    layout->addLayout(totals);
    layout->addLayout(m_buttons);
    resize(1000, 550);

    // The vehicle box is cast so that it can share the loop; boxes not made for this kind are null
    // and skipped.
    for (QComboBox *box : {m_company, m_subtype, static_cast<QComboBox *>(m_vehicle)})
        if (box)
            connect(box, &QComboBox::currentIndexChanged, this, &PeriodicOverviewForm::refresh);
    connect(m_dateBox, &QCheckBox::toggled, this, &PeriodicOverviewForm::refresh);
    connect(m_from, &QDateEdit::dateChanged, this, &PeriodicOverviewForm::refresh);
    connect(m_to, &QDateEdit::dateChanged, this, &PeriodicOverviewForm::refresh);
    connect(m_save, &QPushButton::clicked, this, &PeriodicOverviewForm::saveAsText);
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
    // The export action is kept as the anchor before which addMenuEntry inserts.
    m_export = InstallExportTableAction(m_list);
}

void PeriodicOverviewForm::addButton(QPushButton *button)
{
    // The layout holds new, save, stretch and "Povratak", so index 2 puts the button before the
    // stretch. Each later button also goes to index 2, so it lands before the ones added earlier.
    m_buttons->insertWidget(2, button);
}

void PeriodicOverviewForm::addMenuEntry(QAction *action)
{
    // The kind's own entries come before "Izvezi tablicu...".
    m_list->insertAction(m_export, action);
}

const QVector<PeriodicRecord> &PeriodicOverviewForm::records() const
{
    // These are the rows as of the last refresh.
    return m_model->rows();
}

int PeriodicOverviewForm::showOverview()
{
    // The filters and list are loaded before the modal loop starts; the return value is the
    // dialog's exec result.
    prepareShowing();
    return exec();
}

void PeriodicOverviewForm::fillFilters()
{
    if (m_company)
        refill(m_company,
               m_kind == PeriodicKind::Service ? QStringLiteral("Sve tvrtke") : QStringLiteral("Svi osiguravatelji"),
               m_repository.companies(m_kind));
    if (m_subtype)
        refill(m_subtype,
               m_kind == PeriodicKind::Registration ? QStringLiteral("Sve vrste registracija")
                                                    : QStringLiteral("Svi tipovi osiguranja"),
               periodicTypeItems(m_kind));
    // The vehicle is remembered by id rather than text, and the blocker keeps the refill from
    // triggering refresh.
    const QSignalBlocker block(m_vehicle);
    const int chosen = m_vehicle->currentIndex() > 1 ? m_vehicle->currentVehicle().id : -1;
    m_vehicle->setVehicles(m_repository.vehicleChoices(), {QStringLiteral("Sva vozila"), kSeparator});
    // For example, if the chosen vehicle is no longer among the choices, findData gives -1 and the
    // box returns to "Sva vozila".
    const int position = chosen == -1 ? -1 : m_vehicle->findData(chosen);
    m_vehicle->setCurrentIndex(position > 1 ? position : 0);
}

void PeriodicOverviewForm::prepareShowing()
{
    try {
        fillFilters();
    } catch (const db::DbError &e) {
        ShowDbError(e);
    }
    refresh();
}

PeriodicFilter PeriodicOverviewForm::filter() const
{
    PeriodicFilter f;
    f.period = m_window->period();
    if (isSet(m_company))
        f.company = m_company->currentText();
    if (isSet(m_subtype))
        f.subtype = m_subtype->currentIndex() - 2;
    if (isSet(m_vehicle))
        f.vehicleId = m_vehicle->currentVehicle().id;
    return f;
}

PeriodicFilterTexts PeriodicOverviewForm::filterTexts() const
{
    // These are the display texts of the set filters, which saveAsText writes into the export
    // header.
    PeriodicFilterTexts texts;
    if (isSet(m_company))
        texts.company = m_company->currentText();
    if (isSet(m_subtype))
        texts.subtype = m_subtype->currentText();
    if (isSet(m_vehicle))
        texts.vehicle = m_vehicle->currentVehicle();
    return texts;
}

void PeriodicOverviewForm::refresh()
{
    const PeriodicFilter f = filter();
    try {
        // If the overview read throws, setRows is not called and m_totals is not assigned, so the
        // table and the labels below keep their previous values.
        ReloadKeepingRow(m_list, [&] { m_model->setRows(m_repository.overview(m_kind, f)); });
        m_totals = m_repository.overviewTotals(m_kind, f);
    } catch (const db::DbError &e) {
        ShowDbError(e);
    }
    m_amount->setText(FormatAmount(m_totals.amount));
    m_hours->setText(FormatAmount(m_totals.hours));
    m_count->setText(QString::number(m_totals.count));
    m_list->resizeColumnsToContents();
}

void PeriodicOverviewForm::newRecord()
{
    m_actions->add();
}

void PeriodicOverviewForm::changeRecord()
{
    m_actions->change();
}

void PeriodicOverviewForm::deleteRecord()
{
    m_actions->remove();
}

void PeriodicOverviewForm::saveAsText()
{
    Prompter &prompter = Prompter::current();
    // An empty list is refused with a warning before asking for a file.
    if (m_model->rowCount() == 0) {
        prompter.message(QStringLiteral("Nema podataka za snimanje!"), Prompter::Kind::Warning);
        return;
    }
    const QString path = prompter.saveFileName(QStringLiteral("Odredite datoteku za snimanje"), QDir::homePath(),
                                               QStringLiteral(".txt datoteke (*.txt);;Sve datoteke (*.*)"));
    if (path.isEmpty())
        return;
    // The export combines the current filter, the model rows and the totals of the last refresh.
    const QStringList lines = periodicExportLines(m_kind, QDateTime::currentDateTime(), filter().period, filterTexts(),
                                                  m_model->rows(), m_totals);
    // Each line ends with CRLF, including the last one, and the text is encoded as UTF-8.
    const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    QString error;
    // The write counts as successful only when every byte is written.
    const auto write = [&](QIODevice &device, QString *) { return device.write(bytes) == bytes.size(); };
    // Only a failure is reported; a successful save shows no message.
    if (!WriteOutputFile(path, OutputKind{QStringLiteral(".txt"), QByteArray()}, {m_data.DB.databaseName()}, write,
                         &error))
        prompter.message(error, Prompter::Kind::Error);
}

} // namespace kalvor
