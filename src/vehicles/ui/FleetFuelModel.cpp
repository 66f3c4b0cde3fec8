/*
 * Presents the all-vehicle fuel summary as a four-column table and draws two of its columns by
 * hand. setSummary turns each FleetFuelRow into its list of cell texts through FleetFuelCells, and
 * data() picks from that list by column and role. The display role gives whole texts, while
 * Qt::UserRole and Qt::UserRole + 1 give the separate pieces. FleetFuelDelegate reads those pieces
 * back to place plate and make at fixed offsets and the two consumption figures side by side.
 */
#include "vehicles/ui/FleetFuelModel.h"

#include <QApplication>
#include <QPainter>

namespace kalvor {

namespace {
// columnCount is the size of this list, so there are four columns. The switch in data() reaches
// column 3 through its default branch.
const QStringList kFleetHeaders{QStringLiteral("Vozilo"), QStringLiteral("Razlika stanja km"),
                          QStringLiteral("Kupljeno goriva"), QStringLiteral("Potrošnja l/100km")};
}

FleetFuelModel::FleetFuelModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void FleetFuelModel::setSummary(const FleetFuelSummary &summary)
{
    // The whole list is replaced, so the model is reset rather than told of single inserts or
    // removals.
    beginResetModel();
    m_cells.clear();
    for (const FleetFuelRow &row : summary.rows)
        m_cells.append(FleetFuelCells(row));
    endResetModel();
}

int FleetFuelModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_cells.size());
}

int FleetFuelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kFleetHeaders.size());
}

QVariant FleetFuelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cells.size())
        return {};
    // data() reads indices 0 to 5, so each list from FleetFuelCells must hold at least six texts.
    const QStringList &cells = m_cells.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            // The display text joins plate and make with two spaces, so anything reading
            // DisplayRole gets both at once. The delegate draws them apart.
            return cells.at(0) + QStringLiteral("  ") + cells.at(1);
        case 1:
            return cells.at(2);
        case 2:
            return cells.at(3);
        default:
            return cells.at(5);
        }
    }
    // Column 0 gives the plate, and column 3 gives the parenthesised figure (index 4) as opposed
    // to its displayed one (index 5). Other columns give nothing.
    if (role == Qt::UserRole)
        return index.column() == 0 ? cells.at(0) : index.column() == 3 ? cells.at(4) : QVariant();
    if (role == Qt::UserRole + 1 && index.column() == 0)
        return cells.at(1);
    if (role == Qt::TextAlignmentRole && index.column() > 0)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// value() returns an empty string for a section outside the four headers instead of asserting.
QVariant FleetFuelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return kFleetHeaders.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void FleetFuelDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The middle columns hold single right-aligned figures, which the default painting handles.
    if (index.column() != 0 && index.column() != 3) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // The background and selection are drawn with the text removed, so the default text does not
    // overlap the pieces drawn below.
    plain.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
    painter->save();
    // The pen follows the selection state, so the text stays readable on a highlighted row.
    painter->setPen(plain.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
    const QRect r = option.rect;
    if (index.column() == 0) {
        painter->drawText(r.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::UserRole).toString());
        // The make starts 80 px in, so a plate wider than about 75 px runs into it.
        painter->drawText(r.adjusted(80, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::UserRole + 1).toString());
    } else {
        QFont italic = painter->font();
        italic.setItalic(true);
        painter->setFont(italic);
        // The italic figure is right-aligned in the left half less 4 px. For the 200 px column set
        // by FleetFuelTab, its box is 96 px wide and ends just left of the centre.
        painter->drawText(QRect(r.left(), r.top(), r.width() / 2 - 4, r.height()), Qt::AlignRight | Qt::AlignVCenter,
                          index.data(Qt::UserRole).toString());
        // The font is set back, so the main figure is upright; it is right-aligned 5 px from the
        // edge.
        painter->setFont(option.font);
        painter->drawText(r.adjusted(0, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter, index.data().toString());
    }
    painter->restore();
}

} // namespace kalvor
