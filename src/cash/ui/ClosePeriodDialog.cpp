/*
 * A modal dialog that asks for a currency and a day for closing or reopening a cash period, with
 * the current closings shown above its fields. prepare must run before exec. It stores the mode,
 * the closings and today's date, sets the texts for the mode, fills the currency list, and then
 * lets currencyChosen pick the default day. The dialog writes nothing itself; the caller reads
 * currency() and day() after acceptance.
 */
#include "cash/ui/ClosePeriodDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

ClosePeriodDialog::ClosePeriodDialog(QWidget *parent)
    : QDialog(parent)
    , m_state(new QLabel(this))
    , m_currency(new QComboBox(this))
    , m_dayCaption(new QLabel(this))
    , m_day(new QDateEdit(this))
    , m_confirm(new QPushButton(this))
{
    setObjectName(QStringLiteral("ClosePeriodDialog"));
    setModal(true);
    m_state->setObjectName(QStringLiteral("closings"));
    m_state->setWordWrap(true);
    m_currency->setObjectName(QStringLiteral("currency"));
    m_day->setObjectName(QStringLiteral("day"));
    m_day->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    m_day->setCalendarPopup(true);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Otkaži"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Valuta:"), m_currency);
    fields->addRow(m_dayCaption, m_day);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_confirm);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_state);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    connect(m_currency, &QComboBox::currentIndexChanged, this, &ClosePeriodDialog::currencyChosen);
    // With an empty currency list nothing is chosen, and the button then leaves the dialog open.
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (m_currency->currentIndex() >= 0)
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ClosePeriodDialog::prepare(Mode mode, const QStringList &currencies, const ClosedPeriods &periods,
                                const QDate &today)
{
    m_mode = mode;
    m_periods = periods;
    m_today = today;
    const bool closing = mode == Mode::Close;
    setWindowTitle(closing ? QStringLiteral("Zaključi razdoblje") : QStringLiteral("Otvori razdoblje"));
    m_dayCaption->setText(closing ? QStringLiteral("Zaključi do dana:") : QStringLiteral("Otvori od dana:"));
    m_confirm->setText(closing ? QStringLiteral("Zaključi") : QStringLiteral("Otvori"));
    QStringList lines;
    for (const CashClosing &c : periods.closings())
        lines << ClosedPeriods::describe(c);
    m_state->setText(lines.isEmpty() ? QStringLiteral("Nijedno razdoblje blagajne nije zaključeno.")
                                     : QStringLiteral("Zaključeno:\n") + lines.join(QLatin1Char('\n')));
    QStringList codes;
    // Closing offers every currency passed in. Reopening offers only the currencies that have a
    // closing, in the order of the closings.
    if (closing) {
        codes = currencies;
    } else {
        for (const CashClosing &c : periods.closings())
            codes << c.currency;
    }
    // Signals are blocked while the list is refilled, so currencyChosen does not run on a
    // half-filled list. It is called once explicitly afterwards.
    m_currency->blockSignals(true);
    m_currency->clear();
    m_currency->addItems(codes);
    m_currency->setCurrentIndex(codes.isEmpty() ? -1 : 0);
    m_currency->blockSignals(false);
    currencyChosen();
}

void ClosePeriodDialog::currencyChosen()
{
    const auto c = m_periods.closing(currency());
    if (m_mode == Mode::Close) {
        // Going back one day from the first of today's month gives the last day of the month
        // before, across a year end as well.
        const QDate monthStart(m_today.year(), m_today.month(), 1);
        m_day->setDate(monthStart.addDays(-1));
    } else if (c) {
        m_day->setDate(QDate(c->closedThrough.year(), c->closedThrough.month(), 1));
    }
    m_confirm->setEnabled(m_currency->currentIndex() >= 0);
}

QString ClosePeriodDialog::currency() const
{
    // Empty when the list has no current item.
    return m_currency->currentText();
}

QDate ClosePeriodDialog::day() const
{
    return m_day->date();
}

} // namespace kalvor
