#pragma once

#include "cash/ClosedPeriods.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace kalvor {

// "Zaključi razdoblje..." and "Otvori razdoblje..." of the cash register: a
// currency and a day (the last closed day, or the first day reopened), with
// the closings as they stand. The caller asks its question and writes.
class ClosePeriodDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Close, Reopen };
    explicit ClosePeriodDialog(QWidget *parent = nullptr);

    // Closing: every currency of the desk, the last day of the month before
    // `today`. Reopening: the closed currencies, the first day of the month
    // of the currency's closed day.
    void prepare(Mode mode, const QStringList &currencies, const ClosedPeriods &periods,
                 const QDate &today = QDate::currentDate());

    QString currency() const;
    QDate day() const;

private:
    void currencyChosen();

    Mode m_mode = Mode::Close;
    ClosedPeriods m_periods;
    QDate m_today;
    QLabel *m_state;
    QComboBox *m_currency;
    QLabel *m_dayCaption;
    QDateEdit *m_day;
    QPushButton *m_confirm;
};

} // namespace kalvor
