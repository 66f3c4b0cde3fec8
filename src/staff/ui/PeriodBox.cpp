/*
 * A tick box with two date editors that together give a date window; period() returns those dates
 * only while the box is ticked. Ticking the box, clearing it, or changing a date while it is
 * ticked emits changed(). setDays moves both dates and emits changed() at most once.
 */
#include "staff/ui/PeriodBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace kalvor {

PeriodBox::PeriodBox(const QString &caption, const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_check(new QCheckBox(caption, this))
    , m_from(new QDateEdit(QDate::currentDate(), this))
    , m_to(new QDateEdit(QDate::currentDate(), this))
{
    setObjectName(objectName);
    m_check->setObjectName(objectName + QStringLiteral("Check"));
    m_from->setObjectName(objectName + QStringLiteral("From"));
    m_to->setObjectName(objectName + QStringLiteral("To"));
    // Both editors start at today and offer a calendar popup.
    for (QDateEdit *edit : {m_from, m_to}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_check);
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("do"), this));
    row->addWidget(m_to);
    row->addStretch();
    connect(m_check, &QCheckBox::toggled, this, &PeriodBox::changed);
    // Date edits while the box is unticked emit nothing, because period() stays empty and
    // listeners would reload for no change.
    connect(m_from, &QDateEdit::dateChanged, this, [this] {
        if (m_check->isChecked())
            emit changed();
    });
    connect(m_to, &QDateEdit::dateChanged, this, [this] {
        if (m_check->isChecked())
            emit changed();
    });
}

DayPeriod PeriodBox::period() const
{
    // While unticked, the result is a default-constructed DayPeriod.
    if (!m_check->isChecked())
        return {};
    return {m_from->date(), m_to->date()};
}

void PeriodBox::setChecked(bool checked)
{
    m_check->setChecked(checked);
}

void PeriodBox::setDays(const QDate &from, const QDate &to)
{
    // Blocking both editors means moving both dates gives one changed() instead of two. Without
    // it, the first signal would carry a half-updated window.
    const QSignalBlocker blockFrom(m_from);
    const QSignalBlocker blockTo(m_to);
    m_from->setDate(from);
    m_to->setDate(to);
    if (m_check->isChecked())
        emit changed();
}

} // namespace kalvor
