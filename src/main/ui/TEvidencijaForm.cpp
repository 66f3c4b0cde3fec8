/*
 * The order register dialog: a period and condition pick the listed orders, and a second tab lays
 * out their printout. The constructor only builds and wires widgets. Each programmatic showing
 * refills the match choices and loads the list with the widgets' current values. "Osvježi" reloads
 * through loadList. The printout is built at once when the print tab is current; otherwise
 * m_printoutDue defers it until that tab is next chosen. m_listing is the shared state: the table
 * model, the red-box delegate, currentRow, the km panel and the printout all read it by row index.
 * m_loaded keeps the query the printout describes.
 */
#include "main/ui/TEvidencijaForm.h"

#include "core/OrderOpener.h"
#include "core/Prompter.h"
#include "core/RowKey.h"
#include "core/ui/RowTableModel.h"
#include "main/ui/ActionGuard.h"
#include "print/PrintDocument.h"
#include "print/ui/TPreviewForm.h"
#include "core/ui/ListViews.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// The "##" cell: a red box before the number where the order breaks the
// odometer continuity of its vehicle.
class NumberDelegate : public QStyledItemDelegate
{
public:
    // broken answers, for a row index of the view, whether that row gets the red box; the delegate
    // keeps its own copy of the callable.
    NumberDelegate(std::function<bool(int row)> broken, QObject *parent)
        : QStyledItemDelegate(parent), m_broken(std::move(broken))
    {
    }

    // Unbroken rows paint as usual. A broken row is painted in two passes: first the full cell's
    // background with the text removed, then the red box, then the normal paint confined to the
    // part right of the box.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_broken(index.row())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The cell's background, the box, then the number beside the box.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        const QWidget *widget = option.widget;
        // Falls back to the application style when the option carries no widget.
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
        const QRect cell = option.rect;
        // The box is inset 2 px from the top, left and bottom. QRect built from corner points is
        // inclusive, so it is 13 px wide: for a cell starting at x = 100 it covers x 102 to 114.
        const QRect box(QPoint(cell.left() + 2, cell.top() + 2), QPoint(cell.left() + 2 + 12, cell.bottom() - 2));
        painter->fillRect(box, Qt::red);
        QStyleOptionViewItem number = option;
        // The second paint draws its background and number only from the column after the box (x
        // 115 in the example), so it does not cover the box.
        number.rect.setLeft(box.right() + 1);
        QStyledItemDelegate::paint(painter, number, index);
    }

private:
    std::function<bool(int row)> m_broken;
};

// The tab "Ispis i prilagodba".
constexpr int kPrintTab = 1;

// A date edit owned by parent, showing day.month.year, with a calendar popup.
QDateEdit *dateEdit(const QDate &date, const QString &name, QWidget *parent)
{
    auto *edit = new QDateEdit(date, parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

// Builds both tabs and all connections; nothing is read from the database until the dialog is
// shown, because loading happens in showEvent.
TEvidencijaForm::TEvidencijaForm(TDataModule1 &data, const Settings &settings, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_settings(settings)
    , m_book(data)
    , m_printer(settings)
{
    setObjectName(QStringLiteral("TEvidencijaForm"));
    setWindowTitle(QStringLiteral("Evidencija izdatih putnih naloga"));
    setModal(true);

    // "Pregled evidencije"
    auto *overview = new QWidget(this);
    // The default period runs from fourteen days before today through today.
    const QDate today = QDate::currentDate();
    m_from = dateEdit(today.addDays(-14), QStringLiteral("periodOd"), overview);
    m_to = dateEdit(today, QStringLiteral("periodDo"), overview);
    m_condition = new QComboBox(overview);
    m_condition->setObjectName(QStringLiteral("uvjet"));
    // The condition's combo index is cast straight to RegisterCondition in query() and
    // applyCondition(), so the order of these texts must follow the enum's order.
    m_condition->addItems(OrderRegisterBook::conditionTexts());
    m_match = new QComboBox(overview);
    m_match->setObjectName(QStringLiteral("uvjetVrijednost"));
    m_match->setMinimumWidth(180);
    // Stays disabled until applyCondition enables it for a condition other than All.
    m_match->setEnabled(false);
    m_refresh = new QPushButton(QStringLiteral("Osvježi"), overview);
    m_refresh->setObjectName(QStringLiteral("osvjezi"));
    // Not auto-default, so Enter in the dialog does not press this button just because it has
    // focus.
    m_refresh->setAutoDefault(false);

    QStringList headers;
    for (const ListColumn &column : OrderRegisterBook::columns())
        headers << column.title;
    // One model column per register column, titled from the same list the alignments and widths
    // below come from.
    m_model = new RowTableModel(headers, this);
    for (int c = 0; c < OrderRegisterBook::columns().size(); ++c) {
        // The column's alignment code maps by sign: negative right-aligns, zero centres, positive
        // left-aligns; for example -1 gives AlignRight.
        const int a = OrderRegisterBook::columns().at(c).alignment;
        m_model->setAlignment(c, (a < 0 ? Qt::AlignRight : a == 0 ? Qt::AlignHCenter : Qt::AlignLeft)
                                     | Qt::AlignVCenter);
    }
    m_list = new QTableView(overview);
    m_list->setObjectName(QStringLiteral("popis"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each column at least as wide as its title.
    for (int c = 0; c < OrderRegisterBook::columns().size(); ++c)
        m_list->setColumnWidth(c, qMax(OrderRegisterBook::columns().at(c).width,
                                       m_list->horizontalHeader()->sectionSizeHint(c)));
    // The model's rows are appended from m_listing.rows in the same order, so a view row index is
    // also an index into m_listing. The bounds check covers rows the listing no longer has.
    m_list->setItemDelegateForColumn(0, new NumberDelegate(
                                            [this](int row) {
                                                return row >= 0 && row < m_listing.rows.size()
                                                       && m_listing.rows.at(row).breaksContinuity();
                                            },
                                            m_list));
    // Shown through the view's actions context menu; it and a double-click both call
    // openCurrentOrder.
    auto *viewOrder = new QAction(QStringLiteral("Pregled vezanog naloga"), m_list);
    viewOrder->setObjectName(QStringLiteral("pregledVezanogNaloga"));
    m_list->addAction(viewOrder);
    InstallExportTableAction(m_list);

    m_count = new QLabel(overview);
    m_count->setObjectName(QStringLiteral("brojNaloga"));
    m_panel = new QFrame(overview);
    m_panel->setObjectName(QStringLiteral("kmPanel"));
    m_last = new QLabel(m_panel);
    m_last->setObjectName(QStringLiteral("zadnjeStanje"));
    m_start = new QLabel(m_panel);
    m_start->setObjectName(QStringLiteral("pocetnoStanje"));
    m_difference = new QLabel(m_panel);
    m_difference->setObjectName(QStringLiteral("razlika"));
    // Auto-fill plus the style sheet give the difference its red background and bold yellow text.
    m_difference->setAutoFillBackground(true);
    m_difference->setAlignment(Qt::AlignCenter);
    m_difference->setMinimumWidth(90);
    m_difference->setStyleSheet(
        QStringLiteral("QLabel { background-color: red; color: yellow; font-weight: bold; padding: 2px 6px; }"));
    auto *panelLayout = new QGridLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(new QLabel(QStringLiteral("Zadnje evidentirano stanje:"), m_panel), 0, 0);
    panelLayout->addWidget(m_last, 0, 1, Qt::AlignRight);
    panelLayout->addWidget(new QLabel(QStringLiteral("Početno stanje naloga:"), m_panel), 1, 0);
    panelLayout->addWidget(m_start, 1, 1, Qt::AlignRight);
    // The difference spans both label rows in the third column.
    panelLayout->addWidget(m_difference, 0, 2, 2, 1);
    // Hidden until showCurrentRow finds a row whose kilometres differ.
    m_panel->hide();

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Period:"), overview));
    filter->addWidget(m_from);
    filter->addWidget(new QLabel(QStringLiteral("-"), overview));
    filter->addWidget(m_to);
    filter->addSpacing(16);
    filter->addWidget(new QLabel(QStringLiteral("Uvjet:"), overview));
    filter->addWidget(m_condition);
    filter->addWidget(m_match);
    filter->addWidget(m_refresh);
    filter->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Naloga u popisu:"), overview));
    bottom->addWidget(m_count);
    bottom->addStretch();
    bottom->addWidget(m_panel);
    auto *overviewLayout = new QVBoxLayout(overview);
    overviewLayout->addLayout(filter);
    overviewLayout->addWidget(m_list, 1);
    overviewLayout->addLayout(bottom);

    // "Ispis i prilagodba": the preview with its page range, first page
    // number, printer setup and printing, and "Osvježi" for the printout.
    auto *printing = new QWidget(this);
    // Clearing the window flags to Qt::Widget embeds the preview inside the tab instead of opening
    // it as a separate window.
    m_preview = new TPreviewForm(printing);
    m_preview->setWindowFlags(Qt::Widget);
    // The preview's own "uRedu" button is hidden because the dialog has its own; nothing is hidden
    // if that child is not found.
    if (auto *close = m_preview->findChild<QPushButton *>(QStringLiteral("uRedu")))
        close->hide();
    m_printRefresh = new QPushButton(QStringLiteral("Osvježi"), printing);
    m_printRefresh->setObjectName(QStringLiteral("osvjeziIspis"));
    m_printRefresh->setAutoDefault(false);
    auto *printBar = new QHBoxLayout;
    printBar->addStretch();
    printBar->addWidget(m_printRefresh);
    auto *printingLayout = new QVBoxLayout(printing);
    printingLayout->addWidget(m_preview, 1);
    printingLayout->addLayout(printBar);
    // Leaving the first page number rewrites it as a whole number.
    if (auto *first = m_preview->findChild<QLineEdit *>(QStringLiteral("oznakaPrveStranice")))
        connect(first, &QLineEdit::editingFinished, this,
                [this, first] { first->setText(QString::number(m_preview->firstPageNumber())); });

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(overview, QStringLiteral("Pregled evidencije"));
    m_tabs->addTab(printing, QStringLiteral("Ispis i prilagodba"));
    m_ok = new QPushButton(QStringLiteral("U redu"), this);
    m_ok->setObjectName(QStringLiteral("uRedu"));
    m_ok->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    // A new condition refills the match choices at once, but the list itself only reloads on
    // "Osvježi".
    connect(m_condition, &QComboBox::currentIndexChanged, this,
            [this] { ActionGuard::run([this] { applyCondition(); }); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { refresh(); }); });
    connect(m_printRefresh, &QPushButton::clicked, this, [this] { ActionGuard::run([this] { buildPrintout(); }); });
    // The printout is built only when a refresh left it due and the print tab becomes current, so
    // flipping between tabs does not rebuild it.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_printoutDue && index == kPrintTab)
            ActionGuard::run([this] { buildPrintout(); });
    });
    // Each move of the current row updates the tooltip and the km panel.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TEvidencijaForm::showCurrentRow);
    connect(m_list, &QTableView::doubleClicked, this, &TEvidencijaForm::openCurrentOrder);
    connect(viewOrder, &QAction::triggered, this, &TEvidencijaForm::openCurrentOrder);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(1400, 760);
}

TEvidencijaForm::~TEvidencijaForm() = default;

// An empty condition combo (index -1) is clamped to 0 and read as the first condition. match is
// set only for a condition other than All that has a chosen value; otherwise it keeps its default.
RegisterQuery TEvidencijaForm::query() const
{
    RegisterQuery q;
    q.from = m_from->date();
    q.to = m_to->date();
    q.condition = RegisterCondition(qMax(0, m_condition->currentIndex()));
    if (q.condition != RegisterCondition::All && m_match->currentIndex() >= 0)
        q.match = m_match->currentText();
    return q;
}

// Returns a pointer into m_listing.rows. Any later loadList replaces m_listing, so callers should
// not hold the pointer across a reload.
const RegisterRow *TEvidencijaForm::currentRow() const
{
    const int row = m_list->currentIndex().row();
    return row >= 0 && row < m_listing.rows.size() ? &m_listing.rows.at(row) : nullptr;
}

// Spontaneous show events from the window system, such as restoring from minimized, do not reload.
// Each exec does reload, and applyCondition resets the match to its first choice, while the dates
// and the condition keep their values.
void TEvidencijaForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    ActionGuard::run([this] {
        applyCondition();
        loadList();
    });
}

// The choices are cleared and refilled from the book for the chosen condition; when there is any,
// the first one is selected.
void TEvidencijaForm::applyCondition()
{
    const RegisterCondition condition = RegisterCondition(qMax(0, m_condition->currentIndex()));
    m_match->clear();
    m_match->addItems(m_book.choices(condition));
    m_match->setEnabled(condition != RegisterCondition::All);
    if (m_match->count() > 0)
        m_match->setCurrentIndex(0);
}

// A period across two years shows the warning and returns false before m_listing, m_loaded or the
// model change.
bool TEvidencijaForm::loadList()
{
    const RegisterQuery q = query();
    if (q.acrossYears()) {
        Prompter::current().message(OrderRegisterBook::acrossYearsMessage(), Prompter::Kind::Warning);
        return false;
    }
    m_listing = m_book.load(q);
    // The printout is built from m_loaded, not from the widgets, so later edits to the dates do
    // not change what an already loaded list prints.
    m_loaded = q;
    QVector<RowTableModel::Row> rows;
    rows.reserve(m_listing.rows.size());
    for (const RegisterRow &row : std::as_const(m_listing.rows))
        rows.append({row.cells(), QString::number(row.id)});
    m_model->setRows(rows, m_list);
    m_count->setText(QString::number(m_listing.count));
    // After a reload with no current row, the first row becomes current so the tooltip and panel
    // describe a row.
    if (!m_list->currentIndex().isValid() && !rows.isEmpty())
        m_list->setCurrentIndex(m_model->index(0, 0));
    // Called directly, because the current index may stay on the same row number across a reload
    // and then no currentRowChanged arrives.
    showCurrentRow();
    return true;
}

// The whole list's tooltip takes the current row's hint. The panel shows only for a row that
// differs and has a last recorded km; otherwise it is hidden with its old texts left in place.
void TEvidencijaForm::showCurrentRow()
{
    const RegisterRow *row = currentRow();
    const QString hint = row ? row->hint() : QString();
    m_list->setToolTip(hint);
    const bool panel = row && row->differs() && !row->lastKm.isNull();
    if (panel) {
        m_last->setText(row->lastText());
        m_start->setText(row->startText());
        m_difference->setText(row->differenceText());
    }
    m_panel->setVisible(panel);
}

// The due flag is cleared first. The printer is then set up in order: preview target, page lists,
// cleared rows, first page number, then columns taken from the table view. Only after that is the
// printout filled from m_loaded and m_listing and executed with the preview forced.
void TEvidencijaForm::buildPrintout()
{
    m_printoutDue = false;
    m_printer.SetPreview(&m_preview->document());
    m_printer.SetPageLists(m_preview->fromList(), m_preview->toList());
    m_printer.ClearRows();
    m_printer.SetFirstPage(m_preview->firstPageNumber());
    m_printer.ColumnsFromGrid(m_list);
    OrderRegisterBook::fillPrintout(m_printer.printout(), m_loaded, m_listing);
    m_printer.SetForcePreview(true);
    m_printer.Execute();
}

// When the load is refused, the printout flag and the preview stay as they were.
void TEvidencijaForm::refresh()
{
    if (!loadList())
        return;
    m_printoutDue = true;
    if (m_tabs->currentIndex() == kPrintTab)
        buildPrintout();
    m_list->setFocus();
}

// Does nothing without a current row, for a row whose id is -1, or when no OrderOpener is
// installed. orderSaved is emitted only when the opener reports a save; the register list itself
// is not reloaded here.
void TEvidencijaForm::openCurrentOrder()
{
    const RegisterRow *row = currentRow();
    OrderOpener *opener = OrderOpener::current();
    if (!row || row->id == -1 || !opener)
        return;
    if (opener->OpenOrder(row->id))
        emit orderSaved();
}

} // namespace kalvor
