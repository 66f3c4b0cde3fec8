/*
 * Shows partner records in one of two layouts, chosen at construction. titles picks the header
 * row, and cell maps each display cell to a partner field.
 */
#include "staff/PartnerListModel.h"

namespace kalvor {

namespace {

QStringList titles(PartnerListModel::Layout layout)
{
    if (layout == PartnerListModel::Layout::Selector)
        return {QStringLiteral("Partner")};
    return {QStringLiteral("Šifra"), QStringLiteral("Naziv partnera"), QStringLiteral("Adresa"),
            QStringLiteral("Država"), QStringLiteral("ID")};
}

} // namespace

PartnerListModel::PartnerListModel(Layout layout, QObject *parent)
    : RecordListModel(titles(layout), parent)
    , m_layout(layout)
{
}

QVariant PartnerListModel::cell(const PartnerRecord &p, int row, int column, int role) const
{
    Q_UNUSED(row);
    if (role != Qt::DisplayRole)
        return {};
    // The selector has a single column, so it returns the name whatever the column.
    if (m_layout == Layout::Selector)
        return p.naziv;
    switch (column) {
    case 0: return p.sifra;
    case 1: return p.naziv;
    case 2: return p.adresa;
    case 3: return p.drzava;
    case 4: return p.id;
    default: return {};
    }
}

} // namespace kalvor
