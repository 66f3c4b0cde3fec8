#pragma once

#include "core/FirstStart.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace kalvor {

// "Prvo pokretanje": the company's name and place and its accounting currency
// (the euro proposed), or the demo company instead. "U redu" is taken only
// with an answer FirstStartProblem finds nothing wrong with.
class FirstStartDialog : public QDialog
{
public:
    explicit FirstStartDialog(const FirstStartAnswer &proposal, QWidget *parent = nullptr);

    FirstStartAnswer answer() const;

private:
    void accept() override;

    QLineEdit *m_company;
    QLineEdit *m_place;
    QComboBox *m_currency;
    FirstStartAnswer::Choice m_choice = FirstStartAnswer::Choice::OwnCompany;
};

} // namespace kalvor
