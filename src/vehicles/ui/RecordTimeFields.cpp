/*
 * Converts between a stored date-time and the date edit, time checkbox and time edit of a record
 * dialog, builds those two edits with shared display formats, and runs the text export of an
 * overview. A time of exactly midnight means no time: RecordTimeOf writes midnight when the box is
 * unticked, and ShowRecordTime unticks the box for midnight, so the two functions round-trip.
 * SaveOverviewAsText builds the export lines only once a file path has been chosen.
 */
#include "vehicles/ui/RecordTimeFields.h"

#include "core/Prompter.h"
#include "vehicles/VehicleRecordTexts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QTimeEdit>

namespace kalvor {

QDateTime RecordTimeOf(const QDateEdit *date, const QCheckBox *timeBox, const QTimeEdit *time)
{
    // Seconds are dropped, so 14:35:20 is stored as 14:35. A ticked box with 00:00 also stores
    // midnight, which ShowRecordTime later shows as unticked.
    const QTime t = timeBox->isChecked() ? QTime(time->time().hour(), time->time().minute()) : QTime(0, 0);
    return QDateTime(date->date(), t);
}

void ShowRecordTime(const QDateTime &value, QDateEdit *date, QCheckBox *timeBox, QTimeEdit *time)
{
    date->setDate(value.date());
    const bool withTime = value.time() != QTime(0, 0);
    timeBox->setChecked(withTime);
    // With no stored time, the edit shows the current time, so ticking the box starts from now
    // rather than from 00:00.
    time->setTime(withTime ? value.time() : QTime::currentTime());
}

QDateEdit *RecordDateEdit(QWidget *parent, const char *name)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    return edit;
}

QTimeEdit *RecordTimeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QTimeEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

void SaveOverviewAsText(bool empty, const std::function<QStringList()> &lines, const QStringList &databases)
{
    Prompter &prompter = Prompter::current();
    if (empty) {
        prompter.message(QStringLiteral("Nema podataka za snimanje!"), Prompter::Kind::Information);
        return;
    }
    const QString path = prompter.saveFileName(QStringLiteral("Odredite datoteku za snimanje"), QString(),
                                               QStringLiteral(".txt datoteke (*.txt);;Sve datoteke (*)"));
    if (path.isEmpty())
        return;
    QString error;
    // lines() is evaluated only here, after the empty check and a chosen path, so cancelling the
    // file dialog never builds the export.
    if (!WriteExportFile(path, lines(), databases, &error))
        prompter.message(error, Prompter::Kind::Error);
}

} // namespace kalvor
