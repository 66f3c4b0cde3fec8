#include "orders/ui/PrintTab.h"

#include "orders/ui/TabControls.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

PrintTab::PrintTab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
{
    auto *buttons = new QHBoxLayout;
    const struct
    {
        const char *caption;
        const char *name;
    } controls[] = {{"Nalog vozila", "printVehicleOrder"},
                    {"Nalog vozača", "printDriverOrder"},
                    {"Nalozi djelatnika", "printEmployeeOrders"},
                    {"Kompletni nalog", "printCompleteOrder"},
                    {"Ispis na pisač", "printToPrinter"}};
    for (const auto &c : controls) {
        QPushButton *button = MakeButton(QString::fromUtf8(c.caption), QString::fromLatin1(c.name), this);
        DisableForPrinting(button);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto *preview = new QFrame(this);
    preview->setObjectName(QStringLiteral("orderPreview"));
    preview->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(preview, 1);
}

} // namespace kalvor
