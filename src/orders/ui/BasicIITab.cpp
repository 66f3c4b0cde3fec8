/*
 * Builds the "Osnovni podaci II" page from three parts: departure and return with the allowance
 * information line, the tachograph km and time grid with the sections' sums, and the refrigeration
 * meter readings. Widgets write straight into editing().order() fields and then report the edited
 * part through editing().edited or a dedicated OrderEditing setter. In the other direction,
 * orderReplaced, recalculated and changed drive refresh, refreshJourney, refreshSums and
 * refreshRefrigeration. The check boxes and time edits are signal-blocked while they are
 * redisplayed, so loading a value is not taken as a user edit. The bought litres and consumption
 * labels are updated only in shown().
 */
#include "orders/ui/BasicIITab.h"

#include "orders/model/AllowanceCount.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// A maxLength of 0 (the default) keeps QLineEdit's own limit.
QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLength = 0)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// Days plus hours and minutes: "2 dana 05:30".
QString daysHoursMinutes(qint64 ms)
{
    // SplitDuration breaks the milliseconds into days, hours and minutes. Hours and minutes are
    // zero-padded to two digits, so 1 day, 0 h and 7 min gives "1 dana 00:07".
    const DaysHoursMinutes d = SplitDuration(ms);
    return QStringLiteral("%1 dana %2:%3")
        .arg(d.days)
        .arg(d.hours, 2, 10, QLatin1Char('0'))
        .arg(d.minutes, 2, 10, QLatin1Char('0'));
}

// Captions for the six tachograph time rows, in the index order used by tachoTimes, m_tachoDays,
// m_tachoTimes, m_sums and the section sums.
const char *const kTimeCaptions[6] = {"Vrijeme vožnje", "Čekanje ut/ist.", "Utovar/istovar",
                                      "Kvarovi",        "Odmori",          "Zastoji"};

// Double click on the information line refreshes it.
class ClickableLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // It is empty by default, so a double click does nothing until the handler is set.
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        if (onDoubleClick)
            onDoubleClick();
    }
};

} // namespace

BasicIITab::BasicIITab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildJourney());
    auto *row = new QHBoxLayout;
    row->addWidget(buildTachograph(), 2);
    row->addWidget(buildRefrigeration(), 1);
    layout->addLayout(row);
    layout->addStretch(1);

    connect(&editing, &OrderEditing::orderReplaced, this, &BasicIITab::refresh);
    connect(&editing, &OrderEditing::recalculated, this, &BasicIITab::refreshSums);
    // Dates and Sections changes redraw the journey block, and Sections also redraws the sums, so
    // a Sections change triggers both. Header and Receipts changes redraw only the meter fields.
    connect(&editing, &OrderEditing::changed, this, [this](OrderEditing::Part part) {
        if (part == OrderEditing::Part::Dates || part == OrderEditing::Part::Sections)
            refreshJourney();
        if (part == OrderEditing::Part::Sections)
            refreshSums();
        if (part == OrderEditing::Part::Header || part == OrderEditing::Part::Receipts)
            refreshRefrigeration();
    });
}

QWidget *BasicIITab::buildJourney()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *departure = new QGroupBox(QStringLiteral("Odlazak:"), box);
    auto *departureForm = new QFormLayout(departure);
    m_departureDate = dateEdit(departure, "deOdlazakDatum");
    m_departureTime = lineEdit(departure, QStringLiteral("edOdlazakVrijeme"));
    departureForm->addRow(QStringLiteral("Datum:"), m_departureDate);
    departureForm->addRow(QStringLiteral("Vrijeme:"), m_departureTime);
    auto *ret = new QGroupBox(QStringLiteral("Povratak:"), box);
    auto *returnForm = new QFormLayout(ret);
    m_returnDate = dateEdit(ret, "dePovratakDatum");
    m_returnTime = lineEdit(ret, QStringLiteral("edPovratakVrijeme"));
    returnForm->addRow(QStringLiteral("Datum:"), m_returnDate);
    returnForm->addRow(QStringLiteral("Vrijeme:"), m_returnTime);
    m_returnDefined = new QCheckBox(QStringLiteral("Povratak definiran"), ret);
    m_returnDefined->setObjectName(QStringLiteral("chkPovratakDefiniran"));
    m_returnDefined->setToolTip(QStringLiteral("Da li je definiran povratak?!"));
    returnForm->addRow(m_returnDefined);
    m_fromSections = new QCheckBox(QStringLiteral("Odredi prema dionicama"), box);
    m_fromSections->setObjectName(QStringLiteral("chkOdrediPremaDionicama"));
    auto *info = new ClickableLabel(box);
    // The double click only redraws the journey block from the model; it writes nothing.
    info->onDoubleClick = [this] { refreshJourney(); };
    m_info = info;
    m_info->setObjectName(QStringLiteral("lblDnevniceInfo"));
    m_info->setToolTip(QStringLiteral("Obračun dnevnica prema unesenim podacima o odlasku i povratku s putovanja"));
    QFont bold = m_info->font();
    bold.setBold(true);
    m_info->setFont(bold);
    grid->addWidget(departure, 0, 0);
    grid->addWidget(ret, 0, 1);
    grid->addWidget(m_fromSections, 1, 0);
    grid->addWidget(m_info, 1, 1);

    // These lambdas return references into the live order. Each connection below picks the
    // departure or return field through its own copy of departing.
    auto dateOf = [this](bool departing) -> QDate & {
        return departing ? editing().order().departureDate : editing().order().returnDate;
    };
    auto timeOf = [this](bool departing) -> QString & {
        return departing ? editing().order().departureTime : editing().order().returnTime;
    };
    for (bool departing : {true, false}) {
        QDateEdit *date = departing ? m_departureDate : m_returnDate;
        QLineEdit *time = departing ? m_departureTime : m_returnTime;
        // Every date change is written to the order at once and reported as a Dates edit.
        connect(date, &QDateEdit::dateChanged, this, [this, dateOf, departing](const QDate &d) {
            dateOf(departing) = d;
            editing().edited(OrderEditing::Part::Dates);
        });
        // The raw typed text is stored while typing. textEdited fires only for user input, not for
        // setText, so redisplaying the time does not come back through here.
        connect(time, &QLineEdit::textEdited, this, [this, timeOf, departing](const QString &text) {
            timeOf(departing) = text;
            editing().edited(OrderEditing::Part::Dates);
        });
        // Leaving the time (or Enter) rewrites it as "HH:MM"; a time that
        // does not exist is refused and the field gets back the one it had.
        connect(time, &QLineEdit::editingFinished, this, [this, time, timeOf, departing] {
            const QString field = departing ? QStringLiteral("Odlazak - Vrijeme:") : QStringLiteral("Povratak - Vrijeme:");
            // The "accepted" property holds the last time accepted here. A refused time brings
            // that value back, or an empty field if no time has been accepted yet, since an unset
            // property converts to an empty string.
            QString text = time->property("accepted").toString();
            if (editing().checkTime(time->text(), field))
                text = ParseTimeText(time->text()).toString(QStringLiteral("HH:mm"));
            else
                time->setFocus();
            showText(time, text);
            time->setProperty("accepted", text);
            // Only a real difference is stored and reported, so leaving an unchanged field raises
            // no Dates edit.
            if (timeOf(departing) != text) {
                timeOf(departing) = text;
                editing().edited(OrderEditing::Part::Dates);
            }
        });
    }
    // The check boxes go through OrderEditing setters rather than direct field writes.
    connect(m_returnDefined, &QCheckBox::toggled, this, [this](bool on) { editing().setReturnDefined(on); });
    connect(m_fromSections, &QCheckBox::toggled, this, [this](bool on) { editing().setDurationFromSections(on); });
    return box;
}

QWidget *BasicIITab::buildTachograph()
{
    auto *box = new QGroupBox(QStringLiteral("Podaci po tahografu:"), this);
    auto *grid = new QGridLayout(box);
    const QString kmCaptions[3] = {QStringLiteral("Sa teretom"), QStringLiteral("Bez tereta"), QStringLiteral("TKm")};
    grid->addWidget(new QLabel(QStringLiteral("Vučno vozilo"), box), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Prikolica"), box), 2, 0);
    // Six km fields sit in two rows of three, with i 0 to 2 for the towing vehicle and 3 to 5 for
    // the trailer. column = i % 3 + 1, so i = 4 lands in row 2, column 2, under "Bez tereta". The
    // column headings are added only for the first row.
    for (int i = 0; i < 6; ++i) {
        const int column = i % 3 + 1;
        if (i < 3)
            grid->addWidget(new QLabel(kmCaptions[i], box), 0, column);
        m_tachoKm[i] = lineEdit(box, QStringLiteral("edTahoKm%1").arg(i));
        grid->addWidget(m_tachoKm[i], i < 3 ? 1 : 2, column);
        // The caption joins the row and the column; for i = 5 it is "Prikolica - TKm". bindNumber
        // receives it as the field's caption.
        const QString caption = (i < 3 ? QStringLiteral("Vučno vozilo - ") : QStringLiteral("Prikolica - ")) + kmCaptions[i % 3];
        bindNumber(m_tachoKm[i], [this, i]() -> QString & { return editing().order().tachoKm[i]; }, caption,
                   OrderEditing::Part::Header);
    }
    auto *sums = new QGroupBox(QStringLiteral("Proračun prema unosu:"), box);
    auto *sumsForm = new QFormLayout(sums);
    for (int i = 0; i < 6; ++i) {
        const QString caption = QString::fromUtf8(kTimeCaptions[i]);
        // The time rows start at grid row 3, below the heading row and the two km rows.
        const int row = 3 + i;
        grid->addWidget(new QLabel(caption, box), row, 0);
        // The 3 passed here is the line edit's maximum length, and bindNumber is given the same 3.
        m_tachoDays[i] = lineEdit(box, QStringLiteral("edTahoDana%1").arg(i), 3);
        grid->addWidget(m_tachoDays[i], row, 1);
        grid->addWidget(new QLabel(QStringLiteral("dana"), box), row, 2);
        bindNumber(m_tachoDays[i], [this, i]() -> QString & { return editing().order().tachoTimes[i].daysText; },
                   caption, OrderEditing::Part::Header, 3);
        m_tachoTimes[i] = new QTimeEdit(box);
        m_tachoTimes[i]->setObjectName(QStringLiteral("teTahoVrijeme%1").arg(i));
        m_tachoTimes[i]->setDisplayFormat(QStringLiteral("HH:mm"));
        grid->addWidget(m_tachoTimes[i], row, 3);
        // Time edits write the order directly; refresh blocks this signal while it loads a time.
        connect(m_tachoTimes[i], &QTimeEdit::timeChanged, this, [this, i](const QTime &t) {
            editing().order().tachoTimes[i].time = t;
            editing().edited(OrderEditing::Part::Header);
        });
        m_sums[i] = new QLabel(sums);
        m_sums[i]->setObjectName(QStringLiteral("lblZbroj%1").arg(i));
        sumsForm->addRow(caption + QLatin1Char(':'), m_sums[i]);
    }
    // The sums box spans rows 3 to 8 in column 4, beside the six time rows.
    grid->addWidget(sums, 3, 4, 6, 1);
    return box;
}

QWidget *BasicIITab::buildRefrigeration()
{
    auto *box = new QGroupBox(QStringLiteral("Stanje termokinga:"), this);
    auto *form = new QFormLayout(box);
    m_meterStart = lineEdit(box, QStringLiteral("edTermokingPocetno"));
    m_meterEnd = lineEdit(box, QStringLiteral("edTermokingZavrsno"));
    // Readings are kept in a NUMERIC(7,2) column: below 100 000.
    bindNumber(m_meterStart, [this]() -> QString & { return editing().order().refrigerationStart; },
               QStringLiteral("Početno:"), OrderEditing::Part::Header, 5);
    bindNumber(m_meterEnd, [this]() -> QString & { return editing().order().refrigerationEnd; },
               QStringLiteral("Završno:"), OrderEditing::Part::Header, 5);
    // Leaving either reading makes the same call, which does not say which field was left.
    for (QLineEdit *meter : {m_meterStart, m_meterEnd}) {
        connect(meter, &QLineEdit::editingFinished, this, [this] {
            editing().leaveRefrigerationMeter();
        });
    }
    form->addRow(QStringLiteral("Početno:"), m_meterStart);
    form->addRow(QStringLiteral("Završno:"), m_meterEnd);
    m_litres = new QLabel(box);
    m_litres->setObjectName(QStringLiteral("lblKupljeno"));
    m_consumption = new QLabel(box);
    m_consumption->setObjectName(QStringLiteral("lblPotrosnja"));
    auto *bought = new QHBoxLayout;
    bought->addWidget(m_litres);
    bought->addWidget(new QLabel(QStringLiteral("/"), box));
    bought->addWidget(m_consumption);
    // These two labels stay empty until the tab is first shown.
    form->addRow(QStringLiteral("Kupljeno/potrošnja"), bought);
    return box;
}

void BasicIITab::refresh()
{
    const TravelOrder &o = editing().order();
    // The QSignalBlocker lasts for one iteration, so only that row's time edit is blocked while
    // setTime runs. Loading an order therefore is not reported as a Header edit.
    for (int i = 0; i < 6; ++i) {
        showText(m_tachoKm[i], o.tachoKm[i]);
        showText(m_tachoDays[i], o.tachoTimes[i].daysText);
        const QSignalBlocker block(m_tachoTimes[i]);
        m_tachoTimes[i]->setTime(o.tachoTimes[i].time);
    }
    // The journey, the sums and the refrigeration block are redrawn after the grid, as they are on
    // their own signals.
    refreshJourney();
    refreshSums();
    refreshRefrigeration();
}

void BasicIITab::refreshJourney()
{
    const TravelOrder &o = editing().order();
    showDate(m_departureDate, o.departureDate);
    showDate(m_returnDate, o.returnDate);
    showText(m_departureTime, o.departureTime);
    showText(m_returnTime, o.returnTime);
    {
        // Both check boxes are blocked while they are set, so loading an order calls neither
        // setReturnDefined nor setDurationFromSections. The braces end the blocking before the
        // fields are enabled.
        const QSignalBlocker a(m_returnDefined);
        const QSignalBlocker b(m_fromSections);
        m_returnDefined->setChecked(o.returnDefined);
        m_fromSections->setChecked(o.durationFromSections);
    }
    // The return date and time are editable only while the return is marked as defined.
    m_returnDate->setEnabled(o.returnDefined);
    m_returnTime->setEnabled(o.returnDefined);
    m_info->setText(editing().allowanceInfo());
}

void BasicIITab::refreshSums()
{
    for (int i = 0; i < 6; ++i)
        m_sums[i]->setText(daysHoursMinutes(editing().sectionTotals().sums[i]));
}

void BasicIITab::refreshRefrigeration()
{
    const TravelOrder &o = editing().order();
    showText(m_meterStart, o.refrigerationStart);
    showText(m_meterEnd, o.refrigerationEnd);
}

void BasicIITab::shown()
{
    // Litres and consumption are read only when the tab is shown, not on changed or recalculated.
    m_litres->setText(editing().refrigerationLitresText());
    m_consumption->setText(editing().refrigerationConsumptionText());
}

bool BasicIITab::focusField(OrderField field, int)
{
    // Only the return field is handled here, and the row argument is unused.
    if (field != OrderField::Return)
        return false;
    m_returnDate->setFocus();
    return true;
}

} // namespace kalvor
