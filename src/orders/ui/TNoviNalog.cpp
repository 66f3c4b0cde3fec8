/*
 * Hosts the travel order editor: a title panel, eleven tabs built from the kTabs table, and a
 * bottom bar around one OrderEditing that the dialog owns. Signals from OrderEditing set the
 * title, refresh the frame when the order is replaced, and show or hide the allowance details tab.
 * A tab change first tells the editing object which tab is showing, then calls that page's
 * shown(). The prepare functions open an order and the exec functions then run the dialog modally.
 * saveOrder delegates to OrderEditing::save and then closes, shows the problem field, or offers to
 * reconnect. The window position is restored on the first non-spontaneous show and stored in done.
 */
#include "orders/ui/TNoviNalog.h"

#include "core/DatabaseErrors.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/ui/WindowPositions.h"
#include "orders/ui/AdvancesTab.h"
#include "orders/ui/AllowanceDetailsTab.h"
#include "orders/ui/CashTab.h"
#include "orders/ui/CostsTab.h"
#include "orders/ui/BasicITab.h"
#include "orders/ui/BasicIITab.h"
#include "orders/ui/OrderTabPage.h"
#include "orders/ui/RatesTab.h"
#include "orders/ui/SectionsTab.h"
#include "orders/ui/PrintTab.h"
#include "orders/ui/ReceiptsTab.h"
#include "orders/ui/SettlementTab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Each table row holds a pointer to one instantiation of this, so adding a tab needs only its page
// class.
template <typename Page>
OrderTabPage *makePage(OrderEditing &editing, QWidget *parent)
{
    return new Page(editing, parent);
}

// One tab: its EditorTab value, widget object name, caption as UTF-8 and the function that makes
// its page.
struct TabEntry
{
    EditorTab tab;
    const char *objectName;
    const char *caption;
    OrderTabPage *(*make)(OrderEditing &, QWidget *);
};

// The eleven tabs in their order. A tab's widget class is plugged in here,
// one line each.
const TabEntry kTabs[kEditorTabCount] = {
    {EditorTab::BasicI, "tabOsnovniPodaciI", "Osnovni podaci I", &makePage<BasicITab>},
    {EditorTab::BasicII, "tabOsnovniPodaciII", "Osnovni podaci II", &makePage<BasicIITab>},
    {EditorTab::Rates, "tabTecaj", "Tečaj", &makePage<RatesTab>},
    {EditorTab::Advances, "tabAkontacije", "Akontacije", &makePage<AdvancesTab>},
    {EditorTab::Sections, "tabDionice", "Dionice", &makePage<SectionsTab>},
    {EditorTab::Receipts, "tabRacuni", "Računi", &makePage<ReceiptsTab>},
    {EditorTab::AllowanceDetails, "tabDetaljiDnevnice", "Detalji - obračun dnevnica", &makePage<AllowanceDetailsTab>},
    {EditorTab::Settlement, "tabObracun", "Obračun", &makePage<SettlementTab>},
    {EditorTab::Costs, "tabTroskovi", "Troškovi naloga", &makePage<CostsTab>},
    {EditorTab::Cash, "tabBlagajna", "Blagajna", &makePage<CashTab>},
    {EditorTab::Print, "tabIspis", "Ispis naloga", &makePage<PrintTab>},
};

// The four settings keys under which the editor's left, top, width and height are restored and
// stored.
const WindowPositionKeys kPositionKeys{QStringLiteral("NoviL"), QStringLiteral("NoviT"), QStringLiteral("NoviW"),
                                       QStringLiteral("NoviH")};

} // namespace

TNoviNalog::TNoviNalog(TDataModule1 &data, const Settings &settings, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_settings(settings)
    , m_editing(new OrderEditing(data, settings, this))
{
    setObjectName(QStringLiteral("TNoviNalog"));
    setWindowTitle(QStringLiteral("Putni nalog"));
    setModal(true);
    resize(1180, 720);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QFrame(this);
    title->setObjectName(QStringLiteral("titlePanel"));
    title->setFrameShape(QFrame::StyledPanel);
    buildTitlePanel(title);
    layout->addWidget(title);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    // Captions are never shortened; fitTabsTo decides instead whether the bar scrolls.
    m_tabs->tabBar()->setElideMode(Qt::ElideNone);
    for (const TabEntry &entry : kTabs) {
        // Each page scrolls inside its tab, so that the editor fits a screen
        // smaller than its largest page.
        auto *scroll = new QScrollArea(m_tabs);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        OrderTabPage *page = entry.make(*m_editing, scroll);
        page->setObjectName(QLatin1String(entry.objectName));
        scroll->setWidget(page);
        // m_pages and the tab indices follow kTabs, so the table's order must match the EditorTab
        // values: page(), showTab() and setTabVisible() all index by int(tab).
        m_pages << page;
        m_tabs->addTab(scroll, QString::fromUtf8(entry.caption));
    }
    // Without a parent the primary screen is used; with no screen at all the width passed is 0 and
    // the tab bar does not scroll.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    fitTabsTo(screen ? screen->availableGeometry().width() : 0);
    layout->addWidget(m_tabs, 1);

    auto *bar = new QWidget(this);
    buildBottomBar(bar);
    layout->addWidget(bar);

    connect(m_tabs, &QTabWidget::currentChanged, this, &TNoviNalog::onTabChanged);
    connect(m_editing, &OrderEditing::labelChanged, m_titleLabel, &QLabel::setText);
    // A replaced order can change the mode, so the title panel and the buttons are refreshed from
    // it.
    connect(m_editing, &OrderEditing::orderReplaced, this, &TNoviNalog::refreshFrame);
    connect(m_editing, &OrderEditing::multiCountryTabVisibilityChanged, this, [this](bool visible) {
        // The tab index is the EditorTab value, so hiding this tab keeps every other tab at its
        // index.
        m_tabs->setTabVisible(int(EditorTab::AllowanceDetails), visible);
    });
}

TNoviNalog::~TNoviNalog() = default;

void TNoviNalog::buildTitlePanel(QWidget *panel)
{
    auto *row = new QHBoxLayout(panel);
    auto *caption = new QLabel(QStringLiteral("Putni nalog ID:"), panel);
    QFont bold = caption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    caption->setFont(bold);
    m_titleLabel = new QLabel(panel);
    m_titleLabel->setObjectName(QStringLiteral("lblOznakaNaloga"));
    m_titleLabel->setFont(bold);
    m_entryCaption = new QLabel(QStringLiteral("Datum i vrijeme unosa:"), panel);
    m_entryCaption->setObjectName(QStringLiteral("lblDatumUnosaCaption"));
    m_entryTime = new QLabel(panel);
    m_entryTime->setObjectName(QStringLiteral("lblDatumUnosa"));
    m_reload = new QPushButton(QStringLiteral("Obnovi"), panel);
    m_reload->setObjectName(QStringLiteral("btnObnovi"));
    connect(m_reload, &QPushButton::clicked, this, &TNoviNalog::reloadOrder);
    row->addWidget(caption);
    row->addWidget(m_titleLabel);
    row->addStretch(1);
    row->addWidget(m_entryCaption);
    row->addWidget(m_entryTime);
    row->addWidget(m_reload);
}

void TNoviNalog::buildBottomBar(QWidget *bar)
{
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_cancel = new QPushButton(QStringLiteral("Otkaži"), bar);
    m_cancel->setObjectName(QStringLiteral("btnOtkazi"));
    m_newBased = new QPushButton(QStringLiteral("Novi nalog prema ovom"), bar);
    m_newBased->setObjectName(QStringLiteral("btnNoviPremaOvom"));
    m_save = new QPushButton(QStringLiteral("Registriraj"), bar);
    m_save->setObjectName(QStringLiteral("btnSnimi"));
    // None of the three buttons becomes the dialog's default, so pressing Enter in a field never
    // saves or cancels.
    m_save->setDefault(false);
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    m_newBased->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_newBased, &QPushButton::clicked, this, &TNoviNalog::newBasedOnThis);
    connect(m_save, &QPushButton::clicked, this, &TNoviNalog::saveOrder);
    row->addWidget(m_cancel);
    row->addStretch(1);
    row->addWidget(m_newBased);
    row->addWidget(m_save);
}

// The title panel and the bottom bar as the mode has them.
void TNoviNalog::refreshFrame()
{
    // Only a stored order shows its entry time, "Obnovi" and "Novi nalog prema ovom"; new and
    // copied orders hide them.
    const bool existing = m_editing->mode() == OrderEditing::Mode::Existing;
    m_titleLabel->setText(m_editing->titleLabel());
    m_entryCaption->setVisible(existing);
    m_entryTime->setVisible(existing);
    m_reload->setVisible(existing);
    const QDateTime entry = m_editing->order().entryTime;
    // An invalid entry time leaves the label empty instead of showing a formatted invalid date.
    m_entryTime->setText(entry.isValid() ? formatShortDate(entry.date()) + QLatin1Char(' ') + formatTime(entry.time())
                                         : QString());
    m_newBased->setVisible(existing);
    m_save->setText(existing ? QStringLiteral("Snimi promjene") : QStringLiteral("Registriraj"));
    m_tabs->setTabVisible(int(EditorTab::AllowanceDetails), m_editing->multiCountryTabVisible());
}

bool TNoviNalog::prepare(OrderEditing::Mode mode, int id)
{
    // Going back to the first tab before opening means the old order's page gets no shown() call
    // for the new order.
    m_tabs->setCurrentIndex(0);
    if (!m_editing->open(mode, id))
        return false;
    // The first tab is already current here, so showTab calls onTabChanged directly and the first
    // page is told it is shown for the newly opened order.
    showTab(EditorTab::BasicI);
    return true;
}

bool TNoviNalog::prepareNew()
{
    return prepare(OrderEditing::Mode::New);
}

bool TNoviNalog::prepareExisting(int id)
{
    return prepare(OrderEditing::Mode::Existing, id);
}

bool TNoviNalog::prepareCopy(int sourceId)
{
    return prepare(OrderEditing::Mode::Copy, sourceId);
}

int TNoviNalog::execPrepared(bool prepared)
{
    // An order that could not be opened returns Rejected without the dialog ever appearing.
    if (!prepared)
        return QDialog::Rejected;
    return exec();
}

int TNoviNalog::execNew()
{
    return execPrepared(prepareNew());
}

int TNoviNalog::execExisting(int id)
{
    return execPrepared(prepareExisting(id));
}

int TNoviNalog::execCopy(int sourceId)
{
    return execPrepared(prepareCopy(sourceId));
}

OrderTabPage *TNoviNalog::page(EditorTab tab) const
{
    // value() gives nullptr for an index outside the pages, so callers must check.
    return m_pages.value(int(tab));
}

void TNoviNalog::showTab(EditorTab tab)
{
    // Selecting the tab that is already current emits no currentChanged, so the handler is called
    // directly to refresh the page.
    if (m_tabs->currentIndex() == int(tab))
        onTabChanged(int(tab));
    else
        m_tabs->setCurrentIndex(int(tab));
}

void TNoviNalog::onTabChanged(int index)
{
    // The tab widget reports -1 when no tab is current; such indices are ignored.
    if (index < 0 || index >= m_pages.size())
        return;
    // The editing object learns the tab first, so the page's shown() sees state prepared for it.
    m_editing->tabShowing(EditorTab(index));
    m_pages.at(index)->shown();
}

bool TNoviNalog::saveOrder()
{
    // Taken before save, so it records whether the order was new when saving began.
    const bool registering = m_editing->order().isNew();
    SaveOutcome outcome;
    try {
        outcome = m_editing->save();
    } catch (const db::DbError &e) {
        // The editor stays open with everything typed; a lost connection
        // can be opened again and the order saved once more.
        ShowDatabaseError(e, m_data, m_settings, Prompter::current());
        return false;
    }
    // A failed write offers to reconnect; it is checked before the save result and also stops the
    // jump to a problem field below.
    if (outcome.writeFailed)
        OfferReconnect(m_data, m_settings, Prompter::current());
    if (outcome.saved) {
        // A newly registered order goes to the printer whole at once when the
        // settings ask for it. The order is stored by now: a cancelled
        // printer dialog or a refused job only leaves it unprinted.
        if (registering && m_settings.flag(QStringLiteral("PrintNewNalog")))
            static_cast<PrintTab *>(page(EditorTab::Print))->printNewOrder();
        // Emitted before accept(), while the editor and its order are still available.
        emit orderSaved(m_editing->order().id);
        accept();
        return true;
    }
    if (outcome.problem && !outcome.writeFailed) {
        // The problem names its tab, field and row: that tab is brought forward and the page puts
        // focus on that field.
        const EditorTab tab = EditorTabOf(outcome.problem->tab);
        showTab(tab);
        page(tab)->focusField(outcome.problem->field, outcome.problem->row);
    }
    return false;
}

void TNoviNalog::reloadOrder()
{
    if (m_editing->confirmDiscardingChanges(true))
        m_editing->reload();
}

void TNoviNalog::reject()
{
    // Esc, "Otkaži" and the close button all reach this override, so one confirmation covers every
    // way out.
    if (m_editing->confirmDiscardingChanges(false))
        QDialog::reject();
}

void TNoviNalog::newBasedOnThis()
{
    // Only a stored order can be the source of a copy; an unsaved new order does nothing.
    if (m_editing->order().isNew())
        return;
    // The second editor lives on the stack for the length of its modal exec and shares this
    // editor's parent.
    TNoviNalog second(m_data, m_settings, parentWidget());
    // Placed beside this one; its position is not the one editors reopen at.
    second.m_positionRestored = true;
    second.m_keepsPosition = false;
    second.resize(size());
    second.move(pos() + QPoint(20, 20));
    // A copy saved in the second editor is reported through this editor's orderSaved.
    connect(&second, &TNoviNalog::orderSaved, this, &TNoviNalog::orderSaved);
    // Set only while execCopy runs, so secondEditor() is non-null only while the second editor is
    // open.
    m_second = &second;
    second.execCopy(m_editing->order().id);
    m_second = nullptr;
}

void TNoviNalog::fitTabsTo(int screenWidth)
{
    // Every caption in view, "Detalji - obračun dnevnica" included, wherever
    // the screen holds the eleven tabs side by side; on a narrower screen the
    // tab bar scrolls rather than the editor running off the screen.
    const QMargins margins = layout()->contentsMargins();
    // Tab bar hint plus the layout's left and right margins plus two frame widths; for example
    // 1100 + 11 + 11 + 2×2 = 1126, so a 1024-pixel screen gets scroll buttons and a 1920-pixel one
    // does not.
    const int needed = m_tabs->tabBar()->sizeHint().width() + margins.left() + margins.right()
        + style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2;
    m_tabs->setUsesScrollButtons(screenWidth > 0 && needed > screenWidth);
}

void TNoviNalog::showEvent(QShowEvent *event)
{
    // Only the first show the program itself asks for restores the position; spontaneous shows
    // from the window system leave it as it is.
    if (!m_positionRestored && !event->spontaneous()) {
        m_positionRestored = true;
        // The editor's real screen can differ from the one guessed in the constructor, so the tab
        // bar is fitted again.
        if (const QScreen *shownOn = screen())
            fitTabsTo(shownOn->availableGeometry().width());
        RestoreWindowPosition(*this, kPositionKeys);
    }
    QDialog::showEvent(event);
}

void TNoviNalog::done(int result)
{
    // done() runs for both accept and reject, so the position is kept whichever way the editor
    // closes.
    if (m_keepsPosition)
        StoreWindowPosition(*this, kPositionKeys);
    QDialog::done(result);
}

} // namespace kalvor
