/*
 * Shows the editor's cost tree as a three-level tree widget. Each employee gets one bold row with
 * the total in the employee's base currency, each of its currencies a row with in, out and result,
 * and each cost item a row with its amounts and date. The tree is rebuilt whole on each order
 * replacement or recalculation, but only while the tab is visible. Otherwise a stale flag is set,
 * and shown() rebuilds the tree later.
 */
#include "orders/ui/CostsTab.h"

#include "core/Formats.h"
#include "core/Amounts.h"
#include "orders/settlement/CostTree.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kalvor {

namespace {

QString resultText(double result, const QString &currency = {})
{
    // The sign is carried by the word CostResultKind gives, so the amount is shown as its absolute
    // value. A result of -12.5 and one of 12.5 both show the formatted 12.5 after the word for
    // their result.
    QString text = CostResultKind(result) + QLatin1Char(' ') + FormatAmountZero(std::abs(result));
    if (!currency.isEmpty())
        text += QLatin1Char(' ') + currency;
    return text;
}

} // namespace

CostsTab::CostsTab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
    , m_tree(new QTreeWidget(this))
{
    m_tree->setObjectName(QStringLiteral("costTree"));
    m_tree->setHeaderLabels({QStringLiteral("Djelatnik/opis stavke"), QStringLiteral("Uplata"),
                             QStringLiteral("Isplata"), QStringLiteral("Rezultat"), QStringLiteral("Datum")});
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c <= 4; ++c)
        m_tree->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // Without this the date column would take the spare width; column 0 stretches instead.
    m_tree->header()->setStretchLastSection(false);
    auto *note = new QLabel(CostTreeNote(), this);
    note->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(note);

    connect(&editing, &OrderEditing::orderReplaced, this, &CostsTab::fill);
    connect(&editing, &OrderEditing::recalculated, this, &CostsTab::fill);
}

// The tree is filled when the tab is in view; a recalculation while it is
// not leaves it to the next showing (which rebuilds the costs anyway).
void CostsTab::fill()
{
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    // Each fill starts from an empty tree, so rows are never added twice.
    m_stale = false;
    m_tree->clear();
    const auto right = [](QTreeWidgetItem *item) {
        for (int c = 1; c <= 3; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    };
    for (const CostEmployee &employee : editing().costTree()) {
        // Only the employee row names a currency after its result, since a currency row already
        // names its currency in column 0.
        auto *top = new QTreeWidgetItem(m_tree, {employee.employee.name, {}, {},
                                                 resultText(employee.total, employee.baseCurrency)});
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        top->setFont(3, bold);
        right(top);
        for (const CostCurrency &currency : employee.currencies) {
            auto *branch = new QTreeWidgetItem(top, {currency.currency, FormatAmount(currency.in),
                                                     FormatAmount(currency.out), resultText(currency.result())});
            right(branch);
            for (const CostItem &item : currency.items) {
                auto *leaf = new QTreeWidgetItem(branch, {item.text(), FormatAmount(item.in()), FormatAmount(item.out()),
                                                          {}, formatShortDate(item.date)});
                right(leaf);
            }
        }
    }
    m_tree->expandAll();
}

void CostsTab::shown()
{
    // m_stale starts true, so the first showing fills the tree even when no signal came before it.
    if (m_stale)
        fill();
}

} // namespace kalvor
