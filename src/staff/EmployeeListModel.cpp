/*
 * Supplies the display text for the employee lists from EmployeeRecord, in one of two column
 * layouts chosen at construction.
 */
#include "staff/EmployeeListModel.h"

#include "staff/EmployeeRules.h"

#include <QStringList>

namespace kalvor {

namespace {

const QStringList &titles(EmployeeListModel::Layout layout)
{
    static const QStringList overview{QStringLiteral("#"),      QStringLiteral("MBR"),
                                      QStringLiteral("Prezime i ime"), QStringLiteral("Radno mjesto"),
                                      QStringLiteral("Vozač"),  QStringLiteral("Adresa")};
    static const QStringList selector{QStringLiteral("#"), QStringLiteral("Djelatnik")};
    // The layout decides the header titles handed to RecordListModel, and so the column count: six
    // for the overview and two for the selector.
    return layout == EmployeeListModel::Layout::Overview ? overview : selector;
}

} // namespace

EmployeeListModel::EmployeeListModel(Layout layout, QObject *parent)
    : RecordListModel(titles(layout), parent)
    , m_layout(layout)
{
}

QVariant EmployeeListModel::cell(const EmployeeRecord &e, int row, int column, int role) const
{
    // Only display text is given; every other role yields an empty value.
    if (role != Qt::DisplayRole)
        return {};
    if (column == 0)
        return row + 1;
    // The selector's only other column is the name, so any column past 0 returns it.
    if (m_layout == Layout::Selector)
        return e.imePrezime;
    switch (column) {
    case 1: return StaffNumberText(e.mbr);
    case 2: return e.imePrezime;
    case 3: return e.radnoMjesto;
    // The flag is optional; when it is unset, the cell is empty rather than false.
    case 4: return e.vozac ? QVariant(*e.vozac) : QVariant();
    case 5: return e.adresa;
    default: return {};
    }
}

} // namespace kalvor
