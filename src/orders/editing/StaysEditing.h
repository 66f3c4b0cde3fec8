#pragma once

#include "orders/settlement/MultiCountryView.h"

#include <QString>

namespace kalvor {

class OrderEditing;

// The stays in several countries as "Detalji - obračun dnevnica" edits them.
class StaysEditing
{
public:
    explicit StaysEditing(OrderEditing &editing) : m_editing(editing) {}

    // The stays as the tab shows them, with the duration check.
    MultiCountryView view() const;
    // "Definiranje prelazaka državnih granica" confirmed: the calculator's
    // text becomes the order's and is evaluated again.
    void takeText(const QString &text);
    // "Ispravi od-do": the return follows the stays.
    void correctReturn();

private:
    OrderEditing &m_editing;
};

} // namespace kalvor
