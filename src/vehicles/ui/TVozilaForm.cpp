/*
 * The main vehicle screen. The "Popis vozila" tab holds the filterable vehicle list and a side
 * panel with the current vehicle's last odometer reading, its linked order and its note. The
 * "Evidencije" tab holds the periodic and other record tabs, a third tab shows fleet fuel, and
 * fleet counters sit below. Construction runs createControls, setProperties, layOut and
 * connectSignals in that order, because each later step uses the widgets made by the first.
 * refreshLists is the common reload: the filters, RecordListActions after an edit and a saved
 * linked order all go through it. Current-row changes update the side panel through
 * showCurrentVehicle.
 */
#include "vehicles/ui/TVozilaForm.h"

#include "core/DatabaseErrors.h"
#include "core/OrderOpener.h"

#include "core/Amounts.h"
#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "vehicles/LastOdometer.h"
#include "vehicles/VehicleKinds.h"
#include "vehicles/VehicleListModel.h"
#include "vehicles/ui/PeriodicVehicleTab.h"
#include "vehicles/ui/TVoziloForm.h"
#include "vehicles/ui/VehicleRecordsTab.h"
#include "vehicles/ui/EquipmentTab.h"
#include "vehicles/ui/FleetFuelTab.h"
#include "vehicles/ui/LubricantsTab.h"
#include "vehicles/ui/FuelConsumptionTab.h"
#include "vehicles/ui/FuelPurchasesTab.h"
#include "vehicles/ui/VehicleSectionsTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QCoreApplication>
#include <QLayout>
#include <QTimer>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kalvor {

namespace {

// Returns an empty label carrying only an object name; its text is set later by the refresh code.
QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

TVozilaForm::TVozilaForm(TDataModule1 &data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_repository(data)
{
    createControls();
    setProperties();
    layOut();
    connectSignals();
    // Every column of the list whole at the screen's font.
    const QFontMetrics metrics(font());
    // The screen is at least 160 average characters wide and 34 lines high. Example: a 7-pixel
    // average width gives 1120 pixels unless sizeHint asks for more.
    resize(std::max(sizeHint().width(), metrics.averageCharWidth() * 160),
           std::max(sizeHint().height(), metrics.height() * 34));
}

void TVozilaForm::createControls()
{
    // One vehicle dialog serves both adding and changing; connectSignals hands it to m_actions.
    m_dialog = new TVoziloForm(m_data, this);
    m_model = new VehicleListModel(VehicleListModel::Layout::Overview, this);
    m_tabs = new QTabWidget(this);
    m_listTab = new QWidget(m_tabs);
    m_recordsTab = new VehicleRecordsTab(m_data, m_repository, m_tabs);
    // The three periodic tabs are kept only through their Qt parent, m_recordsTab; no field points
    // to them.
    new PeriodicVehicleTab(m_data, PeriodicKind::Service, m_recordsTab);
    new PeriodicVehicleTab(m_data, PeriodicKind::Insurance, m_recordsTab);
    new PeriodicVehicleTab(m_data, PeriodicKind::Registration, m_recordsTab);
    m_kindFilter = new QComboBox(m_listTab);
    m_onlyActive = new QCheckBox(QStringLiteral("Samo aktivna"), m_listTab);
    m_list = new QTableView(m_listTab);
    m_add = new QPushButton(QStringLiteral("Dodaj novo"), m_listTab);
    m_change = new QPushButton(QStringLiteral("Promijeni"), m_listTab);
    m_delete = new QPushButton(QStringLiteral("Obriši"), m_listTab);
    // The odometer panel is hidden while the list has no current row.
    m_odometerPanel = new QWidget(m_listTab);
    m_lastKm = valueLabel(m_odometerPanel, "lastKm");
    m_orderLink = valueLabel(m_odometerPanel, "orderLink");
    m_note = new QPlainTextEdit(m_listTab);
    // The counters belong to the dialog rather than the list tab, because they sit below the tab
    // widget.
    m_countTotal = valueLabel(this, "countTotal");
    m_countActive = valueLabel(this, "countActive");
    m_countShown = valueLabel(this, "countShown");
    m_countShownActive = valueLabel(this, "countShownActive");
    m_back = new QPushButton(QStringLiteral("Povratak"), this);
    // Created last because it works on m_list.
    m_actions = new RecordListActions(m_list, this);
}

void TVozilaForm::setProperties()
{
    setObjectName(QStringLiteral("TVozilaForm"));
    setWindowTitle(QStringLiteral("Pregled vozila - unos i pregled "));
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_kindFilter->setObjectName(QStringLiteral("kindFilter"));
    m_kindFilter->addItems(vehicleFilterItems());
    // The initial index is set before connectSignals, so it does not trigger a refresh.
    m_kindFilter->setCurrentIndex(VehicleKind::AllKinds);
    m_onlyActive->setObjectName(QStringLiteral("onlyActive"));
    SetUpListView(m_list, m_model, QStringLiteral("vehicleList"));
    InstallListActions(m_list);
    m_add->setObjectName(QStringLiteral("addVehicle"));
    m_change->setObjectName(QStringLiteral("changeVehicle"));
    m_delete->setObjectName(QStringLiteral("deleteVehicle"));
    m_odometerPanel->setObjectName(QStringLiteral("odometerPanel"));
    // Rich text with accessible links is needed for the label to emit linkActivated when the order
    // is clicked.
    m_orderLink->setTextFormat(Qt::RichText);
    m_orderLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_note->setObjectName(QStringLiteral("vehicleNote"));
    m_note->setReadOnly(true);
    m_back->setObjectName(QStringLiteral("back"));
}

void TVozilaForm::layOut()
{
    auto *filters = new QHBoxLayout;
    filters->addWidget(m_kindFilter);
    filters->addWidget(m_onlyActive);
    filters->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_change);
    buttons->addWidget(m_delete);
    buttons->addStretch();

    auto *left = new QVBoxLayout;
    left->addLayout(filters);
    left->addWidget(m_list);
    left->addLayout(buttons);

    auto *odometer = new QFormLayout(m_odometerPanel);
    odometer->addRow(QStringLiteral("Zadnje stanje km:"), m_lastKm);
    odometer->addRow(QStringLiteral("Vezani nalog:"), m_orderLink);

    auto *noteBox = new QGroupBox(QStringLiteral("Napomena o vozilu"), m_listTab);
    auto *noteLayout = new QVBoxLayout(noteBox);
    noteLayout->addWidget(m_note);

    auto *right = new QVBoxLayout;
    right->addWidget(m_odometerPanel);
    right->addWidget(noteBox, 1);

    auto *listTab = new QHBoxLayout(m_listTab);
    // The list gets three parts of the width and the side panel one.
    listTab->addLayout(left, 3);
    listTab->addLayout(right, 1);

    m_tabs->addTab(m_listTab, QStringLiteral("Popis vozila"));
    m_tabs->addTab(m_recordsTab, QStringLiteral("Evidencije"));
    m_recordsTab->recordTabs()->addTab(new VehicleSectionsTab(m_data, m_recordsTab, this), QStringLiteral("Nalozi, dionice..."));
    m_recordsTab->recordTabs()->addTab(new FuelPurchasesTab(m_data, m_recordsTab, this), QStringLiteral("Gorivo - kupnja"));
    m_recordsTab->recordTabs()->addTab(new FuelConsumptionTab(m_data, m_recordsTab, this), QStringLiteral("Gorivo - potrošnja"));
    m_recordsTab->recordTabs()->addTab(new EquipmentTab(m_data, m_recordsTab, this), QStringLiteral("Zaduženja"));
    m_recordsTab->recordTabs()->addTab(new LubricantsTab(m_data, m_recordsTab, this), QStringLiteral("Maziva - potrošnja"));
    m_tabs->addTab(new FleetFuelTab(m_data, this), QStringLiteral("Potrošnja goriva zbirno"));

    auto *bottom = new QHBoxLayout;
    const QList<QPair<QString, QLabel *>> counters{{QStringLiteral("Vozila u evidenciji:"), m_countTotal},
                                                   {QStringLiteral("Aktivno vozila:"), m_countActive},
                                                   {QStringLiteral("Prikazano vozila:"), m_countShown},
                                                   {QStringLiteral("Od toga aktivno:"), m_countShownActive}};
    // Each counter is a caption label followed by its value label, with 12 pixels between pairs.
    for (const auto &[caption, label] : counters) {
        bottom->addWidget(new QLabel(caption, this));
        bottom->addWidget(label);
        bottom->addSpacing(12);
    }
    bottom->addStretch();
    bottom->addWidget(m_back);

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_tabs);
    main->addLayout(bottom);
}

void TVozilaForm::connectSignals()
{
    // Both filters reload the list, the records tab and the counters.
    connect(m_kindFilter, &QComboBox::currentIndexChanged, this, &TVozilaForm::refreshLists);
    connect(m_onlyActive, &QCheckBox::toggled, this, &TVozilaForm::refreshLists);
    // The list's selection model is used here, so this connection is made after setProperties has
    // set up the list.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TVozilaForm::showCurrentVehicle);
    m_actions->setDialog(m_dialog);
    m_actions->setReload([this] { refreshLists(); });
    m_actions->setRemoval(QStringLiteral("Jeste li sigurno da želite obrisati označeno vozilo iz baze?"), m_repository);
    m_actions->connectButtons(m_add, m_change, m_delete);
    m_actions->setTriggers(RecordListActions::DoubleClickChanges);
    connect(m_orderLink, &QLabel::linkActivated, this, [this] {
        // m_linkedOrder is -1 whenever the current vehicle has no reading or no row is selected,
        // and the click is then ignored.
        if (m_linkedOrder == -1)
            return;
        emit orderRequested(m_linkedOrder);
        // The order opens in the editor; once saved, its sections may have
        // moved the vehicle's last reading.
        if (OrderOpener *opener = OrderOpener::current(); opener && opener->OpenOrder(m_linkedOrder))
            refreshLists();
    });
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
}

int TVozilaForm::showOnFirstTabs()
{
    m_tabs->setCurrentIndex(0);
    // The inner tabs are reset only when the records tab has any.
    if (m_recordsTab->recordTabs()->count() > 0)
        m_recordsTab->recordTabs()->setCurrentIndex(0);
    prepareShowing();
    return exec();
}

void TVozilaForm::prepareShowing()
{
    refreshLists();
    // Once the screen is shown and laid out, the list's columns are measured.
    QTimer::singleShot(0, this, &TVozilaForm::widenToShowEveryColumn);
}

// The vehicle list has many columns; once they are sized to their texts the
// screen grows (within the screen it is on) so that the last of them, the
// kind, is not hidden behind the scroll bar.
void TVozilaForm::widenToShowEveryColumn()
{
    // Only visible columns count toward the width the list needs.
    int columnsWidth = 0;
    for (int column = 0; column < m_list->model()->columnCount(); ++column) {
        if (!m_list->isColumnHidden(column)) {
            columnsWidth += m_list->columnWidth(column);
        }
    }
    int widest = width();
    if (const QScreen *screen = this->screen()) {
        // The widest allowed client width is the available screen width minus the frame
        // decoration. Example: available width 1920, frame 1216 and client 1200 give 1904.
        widest = screen->availableGeometry().width() - (frameGeometry().width() - width());
    }
    // The side panel takes a share of every extra pixel, so the list is
    // measured again after each step.
    for (int step = 0; step < 6; ++step) {
        // Example: columns of 1500 against a viewport of 1100 leave 400 missing. With width 1200
        // the target is min(1904, 1600) = 1600. The viewport gains less than 400 because the side
        // panel takes a share, so the next step measures again. The loop stops when nothing is
        // missing, when the screen limit is reached, or after six steps.
        const int missing = columnsWidth - m_list->viewport()->width();
        const int target = std::min(widest, width() + missing);
        if (missing <= 0 || target <= width()) {
            break;
        }
        resize(target, height());
        // Pending layout requests are flushed and the layout is activated, so the viewport width
        // read in the next step reflects the new size.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        layout()->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    // A screen grown past the right edge of the screen moves left into it.
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        const QRect frame = frameGeometry();
        if (frame.right() > available.right())
            move(std::max(available.left(), x() - (frame.right() - available.right())), y());
    }
}

void TVozilaForm::refreshLists()
{
    try {
        refreshList();
        // Columns are first sized to their contents, so adding the margin below never accumulates
        // over repeated refreshes.
        m_list->resizeColumnsToContents();
        // The measured width leaves no room for the cell's own margins, which
        // would cut the longest text of a column ("Priključna vozila").
        const int margin = fontMetrics().averageCharWidth();
        // Example: with a 7-pixel margin, a column measured at 120 becomes 127.
        for (int column = 0; column < m_list->model()->columnCount(); ++column) {
            m_list->setColumnWidth(column, m_list->columnWidth(column) + margin);
        }
        // The records tab follows the same "Samo aktivna" choice as the list.
        m_recordsTab->refresh(m_onlyActive->isChecked());
        refreshCounters();
    } catch (const db::DbError &e) {
        ShowDatabaseMessage(e);
    }
}

void TVozilaForm::refreshList()
{
    // The reload keeps the current row. showCurrentVehicle is called explicitly because
    // currentRowChanged does not fire when the row number stays the same.
    ReloadKeepingRow(m_list, [this] {
        m_model->setRows(m_repository.list(m_kindFilter->currentIndex(), m_onlyActive->isChecked()));
    });
    showCurrentVehicle();
}

void TVozilaForm::refreshCounters()
{
    // The counters depend only on the kind filter; "Samo aktivna" does not change them.
    const VehicleCounters c = m_repository.counters(m_kindFilter->currentIndex());
    m_countTotal->setText(QString::number(c.total));
    m_countActive->setText(QString::number(c.active));
    m_countShown->setText(QString::number(c.shown));
    m_countShownActive->setText(QString::number(c.shownActive));
}

void TVozilaForm::showCurrentVehicle()
{
    const int row = CurrentRow(m_list);
    // The link is cleared before any early return or failure, so a click never opens the previous
    // vehicle's order.
    m_linkedOrder = -1;
    if (row < 0) {
        m_note->clear();
        m_odometerPanel->hide();
        return;
    }
    const VehicleRecord &vehicle = m_model->vehicle(row);
    m_note->setPlainText(vehicle.napomena);
    m_odometerPanel->show();
    const QString missing = QStringLiteral("N/A");
    try {
        const OdometerReading reading = LastOdometerReading(m_data.IBTransaction1, vehicle.id);
        // Without a reading, both fields show "N/A" and the link stays -1.
        if (!reading.found()) {
            m_lastKm->setText(missing);
            m_orderLink->setText(missing);
            return;
        }
        m_lastKm->setText(FormatAmountZero(reading.km));
        const QString label = m_repository.orderLabel(reading.orderId);
        // The order becomes clickable only after its label was read without error; if orderLabel
        // throws, the link stays -1.
        m_linkedOrder = reading.orderId;
        // The href carries the id, but the click handler uses m_linkedOrder. The label is
        // HTML-escaped, and an empty label shows as "N/A" link text.
        m_orderLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(reading.orderId)
                                 .arg((label.isEmpty() ? missing : label).toHtmlEscaped()));
    } catch (const db::DbError &e) {
        m_lastKm->setText(missing);
        m_orderLink->setText(missing);
        ShowDatabaseMessage(e);
    }
}

int TVozilaForm::currentVehicle() const
{
    // The current id comes from RecordListActions, as do the add, change and delete actions below.
    return m_actions->currentId();
}

void TVozilaForm::addVehicle()
{
    m_actions->add();
}

void TVozilaForm::changeVehicle()
{
    m_actions->change();
}

void TVozilaForm::deleteVehicle()
{
    m_actions->remove();
}

} // namespace kalvor
