/*
 * Builds the "Osnovni podaci I" page. The left side holds the order header fields (place, label,
 * order and accounting dates), the four crew slots and the loaders. The right side holds vehicle
 * and trailer with their masses, the relation, the task and the allowance country. User actions go
 * to bound order fields or to OrderEditing calls such as setLabel, crew().chooseMember and
 * chooseVehicle. The page redraws from orderReplaced and changed. On orderReplaced, fillLists
 * reloads the drop-down choices, skipping any list equal to the one last filled, and refresh then
 * shows the order. Crew combo indexes are passed to crew() as they stand, so the combos' items
 * must follow the order of editing().lists().
 */
#include "orders/ui/BasicITab.h"

#include "core/Amounts.h"
#include "core/ui/RecordDialog.h"
#include "orders/ui/VehicleComboBox.h"
#include "reference/CountryList.h"
#include "reference/ui/CountryComboBox.h"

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
#include <QToolButton>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Object names for the four crew slots in slot order: two drivers, then two co-drivers.
const char *const kCrewNames[4] = {"cbVozac1", "cbVozac2", "cbSuvozac1", "cbSuvozac2"};
const char *const kClearNames[4] = {"btnXVozac1", "btnXVozac2", "btnXSuvozac1", "btnXSuvozac2"};

} // namespace

BasicITab::BasicITab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
{
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    auto *header = new QFormLayout;
    m_place = RecordLineEdit(this, "edMjesto", 30);
    // this->editing() is written out because the constructor's editing parameter would otherwise
    // be found by the lambda and hide the member function.
    bindText(m_place, [this]() -> QString & { return this->editing().order().place; }, QStringLiteral("Mjesto:"),
             OrderEditing::Part::Header);
    header->addRow(QStringLiteral("Mjesto:"), m_place);

    m_label = RecordLineEdit(this, "edOznaka", 12);
    connect(m_label, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Each keystroke is checked by checkText with the field caption. A refused text is
        // replaced by the order's current label, which undoes the keystroke, and an accepted one
        // goes to setLabel.
        if (!this->editing().checkText(text, QStringLiteral("Oznaka naloga:"))) {
            m_label->setText(this->editing().order().label);
            return;
        }
        this->editing().setLabel(text);
    });
    auto *determine = new QToolButton(this);
    determine->setObjectName(QStringLiteral("btnOdrediOznaku"));
    determine->setText(QStringLiteral("..."));
    determine->setToolTip(QStringLiteral("Odredi oznaku naloga"));
    // The proposed label comes back through labelChanged and the changed signal; nothing is
    // written to the field here.
    connect(determine, &QToolButton::clicked, this, [this] { this->editing().determineLabel(); });
    auto *labelRow = new QHBoxLayout;
    labelRow->addWidget(m_label, 1);
    labelRow->addWidget(determine);
    header->addRow(QStringLiteral("Oznaka naloga:"), labelRow);
    // Says when the proposed label moved past one that another order holds.
    m_labelNote = new QLabel(this);
    m_labelNote->setObjectName(QStringLiteral("lblOznakaNapomena"));
    m_labelNote->setWordWrap(true);
    m_labelNote->hide();
    header->addRow(QString(), m_labelNote);
    connect(&editing, &OrderEditing::labelChanged, this, [this] {
        // The note is shown only while labelNote() is non-empty, and it hides again once the note
        // becomes empty.
        m_labelNote->setText(this->editing().labelNote());
        m_labelNote->setVisible(!m_labelNote->text().isEmpty());
    });

    m_orderDate = dateEdit(this, "deDatumNaloga");
    // Dates are passed to OrderEditing on each change, and again through leaveOrderDate when
    // editing of the field finishes.
    connect(m_orderDate, &QDateEdit::dateChanged, this, [this](const QDate &d) { this->editing().setOrderDate(d); });
    connect(m_orderDate, &QDateEdit::editingFinished, this, [this] { this->editing().leaveOrderDate(); });
    header->addRow(QStringLiteral("Datum naloga:"), m_orderDate);
    m_accountingDate = dateEdit(this, "deDatumObracuna");
    connect(m_accountingDate, &QDateEdit::dateChanged, this,
            [this](const QDate &d) { this->editing().setAccountingDate(d); });
    connect(m_accountingDate, &QDateEdit::editingFinished, this, [this] { this->editing().leaveAccountingDate(); });
    header->addRow(QStringLiteral("Datum obračuna:"), m_accountingDate);
    left->addLayout(header);
    left->addWidget(buildCrew());

    right->addWidget(buildVehicles());
    auto *route = new QFormLayout;
    m_relation = RecordLineEdit(this, "edRelacija", 240);
    bindText(m_relation, [this]() -> QString & { return this->editing().order().relation; },
             QStringLiteral("Relacija:"), OrderEditing::Part::Header);
    m_relations = new QComboBox(this);
    m_relations->setObjectName(QStringLiteral("cbRelacije"));
    m_relations->setToolTip(QStringLiteral("Predefinirane relacije"));
    // activated fires only on a user choice, so the -1 reset in fillLists never chooses a
    // relation. The chosen item's text is what gets passed on.
    connect(m_relations, &QComboBox::activated, this,
            [this](int index) { this->editing().chooseRelation(m_relations->itemText(index)); });
    auto *relationBox = new QVBoxLayout;
    relationBox->addWidget(m_relation);
    relationBox->addWidget(m_relations);
    route->addRow(QStringLiteral("Relacija:"), relationBox);
    m_task = RecordLineEdit(this, "edZadaca", 240);
    bindText(m_task, [this]() -> QString & { return this->editing().order().task; }, QStringLiteral("Zadaća:"),
             OrderEditing::Part::Header);
    route->addRow(QStringLiteral("Zadaća:"), m_task);
    m_country = new CountryComboBox(this);
    m_country->setObjectName(QStringLiteral("cbDrzava"));
    // The country is handed over by name from the combo, not by index.
    connect(m_country, &QComboBox::activated, this,
            [this] { this->editing().setCountry(m_country->currentCountryName()); });
    route->addRow(QStringLiteral("Država (dnevnice):"), m_country);
    right->addLayout(route);
    right->addStretch(1);

    connect(&editing, &OrderEditing::orderReplaced, this, [this] {
        // Lists are filled before refresh so the crew, vehicle and country selections can find
        // their items.
        fillLists();
        refresh();
        // An opened order shows its texts from their start, also when a
        // field held the same text before.
        for (QLineEdit *edit : {m_place, m_label, m_relation, m_task})
            edit->setCursorPosition(0);
    });
    connect(&editing, &OrderEditing::changed, this, [this](OrderEditing::Part part) {
        // A Crew change redraws only the crew and loaders, and a Vehicle change only the vehicle
        // block. Any other part redraws the whole page, which includes crew, loaders and vehicles.
        switch (part) {
        case OrderEditing::Part::Crew:
            refreshCrew();
            refreshLoaders();
            break;
        case OrderEditing::Part::Vehicle:
            refreshVehicles();
            break;
        default:
            refresh();
            break;
        }
    });
}

QWidget *BasicITab::buildCrew()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const QString captions[2] = {QStringLiteral("Prezime i ime vozača:"), QStringLiteral("Prezime i ime suvozača:")};
    // Worked through, slot 0 gives caption row 0 and combo row 1, slot 1 combo row 2, slot 2
    // caption row 3 and combo row 4, and slot 3 combo row 5. Row 6 stays empty above the loaders
    // at row 7.
    for (int slot = 0; slot < 4; ++slot) {
        const int row = slot + slot / 2; // a caption row before each pair
        if (slot % 2 == 0)
            grid->addWidget(new QLabel(captions[slot / 2], box), row, 0, 1, 4);
        grid->addWidget(new QLabel(slot % 2 == 0 ? QStringLiteral("1.") : QStringLiteral("2."), box), row + 1, 0);
        m_crew[slot] = new QComboBox(box);
        m_crew[slot]->setObjectName(QLatin1String(kCrewNames[slot]));
        grid->addWidget(m_crew[slot], row + 1, 1);
        auto *clear = new QToolButton(box);
        clear->setObjectName(QLatin1String(kClearNames[slot]));
        clear->setText(QStringLiteral("X"));
        grid->addWidget(clear, row + 1, 2);
        // The combo index goes to chooseMember unchanged, so it must match the order of the
        // drivers or employees list the slot was filled from.
        connect(m_crew[slot], &QComboBox::activated, this,
                [this, slot](int index) { editing().crew().chooseMember(slot, index); });
        // Each X button clears only its own slot in the crew model; the combo follows through
        // refreshCrew.
        connect(clear, &QToolButton::clicked, this, [this, slot] { editing().crew().clearSlot(slot); });
    }
    m_storedFirstDriver = new QLabel(box);
    m_storedFirstDriver->setObjectName(QStringLiteral("lblVozac1Pohranjen"));
    // The stored first driver's name sits to the right of slot 0's combo, at row 1, column 3.
    grid->addWidget(m_storedFirstDriver, 1, 3);

    auto *loaders = new QGroupBox(
        QStringLiteral("Sudjeluju u utovaru/istovaru - prevoze se u prostoru za smještaj tereta::"), box);
    auto *loaderLayout = new QGridLayout(loaders);
    m_loaderChoice = new QComboBox(loaders);
    m_loaderChoice->setObjectName(QStringLiteral("cbUtovar"));
    auto *add = new QPushButton(QStringLiteral("Dodaj"), loaders);
    add->setObjectName(QStringLiteral("btnDodajUtovar"));
    auto *remove = new QPushButton(QStringLiteral("Ukloni"), loaders);
    remove->setObjectName(QStringLiteral("btnUkloniUtovar"));
    m_loaders = new QListWidget(loaders);
    m_loaders->setObjectName(QStringLiteral("lstUtovarivaci"));
    loaderLayout->addWidget(m_loaderChoice, 0, 0);
    loaderLayout->addWidget(add, 0, 1);
    loaderLayout->addWidget(m_loaders, 1, 0);
    loaderLayout->addWidget(remove, 1, 1, Qt::AlignTop);
    // The loader choice index and the list's current row go to crew() as they are; either is -1
    // when nothing is selected or the list is empty.
    connect(add, &QPushButton::clicked, this, [this] { editing().crew().addLoader(m_loaderChoice->currentIndex()); });
    connect(remove, &QPushButton::clicked, this, [this] { editing().crew().removeLoader(m_loaders->currentRow()); });
    grid->addWidget(loaders, 7, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget *BasicITab::buildVehicles()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const char *vehicleNames[3] = {"edVoziloMasa", "edVoziloNosivost", "edVoziloUkupno"};
    const char *trailerNames[3] = {"edPrikljucnoMasa", "edPrikljucnoNosivost", "edPrikljucnoUkupno"};
    const QString captions[3] = {QStringLiteral("Masa (kg)"), QStringLiteral("Nosivost (kg)"),
                                 QStringLiteral("Ukupno (kg)")};
    // Pointers to members let one loop bind each of the three mass fields to its TravelOrder
    // member. vf and tf are copied into the lambdas on each iteration.
    QString TravelOrder::*vehicleFields[3] = {&TravelOrder::vehicleMass, &TravelOrder::vehiclePayload,
                                              &TravelOrder::vehicleTotal};
    QString TravelOrder::*trailerFields[3] = {&TravelOrder::trailerMass, &TravelOrder::trailerPayload,
                                              &TravelOrder::trailerTotal};

    grid->addWidget(new QLabel(QStringLiteral("Vozilo:"), box), 0, 0);
    m_vehicle = new VehicleComboBox(box);
    m_vehicle->setObjectName(QStringLiteral("cbVozilo"));
    grid->addWidget(m_vehicle, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Priključno vozilo:"), box), 3, 0);
    m_trailer = new VehicleComboBox(box);
    m_trailer->setObjectName(QStringLiteral("cbPrikljucno"));
    grid->addWidget(m_trailer, 3, 1, 1, 3);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(captions[i], box), 1, i + 1);
        m_vehicleMasses[i] = RecordLineEdit(box, vehicleNames[i]);
        grid->addWidget(m_vehicleMasses[i], 2, i + 1);
        const auto vf = vehicleFields[i];
        bindNumber(m_vehicleMasses[i], [this, vf]() -> QString & { return editing().order().*vf; }, captions[i],
                   OrderEditing::Part::Vehicle);
        grid->addWidget(new QLabel(captions[i], box), 4, i + 1);
        m_trailerMasses[i] = RecordLineEdit(box, trailerNames[i]);
        grid->addWidget(m_trailerMasses[i], 5, i + 1);
        const auto tf = trailerFields[i];
        bindNumber(m_trailerMasses[i], [this, tf]() -> QString & { return editing().order().*tf; }, captions[i],
                   OrderEditing::Part::Vehicle);
    }
    grid->addWidget(new QLabel(QStringLiteral("Zadnje evidentirano stanje km:"), box), 6, 0, 1, 2);
    m_lastKm = new QLabel(box);
    m_lastKm->setObjectName(QStringLiteral("lblZadnjeStanjeKm"));
    grid->addWidget(m_lastKm, 6, 2, 1, 2);
    connect(m_vehicle, &QComboBox::activated, this,
            [this] { editing().chooseVehicle(m_vehicle->currentListIndex()); });
    connect(m_trailer, &QComboBox::activated, this,
            [this] { editing().chooseTrailer(m_trailer->currentListIndex()); });
    return box;
}

void BasicITab::fillLists()
{
    const OrderChoiceLists &lists = editing().lists();
    // Filling a drop-down of hundreds of items is what opening an order
    // would wait for; a list equal to the one shown is left as it is.
    const bool first = !m_anyFilled;
    m_anyFilled = true;
    for (int slot = 0; slot < 4; ++slot) {
        // Slots 0 and 1 are filled from drivers, and 2 and 3 from all employees. After the first
        // fill, a slot whose source equals the copy in m_filled keeps its items.
        const QVector<EmployeeEntry> &source = slot < 2 ? lists.staff.drivers : lists.staff.employees;
        if (!first && source == (slot < 2 ? m_filled.staff.drivers : m_filled.staff.employees))
            continue;
        // Signals are blocked while the items are rebuilt, so clear and addItem do not reach
        // listeners of index changes.
        const QSignalBlocker block(m_crew[slot]);
        m_crew[slot]->clear();
        for (const EmployeeEntry &e : source)
            m_crew[slot]->addItem(e.name, e.id);
    }
    {
        const QSignalBlocker block(m_loaderChoice);
        if (first || lists.staff.employees != m_filled.staff.employees) {
            m_loaderChoice->clear();
            for (const EmployeeEntry &e : lists.staff.employees)
                m_loaderChoice->addItem(e.name, e.id);
        }
        // The loader choice is reset to the first employee, or to none when the list is empty,
        // even when its items were kept.
        m_loaderChoice->setCurrentIndex(m_loaderChoice->count() > 0 ? 0 : -1);
    }
    if (first || lists.vehicles != m_filled.vehicles)
        m_vehicle->setVehicles(lists.vehicles);
    if (first || lists.trailers != m_filled.trailers)
        m_trailer->setVehicles(lists.trailers, true);
    {
        const QSignalBlocker block(m_relations);
        if (first || lists.relations != m_filled.relations) {
            m_relations->clear();
            m_relations->addItems(lists.relations);
        }
        // The relation picker is always left without a current item, so no relation appears chosen
        // until the user activates one.
        m_relations->setCurrentIndex(-1);
    }
    if (first || lists.countries != m_filled.countries) {
        const QSignalBlocker block(m_country);
        m_country->setItems(lists.countries);
    }
    // This copy is the comparison base for the next order, while first forces every list to be
    // filled on the very first call.
    m_filled = lists;
}

void BasicITab::refresh()
{
    const TravelOrder &o = editing().order();
    showText(m_place, o.place);
    showText(m_label, o.label);
    showDate(m_orderDate, o.orderDate);
    showDate(m_accountingDate, o.accountingDate);
    showText(m_relation, o.relation);
    showText(m_task, o.task);
    {
        const QSignalBlocker block(m_country);
        // The order's country is looked up among the combo's items. Signals are blocked, so
        // showing it is not taken as a choice.
        m_country->setCurrentIndex(FindCountryIndex(m_country->items(), o.country));
    }
    refreshCrew();
    refreshLoaders();
    refreshVehicles();
}

void BasicITab::refreshCrew()
{
    for (int slot = 0; slot < 4; ++slot) {
        const EmployeeRef ref = editing().crew().slot(slot);
        QComboBox *combo = m_crew[slot];
        const QSignalBlocker block(combo);
        // ref.listed says whether the employee is among the offered items. An unlisted employee,
        // or an id findData cannot find, leaves the combo at index -1.
        const int index = ref.listed ? combo->findData(ref.id) : -1;
        combo->setCurrentIndex(index);
        // A stored employee no longer offered is shown by the stored name.
        combo->setPlaceholderText(index < 0 ? ref.name : QString());
    }
    const EmployeeRef first = editing().crew().slot(0);
    // The first driver's stored name also goes into its own label when that driver is not listed,
    // and the label is cleared otherwise.
    m_storedFirstDriver->setText(!first.listed ? first.name : QString());
}

void BasicITab::refreshLoaders()
{
    // The selected row is kept across the rebuild, clamped to the new last row. Row 3 with two
    // loaders left selects row 1, and an empty list gives -1.
    const int row = m_loaders->currentRow();
    m_loaders->clear();
    for (const EmployeeRef &loader : editing().order().loaders)
        m_loaders->addItem(loader.name);
    m_loaders->setCurrentRow(qMin(row, m_loaders->count() - 1));
}

void BasicITab::refreshVehicles()
{
    const TravelOrder &o = editing().order();
    m_vehicle->setCurrentVehicle(o.vehicleId);
    m_trailer->setCurrentVehicle(o.trailerId);
    const QString vehicle[3] = {o.vehicleMass, o.vehiclePayload, o.vehicleTotal};
    const QString trailer[3] = {o.trailerMass, o.trailerPayload, o.trailerTotal};
    for (int i = 0; i < 3; ++i) {
        showText(m_vehicleMasses[i], vehicle[i]);
        showText(m_trailerMasses[i], trailer[i]);
    }
    // The last recorded km comes from lastOdometer() and is redrawn with every vehicle refresh.
    m_lastKm->setText(FormatAmountZero(editing().lastOdometer().km));
}

bool BasicITab::focusField(OrderField field, int)
{
    // Maps a field named by a refused save to its widget, and returns false for fields this page
    // does not hold. The row argument is unused.
    switch (field) {
    case OrderField::FirstDriver:
        m_crew[0]->setFocus();
        return true;
    case OrderField::Label:
        m_label->setFocus();
        return true;
    case OrderField::Vehicle:
        m_vehicle->setFocus();
        return true;
    case OrderField::Country:
        m_country->setFocus();
        return true;
    default:
        return false;
    }
}

} // namespace kalvor
