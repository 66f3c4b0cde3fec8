#pragma once

#include "orders/ui/OrderTabPage.h"

class QTreeWidget;

namespace kalvor {

// "Troškovi naloga": every employee's advances, cash receipts and allowances
// per currency, with what is to be paid out or returned.
class CostsTab : public OrderTabPage
{
    Q_OBJECT
public:
    explicit CostsTab(OrderEditing &editing, QWidget *parent = nullptr);

    QTreeWidget *tree() const { return m_tree; }
    void shown() override;

private:
    void fill();

    QTreeWidget *m_tree;
    bool m_stale = true;
};

} // namespace kalvor
