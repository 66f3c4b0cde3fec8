/*
 * Builds the date window widget: a check box and two calendar date edits in one margin-free row,
 * starting on the last 30 days. Toggling the box is forwarded as is, a date change only while the
 * box is ticked, and the setters block signals so that changes made by code emit nothing.
 * OnEveryShowing attaches a filter object that runs a callback on each Show event of a widget.
 */
#include "vehicles/ui/DateWindowBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace kalvor {

namespace {

class ShowWatcher : public QObject
{
public:
    // Parented to owner, so the watcher and its callback are destroyed with the owner.
    ShowWatcher(QObject *owner, std::function<void()> work)
        : QObject(owner)
        , m_work(std::move(work))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_work();
        // The event is never consumed, so the screen still handles its own Show event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_work;
};

QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    return edit;
}

} // namespace

DateWindowBox::DateWindowBox(const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    m_box = new QCheckBox(caption, this);
    m_box->setObjectName(QStringLiteral("dateBox"));
    m_from = dateEdit(this, "dateFrom");
    m_to = dateEdit(this, "dateTo");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_box);
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("do"), this));
    row->addWidget(m_to);
    resetToLastDays();
    connect(m_box, &QCheckBox::toggled, this, &DateWindowBox::toggled);
    for (QDateEdit *edit : {m_from, m_to})
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (m_box->isChecked())
                emit datesChanged();
        });
}

std::optional<FuelPeriod> DateWindowBox::period() const
{
    if (!m_box->isChecked())
        return std::nullopt;
    return FuelPeriod{m_from->date(), m_to->date()};
}

void DateWindowBox::resetToLastDays(int days)
{
    const QSignalBlocker a(m_from), b(m_to);
    m_to->setDate(QDate::currentDate());
    // With the default of 30 the window spans 31 days, counting both ends.
    m_from->setDate(QDate::currentDate().addDays(-days));
}

void DateWindowBox::setPeriod(const std::optional<FuelPeriod> &period)
{
    // The box is blocked too, so restoring a window emits neither toggled nor datesChanged; with
    // no period the dates keep their current values.
    const QSignalBlocker a(m_from), b(m_to), c(m_box);
    m_box->setChecked(period.has_value());
    if (period) {
        m_from->setDate(period->from);
        m_to->setDate(period->to);
    }
}

void OnEveryShowing(QWidget *screen, QObject *owner, std::function<void()> work)
{
    screen->installEventFilter(new ShowWatcher(owner, std::move(work)));
}

} // namespace kalvor
