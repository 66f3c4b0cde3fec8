/*
 * The main window: a title banner over a horizontal splitter holding the side panel and the order
 * part. The order part has filters, the order list, the chosen order's header and a scrolling
 * detail pane. The constructor creates the reference, cash and register screens, the menus, the
 * toolbar and the status bar, and installs the window as the OrderOpener. The database opens only
 * after the first showing, through runShowStep, which Options runs again. Order rows come from the
 * side panel's selection or from the search window through setOrderRows. While rows are replaced,
 * m_settingOrders silences per-row updates, and the header and pane are then refreshed once. Saves
 * in the order editor and deletions update the side lists and the shown orders.
 */
#include "main/ui/TMainForm.h"

#include "core/Amounts.h"
#include "core/Formats.h"
#include "core/ListUtil.h"
#include "core/ProgramFolder.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/Version.h"
#include "core/db/DbError.h"
#include "core/db/Transaction.h"
#include "core/ui/TAboutForm.h"
#include "core/ui/ListViews.h"
#include "core/ui/TOptionForm.h"
#include "core/ui/WindowPositions.h"
#include "main/OrderDeletion.h"
#include "main/OrderKind.h"
#include "main/SideLists.h"
#include "main/ui/ActionGuard.h"
#include "main/ui/MainSidePanel.h"
#include "main/ui/OrderDetailPane.h"
#include "main/ui/OrderListModel.h"
#include "cash/ui/TDnevnikBlagajna.h"
#include "main/ui/TEvidencijaForm.h"
#include "main/ui/TSearchForm.h"
#include "orders/ui/TNoviNalog.h"
#include "reference/CountryList.h"
#include "reference/ui/TDrzaveDnevnice.h"
#include "reference/ui/TObradaValuta.h"
#include "cash/ui/TBlagajnaForm.h"
#include "cash/ui/TPocetnaStanja.h"
#include "staff/ui/TDjelatniciForm.h"
#include "staff/ui/TPartneriForm.h"
#include "vehicles/ui/TMazivaSForm.h"
#include "vehicles/ui/TVozilaForm.h"
#include "vehicles/ui/VehicleRecordScreens.h"
#include "vehicles/ui/TZaduziSForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace kalvor {

namespace {

// "dd.mm.yyyy  HH:MM" of the order header, "N/A" when not defined.
QString headerMoment(const QVariant &value)
{
    // A value that converts to no valid date-time shows "N/A"; the date and time are separated by
    // two spaces.
    const QDateTime moment = value.toDateTime();
    return moment.isValid() ? moment.toString(QStringLiteral("dd.MM.yyyy  HH:mm")) : QStringLiteral("N/A");
}

// Adds a named action to the menu, which owns it.
QAction *addEntry(QMenu *menu, const QString &text, const QString &name, bool enabled = true)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    // A screen that is not part of the program yet is shown, not hidden.
    action->setEnabled(enabled);
    return action;
}

// Group of the user settings file holding the window's place, side panel width and maximized
// state.
const QString kPoz = QStringLiteral("poz");

} // namespace

// The constructor sets the geometry before createCentral, because the splitter sizes there are
// derived from width() and height().
TMainForm::TMainForm(TDataModule1 &data, Settings &settings, QWidget *parent)
    : QMainWindow(parent)
    , m_data(data)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(kProductName);
    // Until the user has placed the window, it takes most of the screen:
    // the order list, the side panel and the six parts of the detail pane
    // all need their room. A screen of up to 1600 × 1000 is given whole.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Either dimension at or below the limit gives the whole available area. For example, 1366
        // × 768 takes the whole area, while 1920 × 1080 is resized to min(1440, 1728) × min(900,
        // 972) = 1440 × 900.
        if (area.width() <= 1600 || area.height() <= 1000) {
            setGeometry(area);
            FitOnScreen(*this);
        } else {
            resize(qMin(1440, area.width() * 9 / 10), qMin(900, area.height() * 9 / 10));
        }
    } else {
        // Size used when there is no primary screen.
        resize(1024, 700);
    }

    // The central part comes before the screens, and the menus come after them, because
    // createMenus connects to m_cashJournal and m_vehicleRecords.
    createCentral();

    m_options = new TOptionForm(this, m_settings);
    m_currencies = new TObradaValuta(m_data, this);
    // Choosing an accounting currency refills the option form's currency lists before selecting
    // the code in them, so the code is already listed.
    connect(m_currencies, &TObradaValuta::accountingCurrencyChosen, this, [this](const QString &code) {
        fillCurrencyLists();
        m_options->selectAccountingCurrency(code);
    });
    m_countries = new TDrzaveDnevnice(m_data, this);
    m_cashRegister = new TBlagajnaForm(m_data, this);
    m_openingBalances = new TPocetnaStanja(m_data, this);
    m_employees = new TDjelatniciForm(m_data, this);
    m_partners = new TPartneriForm(m_data, this);
    m_vehicles = new TVozilaForm(m_data, this);
    m_cashJournal = new TDnevnikBlagajna(m_data, m_settings, this);
    m_vehicleRecords = new VehicleRecordScreens(m_data, this);
    m_search = new TSearchForm(this);
    m_register = new TEvidencijaForm(m_data, m_settings, this);
    // An order saved from the register refreshes the side lists and the shown orders.
    connect(m_register, &TEvidencijaForm::orderSaved, this, &TMainForm::RefreshSideLists);
    connect(m_search, &TSearchForm::searchRequested, this, [this] { ActionGuard::run([this] { runSearch(); }); });
    connect(m_search, &TSearchForm::shown, this, &TMainForm::onSearchShown);
    connect(m_search, &TSearchForm::closed, this, &TMainForm::onSearchClosed);

    createMenus();
    createStatusBar();
    refreshTitle();
    // The destructor uninstalls the opener only if this window is still the installed one.
    OrderOpener::install(this);
}

TMainForm::~TMainForm()
{
    if (OrderOpener::current() == this)
        OrderOpener::install(nullptr);
}

// Menu actions and toolbar buttons share the same QAction objects, so a shortcut, an enabled state
// or a check applies to both.
void TMainForm::createMenus()
{
    QToolBar *tools = addToolBar(QStringLiteral("Alati"));
    tools->setObjectName(QStringLiteral("toolbar"));
    tools->setMovable(false);

    QMenu *nalog = menuBar()->addMenu(QStringLiteral("Nalog"));
    nalog->setObjectName(QStringLiteral("menuNalog"));
    QAction *newOrder = addEntry(nalog, QStringLiteral("Novi"), QStringLiteral("actionNovi"));
    connect(newOrder, &QAction::triggered, this, &TMainForm::newOrder);
    QAction *search = addEntry(nalog, QStringLiteral("Pretraživanje..."), QStringLiteral("actionPretrazivanje"));
    connect(search, &QAction::triggered, this, &TMainForm::openSearch);
    QAction *orderRegister = addEntry(nalog, QStringLiteral("Evidencija naloga"), QStringLiteral("actionEvidencija"));
    connect(orderRegister, &QAction::triggered, this, &TMainForm::openRegister);
    nalog->addSeparator();
    QAction *options = addEntry(nalog, QStringLiteral("Opcije"), QStringLiteral("actionOpcije"));
    connect(options, &QAction::triggered, this, &TMainForm::openOptions);
    nalog->addSeparator();
    QAction *exit = addEntry(nalog, QStringLiteral("Izlazak"), QStringLiteral("actionIzlazak"));
    // An application-wide shortcut, so Ctrl+Alt+X also works while another window of the program
    // has focus.
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X));
    exit->setShortcutContext(Qt::ApplicationShortcut);
    connect(exit, &QAction::triggered, this, &TMainForm::exitProgram);

    QMenu *podaci = menuBar()->addMenu(QStringLiteral("Podaci"));
    podaci->setObjectName(QStringLiteral("menuPodaci"));
    QAction *employees = addEntry(podaci, QStringLiteral("Djelatnici"), QStringLiteral("actionDjelatnici"));
    connect(employees, &QAction::triggered, this, &TMainForm::openEmployees);
    QAction *vehicles = addEntry(podaci, QStringLiteral("Vozila"), QStringLiteral("actionVozila"));
    connect(vehicles, &QAction::triggered, this, &TMainForm::openVehicles);
    QAction *currencies = addEntry(podaci, QStringLiteral("Valute, tečaj/kurs"), QStringLiteral("actionValute"));
    connect(currencies, &QAction::triggered, this, &TMainForm::openCurrencies);
    QAction *countries = addEntry(podaci, QStringLiteral("Države, dnevnice"), QStringLiteral("actionDrzave"));
    connect(countries, &QAction::triggered, this, &TMainForm::openCountries);
    podaci->addSeparator();
    connect(addEntry(podaci, QStringLiteral("Partneri"), QStringLiteral("actionPartneri")), &QAction::triggered, this,
            [this] { m_partners->showScreen(); });
    podaci->addSeparator();
    // Each overview entry captures its own kind by value.
    const auto overviewEntry = [this, podaci](const QString &text, const QString &name, PeriodicKind kind) {
        connect(addEntry(podaci, text, name), &QAction::triggered, this,
                [this, kind] { m_vehicleRecords->openOverview(kind); });
    };
    overviewEntry(QStringLiteral("Servisi"), QStringLiteral("actionServisi"), PeriodicKind::Service);
    overviewEntry(QStringLiteral("Osiguranja"), QStringLiteral("actionOsiguranja"), PeriodicKind::Insurance);
    overviewEntry(QStringLiteral("Registracije"), QStringLiteral("actionRegistracije"), PeriodicKind::Registration);
    podaci->addSeparator();
    // The two overviews are made at their first showing and keep their filters.
    connect(addEntry(podaci, QStringLiteral("Zaduženja"), QStringLiteral("actionZaduzenja")), &QAction::triggered, this,
            [this] { (findChild<TZaduziSForm *>() ? findChild<TZaduziSForm *>() : new TZaduziSForm(m_data, this))->showOverview(); });
    connect(addEntry(podaci, QStringLiteral("Potrošnja maziva"), QStringLiteral("actionMaziva")), &QAction::triggered, this,
            [this] { (findChild<TMazivaSForm *>() ? findChild<TMazivaSForm *>() : new TMazivaSForm(m_data, this))->showOverview(); });

    QMenu *records = menuBar()->addMenu(QStringLiteral("Evidencije"));
    records->setObjectName(QStringLiteral("menuEvidencije"));
    // Each status entry passes its mode to openStatus; the entry for all records passes -1.
    const auto statusEntry = [this, records](const QString &text, const QString &name, int mode) {
        connect(addEntry(records, text, name), &QAction::triggered, this,
                [this, mode] { m_vehicleRecords->openStatus(mode); });
    };
    statusEntry(QStringLiteral("Provjera statusa - servisi"), QStringLiteral("actionStatusServisi"), 0);
    statusEntry(QStringLiteral("Provjera statusa - osiguranja"), QStringLiteral("actionStatusOsiguranja"), 1);
    statusEntry(QStringLiteral("Provjera statusa - registracije"), QStringLiteral("actionStatusRegistracije"), 2);
    statusEntry(QStringLiteral("Provjera statusa - sve"), QStringLiteral("actionStatusSve"), -1);

    QMenu *cash = menuBar()->addMenu(QStringLiteral("Blagajna"));
    cash->setObjectName(QStringLiteral("menuBlagajna"));
    QAction *cashEntry = addEntry(cash, QStringLiteral("Unos stavke"), QStringLiteral("actionUnosStavke"));
    connect(cashEntry, &QAction::triggered, this, &TMainForm::addCashEntry);
    QAction *cashEntries = addEntry(cash, QStringLiteral("Pregled stavki"), QStringLiteral("actionPregledStavki"));
    connect(cashEntries, &QAction::triggered, this, &TMainForm::openCashRegister);
    QAction *journal = addEntry(cash, QStringLiteral("Blagajnički dnevnik"), QStringLiteral("actionDnevnik"));
    // The cash journal opens modally through exec directly.
    connect(journal, &QAction::triggered, m_cashJournal, &QDialog::exec);
    cash->addSeparator();
    QAction *openings = addEntry(cash, QStringLiteral("Definiranje stanja"), QStringLiteral("actionDefiniranjeStanja"));
    connect(openings, &QAction::triggered, this, &TMainForm::openOpeningBalances);

    QMenu *view = menuBar()->addMenu(QStringLiteral("Prikaz"));
    view->setObjectName(QStringLiteral("menuPrikaz"));
    // Starts from m_detailsVisible. runShowStep later sets it from the "PrikaziDetalje" setting,
    // and toggled fires only when the state changes.
    m_detailsSwitch = addEntry(view, QStringLiteral("Podaci o nalogu"), QStringLiteral("actionPodaciONalogu"));
    m_detailsSwitch->setCheckable(true);
    m_detailsSwitch->setChecked(m_detailsVisible);
    connect(m_detailsSwitch, &QAction::toggled, this, [this](bool on) {
        m_detailsVisible = on;
        ActionGuard::run([this] { updateDetailPane(); });
    });
    view->addSeparator();
    QAction *all = addEntry(view, QStringLiteral("Svi nalozi"), QStringLiteral("actionSviNalozi"));
    connect(all, &QAction::triggered, this, &TMainForm::showAllOrders);

    QMenu *about = menuBar()->addMenu(QStringLiteral("O programu"));
    about->setObjectName(QStringLiteral("menuOProgramu"));
    QAction *manual = addEntry(about, QStringLiteral("Uputstva"), QStringLiteral("actionUputstva"));
    connect(manual, &QAction::triggered, this, &TMainForm::openManual);
    QAction *author = addEntry(about, QStringLiteral("Autor"), QStringLiteral("actionAutor"));
    connect(author, &QAction::triggered, this, &TMainForm::openAbout);

    // The eight most used actions also go on the toolbar.
    for (QAction *action : {newOrder, search, options, exit, employees, vehicles, currencies, manual})
        tools->addAction(action);
}

// The title label is bold, four points larger, and fills its background so that refreshTitle's
// colours show.
void TMainForm::createCentral()
{
    auto *central = new QWidget(this);
    m_title = new QLabel(central);
    m_title->setObjectName(QStringLiteral("titlePanel"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setAutoFillBackground(true);
    m_title->setMinimumHeight(32);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    m_title->setFont(titleFont);

    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_splitter->setObjectName(QStringLiteral("mainSplitter"));
    m_side = new MainSidePanel(m_data, m_splitter);
    // A move in the side panel lists the orders of its new selection.
    connect(m_side, &MainSidePanel::selectionMoved, this, [this] { ActionGuard::run([this] { reloadOrders(); }); });
    m_splitter->addWidget(m_side);
    m_splitter->addWidget(createOrderPart());
    // Extra width goes to the order part; the side panel keeps its size when the window grows.
    m_splitter->setStretchFactor(1, 1);
    // On a smaller screen the side panel leaves the orders more room.
    const int side = qBound(180, width() / 7, 260);
    // The order part gets at least 1 px even when the window is narrower than the side width.
    m_splitter->setSizes({side, qMax(1, width() - side)});

    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_title);
    layout->addWidget(m_splitter, 1);
    setCentralWidget(central);
}

QWidget *TMainForm::createOrderPart()
{
    auto *part = new QWidget(m_splitter);
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(2, 0, 2, 0);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Sortiranje:"), part));
    m_sort = new QComboBox(part);
    m_sort->setObjectName(QStringLiteral("sortFilter"));
    // currentFilter casts the index, clamped to 0–3, to OrderListSort, so these four texts must
    // keep the enum's order.
    m_sort->addItems({QStringLiteral("Datum obrade od najnovijeg"), QStringLiteral("Datum obrade od najstarijeg"),
                      QStringLiteral("Datum naloga od najnovijeg"), QStringLiteral("Datum naloga od najstarijeg")});
    filters->addWidget(m_sort);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("Država:"), part));
    m_country = new QComboBox(part);
    m_country->setObjectName(QStringLiteral("countryFilter"));
    m_country->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Index 0 stands for no country filter.
    m_country->addItem(QStringLiteral("Sve države"));
    filters->addWidget(m_country);
    filters->addSpacing(12);
    m_yearCaption = new QLabel(QStringLiteral("Godina:"), part);
    filters->addWidget(m_yearCaption);
    m_year = new QComboBox(part);
    m_year->setObjectName(QStringLiteral("yearFilter"));
    // Index 0 stands for year 0, meaning every year.
    m_year->addItem(QStringLiteral("Sve"));
    filters->addWidget(m_year);
    // The year filter shows only while the search window is open.
    m_yearCaption->hide();
    m_year->hide();
    filters->addStretch(1);
    layout->addLayout(filters);
    // activated fires only on a user's choice, so refilling these combos in code does not reload
    // the orders.
    for (QComboBox *filter : {m_sort, m_country, m_year})
        connect(filter, &QComboBox::activated, this, &TMainForm::onFilterChanged);

    auto *split = new QSplitter(Qt::Vertical, part);
    split->setObjectName(QStringLiteral("orderSplitter"));
    m_orderModel = new OrderListModel(this);
    // The model reads kilometres through this reader; with the database closed it throws a DbError
    // instead of reading.
    m_orderModel->setKilometreReader([this](const QVector<int> &ids) {
        if (!m_data.DB.isOpen())
            throw db::DbError(QStringLiteral("Baza podataka nije otvorena."));
        return OrderKilometres(m_data.Read, ids);
    });
    m_orderList = new QTableView(split);
    SetUpListView(m_orderList, m_orderModel, QStringLiteral("orderList"));
    // The last column does not stretch, because fitOrderColumns divides the remaining width
    // between route and country itself.
    m_orderList->horizontalHeader()->setStretchLastSection(false);
    // Row height is the font's line height plus 6 px.
    m_orderList->verticalHeader()->setDefaultSectionSize(m_orderList->fontMetrics().height() + 6);
    InstallWheelRowStep(m_orderList);
    // The other columns as wide as their captions and texts.
    const QFontMetrics cells = m_orderList->fontMetrics();
    QFont bold = m_orderList->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics captionsMetrics(bold);
    // Each column with a sample text gets the wider of its bold caption and that sample, plus 16
    // px; for example 60 and 72 px give 88. Route and country have no sample and are sized later
    // by fitOrderColumns.
    for (int c = 0; c < OrderListModel::ColumnCount; ++c) {
        const QString sample = OrderListModel::sampleText(c);
        if (!sample.isEmpty())
            m_orderList->setColumnWidth(
                c, qMax(captionsMetrics.horizontalAdvance(m_orderModel->headerData(c, Qt::Horizontal).toString()),
                        cells.horizontalAdvance(sample))
                    + 16);
    }
    // The viewport's width changes with the list's and with its scroll bar.
    m_orderList->viewport()->installEventFilter(this);
    // Silenced while setOrderRows or orderDeleted replaces rows; those call onOrderMoved once
    // themselves afterwards.
    connect(m_orderList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_settingOrders)
            ActionGuard::run([this] { onOrderMoved(); });
    });
    connect(m_orderList, &QTableView::doubleClicked, this, &TMainForm::viewCurrentOrder);

    // Actions added to the list show as its right-click menu, in the order they are added.
    m_orderList->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto listAction = [this](const QString &text, const QString &name) {
        auto *action = new QAction(text, m_orderList);
        action->setObjectName(name);
        m_orderList->addAction(action);
        return action;
    };
    const auto separator = [this] {
        auto *action = new QAction(m_orderList);
        action->setSeparator(true);
        m_orderList->addAction(action);
    };
    connect(listAction(QStringLiteral("Pregledaj nalog"), QStringLiteral("actionPregledaj")), &QAction::triggered,
            this, &TMainForm::viewCurrentOrder);
    connect(listAction(QStringLiteral("Obriši nalog"), QStringLiteral("actionObrisi")), &QAction::triggered, this,
            &TMainForm::deleteCurrentOrder);
    separator();
    connect(listAction(QStringLiteral("Novi prema označenom"), QStringLiteral("actionNoviPremaOznacenom")),
            &QAction::triggered, this, &TMainForm::newOrderBasedOnCurrent);
    separator();
    m_orderList->setProperty(kPrintedListTitle, QStringLiteral("Putni nalozi"));
    InstallListActions(m_orderList);

    auto *lower = new QWidget(split);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    m_header = new QWidget(lower);
    m_header->setObjectName(QStringLiteral("orderHeader"));
    auto *header = new QGridLayout(m_header);
    header->setContentsMargins(4, 2, 4, 2);
    header->addWidget(new QLabel(QStringLiteral("Datum i vrijeme odlaska na putovanje:"), m_header), 0, 0);
    header->addWidget(new QLabel(QStringLiteral("Datum i vrijeme povratka s putovanja:"), m_header), 1, 0);
    m_departure = new QLabel(m_header);
    m_departure->setObjectName(QStringLiteral("departureValue"));
    m_return = new QLabel(m_header);
    m_return->setObjectName(QStringLiteral("returnValue"));
    header->addWidget(m_departure, 0, 1);
    header->addWidget(m_return, 1, 1);
    // "N/A" until a current order sets the label.
    m_label = new QLabel(QStringLiteral("N/A"), m_header);
    m_label->setObjectName(QStringLiteral("orderLabel"));
    QFont labelFont = m_label->font();
    labelFont.setBold(true);
    labelFont.setPointSize(labelFont.pointSize() + 6);
    m_label->setFont(labelFont);
    // The label spans both header rows, right-aligned, in the stretching third column.
    header->addWidget(m_label, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    header->setColumnStretch(2, 1);
    lowerLayout->addWidget(m_header);

    // The detail pane of the chosen order.
    m_detailHost = new QWidget(lower);
    m_detailHost->setObjectName(QStringLiteral("detailPaneHost"));
    auto *detailLayout = new QVBoxLayout(m_detailHost);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    // The pane scrolls when the window is too small for it, so that it
    // never takes the order list's room.
    m_detailScroll = new QScrollArea(m_detailHost);
    m_detailScroll->setObjectName(QStringLiteral("detailPaneScroll"));
    m_detailScroll->setFrameShape(QFrame::NoFrame);
    m_detailScroll->setWidgetResizable(true);
    // Created without a parent; setWidget makes the scroll area its owner.
    m_detailPane = new OrderDetailPane(m_data, m_settings);
    m_detailScroll->setWidget(m_detailPane);
    detailLayout->addWidget(m_detailScroll);
    lowerLayout->addWidget(m_detailHost, 1);

    split->addWidget(m_orderList);
    split->addWidget(lower);
    // On a low screen the order list keeps the larger share; the pane
    // scrolls.
    split->setStretchFactor(0, height() < 800 ? 3 : 1);
    split->setStretchFactor(1, height() < 800 ? 2 : 1);
    // Neither the list nor the lower part can be dragged down to nothing.
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);
    return part;
}

// Four sunken panels; only the second stretches. The first shows the product name, the third the
// clock and the fourth the rights notice.
void TMainForm::createStatusBar()
{
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        m_panels << panel;
        statusBar()->addWidget(panel, i == 1 ? 1 : 0);
    }
    m_panels[0]->setText(kProductName);
    m_panels[3]->setText(kRightsNotice);
    // The clock is polled every 500 ms, and the panel changes only when the formatted text does.
    m_clock = new QTimer(this);
    m_clock->setInterval(500);
    connect(m_clock, &QTimer::timeout, this, &TMainForm::updateClock);
    m_clock->start();
    // Filled at once so the clock panel is not empty for the first half second.
    updateClock();
}

// An index outside the panels gives an empty string instead of failing.
QString TMainForm::statusPanelText(int index) const
{
    return m_panels.value(index) ? m_panels.at(index)->text() : QString();
}

// Returns whether the panel text changed; at a 500 ms poll most calls within a minute return
// false.
bool TMainForm::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString text = formatTime(now.time()) + QStringLiteral("   ") + formatShortDate(now.date());
    if (m_panels[2]->text() == text)
        return false;
    m_panels[2]->setText(text);
    return true;
}

// Text and colours come from the settings each time, so changes saved elsewhere show when the
// window is next activated.
void TMainForm::refreshTitle()
{
    m_title->setText(m_settings.text(QStringLiteral("Naslov")));
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::Window, settingColor(m_settings.integer(QStringLiteral("BackTitleColor"))));
    pal.setColor(QPalette::WindowText, settingColor(m_settings.integer(QStringLiteral("FontTitleColor"))));
    m_title->setPalette(pal);
}

// A nested call returns the current database state without redoing anything. Otherwise the order
// is: restore the window's place, open the database, fill the filters and currency lists when it
// opened, reload the settings and the screens that show them, then list the side entries and
// orders, or clear them when the database is closed.
bool TMainForm::runShowStep()
{
    if (m_inShowStep)
        return m_data.DB.isOpen();
    m_inShowStep = true;
    ++m_showCount;
    restorePositions();
    const bool opened = m_data.OpenDatabase(m_settings, Prompter::current());
    if (opened) {
        ActionGuard::run([this] { fillCountryFilter(); });
        fillCurrencyLists();
    }
    // Whatever was edited and not saved in the settings screen is dropped.
    m_settings.load();
    m_options->loadFromSettings();
    m_detailsSwitch->setChecked(m_settings.flag(QStringLiteral("PrikaziDetalje")));
    refreshTitle();
    {
        // Signals are blocked so that choosing the Persons list does not start its own order
        // reload; the explicit reload below follows.
        const QSignalBlocker block(m_side);
        m_side->setCurrentIndex(MainSidePanel::Persons);
    }
    if (opened) {
        ActionGuard::run([this] {
            m_side->reloadAll();
            reloadOrders();
        });
    } else {
        m_side->clearAll();
        // With no database, both the side lists and the order list are emptied.
        setOrderRows(ListRows{});
    }
    m_inShowStep = false;
    // The periodic status check of due vehicle records (AutoStatus), at the
    // first showing only.
    if (opened && m_showCount == 1)
        m_vehicleRecords->runStartupCheck(m_settings);
    return opened;
}

// Only the first showing by the program schedules the startup step. The zero-delay timer lets the
// window appear before the database is opened.
void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && m_showCount == 0)
        QTimer::singleShot(0, this, [this] { runShowStep(); });
}

// Gaining activation re-reads the title's text and colours.
void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshTitle();
}

// After refitting, the event is passed on unchanged.
bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_orderList->viewport() && event->type() == QEvent::Resize)
        fitOrderColumns();
    return QMainWindow::eventFilter(watched, event);
}

// The route gets 120/220 of the width the fixed columns leave, rounded, less 1 px; the country
// gets the rest, so all columns add up to width. For example, width 1000 and others 560 give 440 ×
// 120 / 220 = 240 → route 239 and country 201. When others exceeds width, both results are
// negative.
QPair<int, int> TMainForm::routeAndCountryWidths(int width, int others)
{
    const int route = int(std::lround((width - others) * 120.0 / 220.0)) - 1;
    return {route, width - route - others};
}

void TMainForm::fitOrderColumns()
{
    // others sums the current widths of every column that has a sample text.
    int others = 0;
    for (int c = 0; c < OrderListModel::ColumnCount; ++c) {
        if (!OrderListModel::sampleText(c).isEmpty())
            others += m_orderList->columnWidth(c);
    }
    const auto [route, country] = routeAndCountryWidths(m_orderList->viewport()->width(), others);
    // A list too narrow for them keeps both as wide as their captions and
    // scrolls sideways.
    QFont bold = m_orderList->horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics captions(bold);
    // The least width of a column is its bold caption plus 16 px, the same margin the fixed
    // columns use.
    const auto least = [&](int column) {
        return captions.horizontalAdvance(m_orderModel->headerData(column, Qt::Horizontal).toString()) + 16;
    };
    m_orderList->setColumnWidth(OrderListModel::Route, qMax(route, least(OrderListModel::Route)));
    m_orderList->setColumnWidth(OrderListModel::Country, qMax(country, least(OrderListModel::Country)));
}

// The currency lists are filled inside a read transaction that is committed only after the fill
// returns.
void TMainForm::fillCurrencyLists()
{
    ActionGuard::run([this] {
        db::TransactionGuard read(m_data.Read);
        m_options->fillCurrencyLists(m_data.Read);
        read.commit();
    });
}

void TMainForm::fillCountryFilter()
{
    // The earlier country is remembered by its shown text, or as none when "Sve države" was
    // chosen.
    const QString previous = m_country->currentIndex() > 0 ? m_country->currentText() : QString();
    const QStringList items = FillCountryList(m_data.Read);
    m_country->clear();
    m_country->addItem(QStringLiteral("Sve države"));
    for (const QString &item : items)
        m_country->addItem(ItemCountryName(item), item);
    // The earlier choice is found again by text, case-insensitively; if it is gone or there was
    // none, index 0 (every country) is chosen.
    const int kept = previous.isEmpty() ? -1 : m_country->findText(previous, Qt::MatchFixedString);
    m_country->setCurrentIndex(qMax(0, kept));
}

void TMainForm::fillYearFilter()
{
    // previous is -1 on the first fill, 0 when "Sve" was chosen, or otherwise the chosen year.
    const int previous = !m_yearFilled ? -1 : m_year->currentIndex() > 0 ? m_year->currentData().toInt() : 0;
    m_yearFilled = true;
    const QList<int> years = OrderYears(m_data.Read);
    m_year->clear();
    m_year->addItem(QStringLiteral("Sve"));
    for (int year : years)
        m_year->addItem(QString::number(year), year);
    const int kept = KeptYear(years, previous, QDate::currentDate().year());
    // A kept year of 0 selects "Sve"; any other year selects its position after "Sve". A year
    // missing from the list gives indexOf -1 and therefore also "Sve".
    m_year->setCurrentIndex(kept == 0 ? 0 : int(years.indexOf(kept)) + 1);
}

// The country filter uses the shown text only when a country is chosen; year 0 means every year.
OrderListFilter TMainForm::currentFilter() const
{
    OrderListFilter filter;
    if (m_country->currentIndex() > 0)
        filter.country = m_country->currentText();
    filter.year = m_year->currentIndex() > 0 ? m_year->currentData().toInt() : 0;
    filter.sort = OrderListSort(qBound(0, m_sort->currentIndex(), 3));
    filter.columns = OrderColumns::Listed;
    return filter;
}

// Searching means the search window is visible; while it is, the order list shows search results
// instead of the side selection.
bool TMainForm::searching() const
{
    return m_search->isVisible();
}

// With the database closed the list is emptied. While searching, the search runs again. Otherwise
// the side panel's selection supplies the rows, filtered by currentFilter.
void TMainForm::reloadOrders()
{
    if (!m_data.DB.isOpen()) {
        setOrderRows(ListRows{});
        return;
    }
    if (searching()) {
        runSearch();
        return;
    }
    setOrderRows(m_side->ordersOfSelection(m_data.Read, currentFilter()));
}

void TMainForm::runSearch()
{
    setOrderRows(SearchOrders(m_data.Read, m_search->text(), currentFilter()));
}

// Rows are replaced inside ReloadKeepingRow. The current row is then scrolled into view, and the
// header and pane are updated once.
void TMainForm::setOrderRows(const ListRows &rows)
{
    // The header and the pane follow once, after the rows are in place.
    m_settingOrders = true;
    ReloadKeepingRow(m_orderList, [&] { m_orderModel->setRows(rows); });
    m_settingOrders = false;
    if (m_orderList->currentIndex().isValid())
        m_orderList->scrollTo(m_orderList->currentIndex());
    onOrderMoved();
}

// Returns -1 when the list has no current row.
int TMainForm::currentOrderId() const
{
    const QModelIndex index = m_orderList->currentIndex();
    return index.isValid() ? m_orderModel->orderId(index.row()) : -1;
}

// An order that is not listed leaves the current row unchanged.
void TMainForm::selectOrder(int orderId)
{
    const int row = m_orderModel->rowOfOrder(orderId);
    if (row >= 0)
        m_orderList->setCurrentIndex(m_orderModel->index(row, 0));
}

void TMainForm::onOrderMoved()
{
    updateHeader();
    updateDetailPane();
}

// The header is hidden while the list is empty. Without a current row, both moments are cleared
// and the label reads "N/A".
void TMainForm::updateHeader()
{
    const QModelIndex index = m_orderList->currentIndex();
    const bool any = m_orderModel->rowCount() > 0;
    m_header->setVisible(any);
    if (!index.isValid()) {
        m_departure->clear();
        m_return->clear();
        m_label->setText(QStringLiteral("N/A"));
        return;
    }
    const int row = index.row();
    m_label->setText(m_orderModel->field(row, QStringLiteral("OZNAKA")).toString());
    m_departure->setText(headerMoment(m_orderModel->moment(row, QStringLiteral("DATVRIODLASKA"))));
    m_return->setText(headerMoment(m_orderModel->moment(row, QStringLiteral("DATVRIPOVRATKA"))));
}

// The pane shows the current order only when the switch is on, the list has rows, and either the
// search is open or the side panel has a selection.
void TMainForm::updateDetailPane()
{
    // Hidden while the user has switched it off, when the order list is
    // empty and when the side list has no row to list orders of.
    const bool sideEmpty = !searching() && !m_side->hasSelection();
    const bool show = m_detailsVisible && m_orderModel->rowCount() > 0 && !sideEmpty;
    m_detailHost->setVisible(show);
    // While hidden it is not rebuilt.
    if (show)
        m_detailPane->showOrder(currentOrderId());
    else
        m_detailPane->clearPane();
    // The pane's texts decide its height (wrapped lines): its scroll area
    // measures it again.
    QCoreApplication::postEvent(m_detailScroll, new QEvent(QEvent::LayoutRequest));
}

// Focus moves to the list only when the reload left it with rows.
void TMainForm::onFilterChanged()
{
    ActionGuard::run([this] { reloadOrders(); });
    if (m_orderModel->rowCount() > 0)
        m_orderList->setFocus();
}

// Also reached through the search window's shown signal. The width is remembered only while the
// panel is visible, so a second call with the panel already hidden keeps the earlier width.
void TMainForm::onSearchShown()
{
    if (!m_side->isHidden())
        m_sideWidth = m_splitter->sizes().value(0);
    m_side->hide();
    m_yearCaption->show();
    m_year->show();
}

// The side panel returns and its selection's orders replace the search results.
void TMainForm::onSearchClosed()
{
    m_yearCaption->hide();
    m_year->hide();
    m_side->show();
    ActionGuard::run([this] { reloadOrders(); });
}

// Searches with empty text after refilling the years, so the default year applies from the first
// listing.
void TMainForm::showAllOrders()
{
    m_search->clearText();
    onSearchShown();
    ActionGuard::run([this] {
        fillYearFilter();
        runSearch();
    });
    m_search->show();
    // At the main window's top right corner, measured once it has its size.
    const QRect main = frameGeometry();
    const QRect own = m_search->frameGeometry();
    m_search->move(main.left() + main.width() - own.width() - 10, main.top() + 20);
    m_search->raise();
}

// Opens the search window without searching; results come when it requests a search.
void TMainForm::openSearch()
{
    onSearchShown();
    ActionGuard::run([this] { fillYearFilter(); });
    m_search->show();
    m_search->raise();
    m_search->activateWindow();
}

TOptionForm *TMainForm::optionForm() const
{
    return m_options;
}

// exec's result is ignored: whether accepted or not, the settings are read again and the database
// reconnected. m_showCount is already above 1 here, so the startup check does not run again.
void TMainForm::openOptions()
{
    m_options->exec();
    // Closed either way: reconnect with the stored settings and reload them.
    runShowStep();
}

// Created on first use and kept. A save selects the saved order after the lists are refreshed.
TNoviNalog *TMainForm::orderEditor()
{
    if (!m_editor) {
        m_editor = new TNoviNalog(m_data, m_settings, this);
        connect(m_editor, &TNoviNalog::orderSaved, this, [this](int id) {
            RefreshSideLists();
            selectOrder(id);
        });
    }
    return m_editor;
}

// Orders are reloaded here only when the editor is not accepted.
int TMainForm::newOrder()
{
    const int result = orderEditor()->execNew();
    if (result != QDialog::Accepted)
        ActionGuard::run([this] { reloadOrders(); });
    return result;
}

// An order of another kind is reported without opening the editor. A DbError during that check
// shows its message and gives NotLoaded, as does a failed prepareExisting. Otherwise the result is
// Saved when the editor is accepted and Closed when it is not.
OrderOpenResult TMainForm::openOrderResult(int orderId)
{
    try {
        if (IsOrderOfAnotherKind(m_data.IBTransaction1, orderId))
            return OrderOpenResult::OfAnotherKind;
    } catch (const db::DbError &e) {
        Prompter::current().message(e.userMessage(), Prompter::Kind::Error);
        return OrderOpenResult::NotLoaded;
    }
    TNoviNalog *editor = orderEditor();
    if (!editor->prepareExisting(orderId))
        return OrderOpenResult::NotLoaded;
    return editor->exec() == QDialog::Accepted ? OrderOpenResult::Saved : OrderOpenResult::Closed;
}

// The OrderOpener entry point: true only when the order was saved.
bool TMainForm::OpenOrder(int orderId)
{
    return openOrderResult(orderId) == OrderOpenResult::Saved;
}

// Does nothing while the database is closed.
void TMainForm::RefreshSideLists()
{
    ActionGuard::run([this] {
        if (!m_data.DB.isOpen())
            return;
        m_side->reloadAll();
        reloadOrders();
    });
}

void TMainForm::viewCurrentOrder()
{
    const int id = currentOrderId();
    if (id >= 0)
        openOrderResult(id); // a saved order refreshes the lists itself
}

// The label is read before the question so it can be shown in it. The order's side entries are
// read before the deletion, while they still exist.
void TMainForm::deleteCurrentOrder()
{
    const int id = currentOrderId();
    if (id < 0)
        return;
    const QString label = m_orderModel->field(m_orderList->currentIndex().row(), QStringLiteral("OZNAKA")).toString();
    if (!Prompter::current().question(DeleteOrderQuestion(label)))
        return;
    ActionGuard::run([this, id] {
        const OrderSideEntries entries = SideEntriesOfOrder(m_data.Read, id);
        const QString refusal = DeleteOrder(m_data.IBTransaction1, id);
        // A non-empty refusal means nothing was deleted; it is shown and the lists stay as they
        // are.
        if (!refusal.isEmpty()) {
            Prompter::current().message(refusal, Prompter::Kind::Warning);
            return;
        }
        orderDeleted(id, entries);
    });
}

// A QSignalBlocker given nullptr blocks nothing, so the side panel is silenced only while
// searching.
void TMainForm::orderDeleted(int orderId, const OrderSideEntries &entries)
{
    {
        // While the search lists the orders, the side panel's rows choose
        // nothing; its list is listed again when the search closes.
        const QSignalBlocker quiet(searching() ? m_side : nullptr);
        m_side->dropEntriesWithoutOrders(entries);
    }
    // Whichever list is shown loses the order at once, the next row taking
    // its place.
    if (m_orderModel->rowOfOrder(orderId) < 0)
        return;
    m_settingOrders = true;
    ReloadKeepingRow(m_orderList, [&] { m_orderModel->removeOrder(orderId); });
    m_settingOrders = false;
    onOrderMoved();
}

// A separate editor lives on the stack and is destroyed before the refresh. It is not the shared
// one whose orderSaved is connected, so the side lists and orders are refreshed unconditionally.
void TMainForm::newOrderBasedOnCurrent()
{
    const int id = currentOrderId();
    if (id < 0)
        return;
    {
        TNoviNalog editor(m_data, m_settings, this);
        editor.execCopy(id);
    }
    RefreshSideLists();
}

void TMainForm::openEmployees()
{
    m_employees->showScreen();
}

void TMainForm::openVehicles()
{
    m_vehicles->showOnFirstTabs();
}

void TMainForm::openRegister()
{
    // Runs the register modally; it loads its list when shown.
    m_register->exec();
}

void TMainForm::openCurrencies()
{
    m_currencies->exec();
}

void TMainForm::openCashRegister()
{
    m_cashRegister->showScreen();
}

void TMainForm::addCashEntry()
{
    m_cashRegister->addIndependentEntry();
}

void TMainForm::openOpeningBalances()
{
    m_openingBalances->showScreen();
}

// The country filter is refilled after the countries screen closes, only with the database open,
// keeping the chosen country when it still exists.
void TMainForm::openCountries()
{
    m_countries->exec();
    ActionGuard::run([this] {
        if (m_data.DB.isOpen())
            fillCountryFilter();
    });
}

// The manual's path is derived from the program's folder.
QString TMainForm::manualPath()
{
    return manualFile(QCoreApplication::applicationDirPath());
}

void TMainForm::openManual()
{
    openManualFile(manualPath());
}

// A missing file and a file the desktop cannot open each give their own warning.
void TMainForm::openManualFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        Prompter::current().message(manualMissingMessage(path), Prompter::Kind::Warning);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        Prompter::current().message(manualNotOpenedMessage(path), Prompter::Kind::Warning);
}

void TMainForm::openAbout()
{
    TAboutForm about(this);
    about.exec();
}

// Only "PrikaziDetalje" is written to the settings. close() then stores the window's place through
// closeEvent before the application quits.
void TMainForm::exitProgram()
{
    m_settings.set(QStringLiteral("PrikaziDetalje"), m_detailsVisible ? 1 : 0);
    m_settings.write({QStringLiteral("PrikaziDetalje")});
    close();
    QApplication::quit();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    storePositions();
    QMainWindow::closeEvent(event);
}

void TMainForm::restorePositions()
{
    QSettings store(userSettingsFile(), QSettings::IniFormat);
    store.beginGroup(kPoz);
    // With no stored place (an empty group), the constructor's geometry stays.
    if (store.childKeys().isEmpty())
        return;
    // A missing or non-integer value falls back to the given default.
    const auto value = [&store](const QString &key, int fallback) {
        bool ok = false;
        const int v = store.value(key).toInt(&ok);
        return store.contains(key) && ok ? v : fallback;
    };
    // The window is unmaximized first, so the stored place applies to its normal geometry.
    if (isMaximized())
        showNormal();
    const QRect now = geometry();
    // Left and top are raised to 0 when negative.
    QRect frame(qMax(0, value(QStringLiteral("L"), now.left())), qMax(0, value(QStringLiteral("T"), now.top())),
                value(QStringLiteral("W"), now.width()), value(QStringLiteral("H"), now.height()));
    // A stored size under 200 × 150 is dropped in favour of the current size; for example W = 150
    // keeps the current width and height.
    if (frame.width() < 200 || frame.height() < 150)
        frame.setSize(now.size());
    resize(frame.size());
    move(frame.topLeft());
    // A place stored on a larger screen shrinks to this one.
    FitOnScreen(*this);
    const int sideWidth = value(QStringLiteral("TVW"), -1);
    if (sideWidth > 0) {
        m_sideWidth = sideWidth;
        // The larger of the splitter's and the window's width is split, and the order part keeps
        // at least 1 px.
        const int total = qMax(m_splitter->width(), width());
        m_splitter->setSizes({sideWidth, qMax(1, total - sideWidth)});
    }
    // Maximization is restored only when a "Maxim" value is stored; 1 maximizes and any other
    // value unmaximizes.
    if (store.contains(QStringLiteral("Maxim"))) {
        if (store.value(QStringLiteral("Maxim")).toInt() == 1)
            setWindowState(windowState() | Qt::WindowMaximized);
        else
            setWindowState(windowState() & ~Qt::WindowMaximized);
    }
}

void TMainForm::storePositions() const
{
    QSettings store(userSettingsFile(), QSettings::IniFormat);
    store.beginGroup(kPoz);
    // A maximized window stores its normal geometry, so restoring it keeps a usable unmaximized
    // size.
    const QRect g = isMaximized() ? normalGeometry() : geometry();
    const QPoint topLeft = isMaximized() ? g.topLeft() : pos();
    store.setValue(QStringLiteral("L"), topLeft.x());
    store.setValue(QStringLiteral("T"), topLeft.y());
    store.setValue(QStringLiteral("W"), g.width());
    store.setValue(QStringLiteral("H"), g.height());
    // While the search hides the side panel, the width remembered before hiding is stored instead
    // of the hidden panel's size.
    store.setValue(QStringLiteral("TVW"), !m_side->isHidden() ? m_splitter->sizes().value(0) : m_sideWidth);
    store.setValue(QStringLiteral("Tab"), m_side->currentIndex());
    store.setValue(QStringLiteral("Maxim"), isMaximized() ? 1 : 0);
}

} // namespace kalvor
