/*
 * Builds the employee screen. The first tab has a filtered employee list with a detail panel and
 * add, change and delete buttons. The second tab has a selector showing the same rows beside four
 * per-employee record tabs, and a third tab shows kilometres. refreshList reads the rows once and
 * hands them to both models; followRow copies the current row of one view into the other, and
 * m_syncing stops the echo. showDetails fills the panel and emits currentEmployeeChanged only when
 * the id differs from the last one emitted, and that signal drives showRecordsOf. The
 * constructor's four steps must run in order, since each uses widgets the previous one made.
 */
#include "staff/ui/TDjelatniciForm.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "core/ui/RecordListActions.h"
#include "print/ui/TPreviewForm.h"
#include "staff/EmployeeListModel.h"
#include "staff/EmployeeRules.h"
#include "staff/ui/DriverKilometresTab.h"
#include "staff/ui/EmployeeAdvancesTab.h"
#include "staff/ui/EmployeeCardTab.h"
#include "staff/ui/EmployeeListPrint.h"
#include "staff/ui/EmployeeOrdersTab.h"
#include "staff/ui/IndependentItemsTab.h"
#include "staff/ui/PeriodBox.h"
#include "staff/ui/TDjelatnikForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kalvor {

namespace {

// Captions and object names of the detail panel's values, in panel order.
const QList<QPair<QString, QString>> &detailFields()
{
    // Function-local static, built on first use. Its order is the order of the values in
    // showDetails, so a new field needs an entry here and a value there at the same index.
    static const QList<QPair<QString, QString>> fields{
        {QStringLiteral("Prezime i ime:"), QStringLiteral("detailName")},
        {QStringLiteral("MBR:"), QStringLiteral("detailMbr")},
        {QStringLiteral("Adresa:"), QStringLiteral("detailAddress")},
        {QStringLiteral("Kontakt:"), QStringLiteral("detailContact")},
        {QStringLiteral("Broj osobne iskaznice:"), QStringLiteral("detailIdCard")},
        {QStringLiteral("Radno mjesto:"), QStringLiteral("detailJob")},
        {QStringLiteral("Zvanje:"), QStringLiteral("detailTitle")},
        {QStringLiteral("Napomena:"), QStringLiteral("detailNote")},
    };
    return fields;
}

} // namespace

TDjelatniciForm::TDjelatniciForm(TDataModule1 &data, QWidget *parent)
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
    // At least 130 average characters wide and 32 lines tall, or the layout's hint if that is
    // larger. With a 7-pixel average width, for example, the window is at least 910 pixels wide.
    resize(std::max(sizeHint().width(), metrics.averageCharWidth() * 130),
           std::max(sizeHint().height(), metrics.height() * 32));
}

void TDjelatniciForm::createControls()
{
    m_dialog = new TDjelatnikForm(m_data, this);
    m_model = new EmployeeListModel(EmployeeListModel::Layout::Overview, this);
    m_selectorModel = new EmployeeListModel(EmployeeListModel::Layout::Selector, this);
    m_tabs = new QTabWidget(this);
    m_listTab = new QWidget(m_tabs);
    m_recordsTab = new QWidget(m_tabs);
    m_filter = new QComboBox(m_listTab);
    m_onlyActive = new QCheckBox(QStringLiteral("Samo aktivni"), m_listTab);
    m_list = new QTableView(m_listTab);
    m_add = new QPushButton(QStringLiteral("Dodaj novog"), m_listTab);
    m_change = new QPushButton(QStringLiteral("Promijeni"), m_listTab);
    m_delete = new QPushButton(QStringLiteral("Obriši"), m_listTab);
    m_detailsToggle = new QPushButton(QStringLiteral("Detalji"), m_listTab);
    m_detailPanel = new QWidget(m_listTab);
    // One label per field, so m_detailValues and detailFields() have the same size. setProperties,
    // layOut and showDetails rely on that when they index both.
    for (int i = 0; i < detailFields().size(); ++i)
        m_detailValues.append(new QLabel(m_detailPanel));
    m_selector = new QTableView(m_recordsTab);
    m_recordTabs = new QTabWidget(m_recordsTab);
    m_ordersTab = new EmployeeOrdersTab(m_data, m_recordTabs);
    m_advancesTab = new EmployeeAdvancesTab(m_data, m_recordTabs);
    m_itemsTab = new IndependentItemsTab(m_data, m_recordTabs);
    m_cardTab = new EmployeeCardTab(m_data, m_recordTabs);
    // The kilometres tab sits in the outer tab widget, not among the record tabs, so showRecordsOf
    // never points it at an employee.
    m_kmTab = new DriverKilometresTab(m_data, m_tabs);
    m_back = new QPushButton(QStringLiteral("Povratak"), this);
    m_report = new QPushButton(QStringLiteral("Izvještaj - popis djelatnika"), this);
    // RecordListActions is tied to m_list only, so adding, changing and deleting work from the
    // list, not from the selector.
    m_actions = new RecordListActions(m_list, this);
}

void TDjelatniciForm::setProperties()
{
    setObjectName(QStringLiteral("TDjelatniciForm"));
    setWindowTitle(QStringLiteral("Djelatnici - unos i pregled"));
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_filter->setObjectName(QStringLiteral("employeeFilter"));
    // The current index is passed as the filter in refreshList, so the item order must match the
    // EmployeeFilter values.
    m_filter->addItems(EmployeeFilter::items());
    m_filter->setCurrentIndex(EmployeeFilter::All);
    m_onlyActive->setObjectName(QStringLiteral("onlyActive"));
    SetUpListView(m_list, m_model, QStringLiteral("employeeList"));
    InstallListActions(m_list);
    m_add->setObjectName(QStringLiteral("addEmployee"));
    m_change->setObjectName(QStringLiteral("changeEmployee"));
    m_delete->setObjectName(QStringLiteral("deleteEmployee"));
    m_detailsToggle->setObjectName(QStringLiteral("details"));
    m_detailsToggle->setCheckable(true);
    m_detailPanel->setObjectName(QStringLiteral("detailPanel"));
    // Hidden at first; the checkable Detalji button shows and hides it.
    m_detailPanel->setVisible(false);
    for (int i = 0; i < m_detailValues.size(); ++i) {
        m_detailValues.at(i)->setObjectName(detailFields().at(i).second);
        m_detailValues.at(i)->setWordWrap(true);
        // Plain text keeps employee data such as the note from being read as rich text.
        m_detailValues.at(i)->setTextFormat(Qt::PlainText);
    }
    SetUpListView(m_selector, m_selectorModel, QStringLiteral("employeeSelector"));
    m_recordTabs->setObjectName(QStringLiteral("recordTabs"));
    m_back->setObjectName(QStringLiteral("back"));
    m_report->setObjectName(QStringLiteral("reportButton"));
}

void TDjelatniciForm::layOut()
{
    auto *filters = new QHBoxLayout;
    filters->addWidget(m_filter);
    filters->addWidget(m_onlyActive);
    filters->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_change);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_detailsToggle);

    auto *details = new QFormLayout(m_detailPanel);
    for (int i = 0; i < m_detailValues.size(); ++i)
        details->addRow(detailFields().at(i).first, m_detailValues.at(i));

    auto *left = new QVBoxLayout;
    left->addLayout(filters);
    left->addWidget(m_list);
    left->addLayout(buttons);

    auto *listTab = new QHBoxLayout(m_listTab);
    // Stretch 3 to 1: while the panel is visible, the list gets three quarters of the width.
    listTab->addLayout(left, 3);
    listTab->addWidget(m_detailPanel, 1);

    auto *recordsTab = new QHBoxLayout(m_recordsTab);
    recordsTab->addWidget(m_selector, 1);
    recordsTab->addWidget(m_recordTabs, 3);

    m_tabs->addTab(m_listTab, QStringLiteral("Popis djelatnika"));
    m_tabs->addTab(m_recordsTab, QStringLiteral("Evidencije"));
    m_tabs->addTab(m_kmTab, QStringLiteral("Pregled kilometraže po djelatnicima"));
    m_recordTabs->addTab(m_ordersTab, QStringLiteral("Nalozi/putovanja"));
    m_recordTabs->addTab(m_advancesTab, QStringLiteral("Akontacije"));
    m_recordTabs->addTab(m_itemsTab, QStringLiteral("Neovisne stavke"));
    m_recordTabs->addTab(m_cardTab, QStringLiteral("Kartica djelatnika"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_report);
    bottom->addStretch();
    bottom->addWidget(m_back);

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_tabs);
    main->addLayout(bottom);
}

void TDjelatniciForm::connectSignals()
{
    // A change of filter or of Samo aktivni reads the list from the database again.
    connect(m_filter, &QComboBox::currentIndexChanged, this, &TDjelatniciForm::refreshList);
    connect(m_onlyActive, &QCheckBox::toggled, this, &TDjelatniciForm::refreshList);
    // These selection models exist only after SetUpListView set the models in setProperties, which
    // is why connectSignals runs after it. A model set later would come with a new selection model
    // that these connections do not cover.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { followRow(m_list, m_selector); });
    connect(m_selector->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { followRow(m_selector, m_list); });
    // m_actions gets the employee dialog, refreshList as its reload step, and the repository with
    // the deletion question, before the buttons are handed over.
    m_actions->setDialog(m_dialog);
    m_actions->setReload([this] { refreshList(); });
    m_actions->setRemoval(QStringLiteral("Jeste li sigurno da želite obrisati označenog djelatnika?"), m_repository);
    m_actions->connectButtons(m_add, m_change, m_delete);
    m_actions->setTriggers(RecordListActions::DoubleClickChanges);
    connect(m_detailsToggle, &QPushButton::toggled, m_detailPanel, &QWidget::setVisible);
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_report, &QPushButton::clicked, this, &TDjelatniciForm::printList);
    // Only a real change of employee reaches the record tabs, because showDetails drops repeated
    // ids.
    connect(this, &TDjelatniciForm::currentEmployeeChanged, this, &TDjelatniciForm::showRecordsOf);
    // "Ispiši" of the kilometres prints the orders of the current employee.
    connect(m_kmTab->printButton(), &QPushButton::clicked, this, [this] { m_ordersTab->print(); });
}

void TDjelatniciForm::showRecordsOf(int employeeId)
{
    // A negative row, for example for -1 after the list empties, gives the orders and card tabs an
    // empty name.
    const int row = m_model->rowOfKey(employeeId);
    const QString name = row >= 0 ? m_model->employee(row).imePrezime : QString();
    m_ordersTab->setEmployee(employeeId, name);
    m_advancesTab->setEmployee(employeeId);
    m_itemsTab->setEmployee(employeeId);
    m_cardTab->setEmployee(employeeId, name);
}

int TDjelatniciForm::showScreen()
{
    prepareShowing();
    return exec();
}

TPreviewForm *TDjelatniciForm::printList()
{
    // The preview window is made on first use, owned by this dialog, and reused afterwards.
    if (!m_preview)
        m_preview = new TPreviewForm(this);
    // Prints from m_model, so the printout holds exactly the rows the current filter shows.
    printEmployeeList(*m_model, *m_preview);
    m_preview->open();
    return m_preview;
}

void TDjelatniciForm::prepareShowing()
{
    // The windows of the orders and the advances: the last 30 days.
    const QDate today = QDate::currentDate();
    // setDays emits changed only while a window is ticked, so an unticked tab is not reloaded
    // here.
    m_ordersTab->period()->setDays(today.addDays(-30), today);
    m_advancesTab->period()->setDays(today.addDays(-30), today);
    // m_lastEmitted starts at -2, so the first showDetails emits even the -1 of an empty list, and
    // the record tabs are set on the first opening.
    refreshList();
    m_kmTab->refresh();
    // The cursor goes to the list only when its tab is the one shown.
    if (m_tabs->currentIndex() == 0)
        m_list->setFocus();
}

void TDjelatniciForm::refreshList()
{
    ReloadKeepingRow(m_list, [this] {
        try {
            const QVector<EmployeeRecord> rows =
                m_repository.list(m_filter->currentIndex(), m_onlyActive->isChecked());
            // m_syncing is held while both models are reset, so the currentRowChanged signals from
            // the resets do not call followRow on half-filled models.
            m_syncing = true;
            m_model->setRows(rows);
            m_selectorModel->setRows(rows);
            m_syncing = false;
            m_list->resizeColumnsToContents();
        } catch (const db::DbError &e) {
            // It is cleared on failure too; otherwise followRow would ignore every later row
            // change.
            m_syncing = false;
            Prompter::current().message(e.message(), Prompter::Kind::Error);
        }
    });
    // Runs after the reload in both outcomes, so the panel and the record tabs match the row the
    // list ends on.
    showDetails();
}

void TDjelatniciForm::followRow(QTableView *source, QTableView *other)
{
    // Set while the other view is being moved, so that view's own currentRowChanged returns here
    // at once.
    if (m_syncing)
        return;
    m_syncing = true;
    // Row numbers carry over directly because both models get the same vector in refreshList.
    SetCurrentRow(other, CurrentRow(source));
    m_syncing = false;
    // showDetails reads m_list, so the result is the same whichever view moved first.
    showDetails();
}

void TDjelatniciForm::showDetails()
{
    for (QLabel *label : m_detailValues)
        label->clear();
    // keyAt is asked even for row -1, and its answer is what gets emitted for an empty list.
    const int row = CurrentRow(m_list);
    const int id = m_model->keyAt(row);
    if (row >= 0) {
        const EmployeeRecord &e = m_model->employee(row);
        // The order must match detailFields(). The staff number goes through StaffNumberText, the
        // same form the employee dialog writes back.
        const QStringList values{e.imePrezime, StaffNumberText(e.mbr), e.adresa, e.kontakt,
                                 e.osobna,     e.radnoMjesto,          e.zvanje, e.napomena};
        for (int i = 0; i < m_detailValues.size(); ++i)
            m_detailValues.at(i)->setText(values.at(i));
    }
    // Emitting only on a change keeps the record tabs from reloading on every refresh or row echo
    // for the same employee.
    if (id != m_lastEmitted) {
        m_lastEmitted = id;
        emit currentEmployeeChanged(id);
    }
}

int TDjelatniciForm::currentEmployee() const
{
    // Answered by m_actions, the same object that acts on the list's row for change and delete.
    return m_actions->currentId();
}

// These three go through m_actions exactly as the buttons do.
void TDjelatniciForm::addEmployee()
{
    m_actions->add();
}

void TDjelatniciForm::changeEmployee()
{
    m_actions->change();
}

void TDjelatniciForm::deleteEmployee()
{
    m_actions->remove();
}

} // namespace kalvor
