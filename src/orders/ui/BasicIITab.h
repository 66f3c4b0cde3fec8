#pragma once

#include "orders/ui/OrderTabPage.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

namespace kalvor {

// "Osnovni podaci II": departure and return, the allowance information line,
// the tachograph data with the sections' sums, and the refrigeration unit.
class BasicIITab : public OrderTabPage
{
    Q_OBJECT
public:
    BasicIITab(OrderEditing &editing, QWidget *parent = nullptr);

    // Showing the tab refreshes the refrigeration figures.
    void shown() override;
    // A refused save names "Povratak:".
    bool focusField(OrderField field, int row) override;

private:
    QWidget *buildJourney();
    QWidget *buildTachograph();
    QWidget *buildRefrigeration();
    void refresh();
    void refreshJourney();
    void refreshSums();
    void refreshRefrigeration();

    QDateEdit *m_departureDate = nullptr;
    QLineEdit *m_departureTime = nullptr;
    QDateEdit *m_returnDate = nullptr;
    QLineEdit *m_returnTime = nullptr;
    QCheckBox *m_returnDefined = nullptr;
    QCheckBox *m_fromSections = nullptr;
    QLabel *m_info = nullptr;
    QLineEdit *m_tachoKm[6] = {};
    QLineEdit *m_tachoDays[6] = {};
    QTimeEdit *m_tachoTimes[6] = {};
    QLabel *m_sums[6] = {};
    QLineEdit *m_meterStart = nullptr;
    QLineEdit *m_meterEnd = nullptr;
    QLabel *m_litres = nullptr;
    QLabel *m_consumption = nullptr;
};

} // namespace kalvor
