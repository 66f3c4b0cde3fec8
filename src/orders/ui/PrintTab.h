#pragma once

#include "orders/ui/OrderTabPage.h"

namespace kalvor {

// "Ispis naloga": the printed documents of the order. The preview buttons
// and the print choice are in place, disabled until the documents are drawn.
class PrintTab : public OrderTabPage
{
    Q_OBJECT
public:
    explicit PrintTab(OrderEditing &editing, QWidget *parent = nullptr);
};

} // namespace kalvor
