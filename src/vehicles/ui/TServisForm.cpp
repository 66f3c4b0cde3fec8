/*
 * Builds the vehicle service dialog on top of PeriodicRecordDialog. The base receives the service
 * captions, and this class adds four widgets: the next service reading, the predicted interval,
 * the "independent of km" box and the working hours. The ServiceOdometer helpers keep the three
 * odometer widgets consistent. Leaving the next reading recomputes the interval and the box.
 * Leaving the interval recomputes the next reading. The load, reset and store hooks move stanjeKm2
 * and sati between a PeriodicRecord and the widgets; the interval and the box are never stored.
 */
#include "vehicles/ui/TServisForm.h"

#include "core/Amounts.h"
#include "vehicles/ServiceOdometer.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kalvor {

TServisForm::TServisForm(TDataModule1 &data, QWidget *parent)
    : PeriodicRecordDialog(data, PeriodicKind::Service,
                           {QStringLiteral("Servis vozila"), QStringLiteral("Datum servisa:"), QStringLiteral("Tvrtka:"),
                            QStringLiteral("Serviser:"), QStringLiteral("Datum sljedećeg servisa:"), true, 180, {}},
                           parent)
{
    // The own widgets are all created before finishLayout() is called at the end of the
    // constructor.
    setObjectName(QStringLiteral("TServisForm"));
    m_nextKm = new QLineEdit(this);
    m_nextKm->setObjectName(QStringLiteral("sljedeciKm"));
    m_predicted = new QLineEdit(this);
    m_predicted->setObjectName(QStringLiteral("predvidenoKm"));
    m_independent = new QCheckBox(QStringLiteral("Sljedeći neovisno o stanju km"), this);
    m_independent->setObjectName(QStringLiteral("neovisno"));
    m_sati = new QLineEdit(this);
    m_sati->setObjectName(QStringLiteral("sati"));

    // m_km is the base dialog's current reading; it is reformatted with FormatAmountZero each time
    // the user leaves it.
    connect(m_km, &QLineEdit::editingFinished, this, [this] { m_km->setText(FormatAmountZero(m_km->text())); });
    connect(m_nextKm, &QLineEdit::editingFinished, this, &TServisForm::leaveNextKm);
    connect(m_predicted, &QLineEdit::editingFinished, this, [this] {
        // The next reading is replaced only when LeavePredictedKm returns a value; an empty
        // optional leaves whatever the user typed.
        if (const std::optional<QString> next = LeavePredictedKm(m_km->text(), m_predicted->text()))
            m_nextKm->setText(*next);
    });
    // Only the user's click empties the next reading; setting the box from
    // the reading does not.
    connect(m_independent, &QCheckBox::clicked, this, [this] { m_nextKm->clear(); });
    connect(m_sati, &QLineEdit::editingFinished, this, [this] { m_sati->setText(FormatAmount(m_sati->text())); });
    finishLayout();
}

void TServisForm::addOwnFields(QFormLayout *form)
{
    // The next reading, its caption and the interval share one form row.
    auto *next = new QHBoxLayout;
    next->addWidget(m_nextKm);
    next->addWidget(new QLabel(QStringLiteral("Previđeno km:"), this));
    next->addWidget(m_predicted);
    form->addRow(QStringLiteral("Sljedeći servis (km):"), next);
    form->addRow(QString(), m_independent);
    form->addRow(QStringLiteral("Radnih sati:"), m_sati);
}

void TServisForm::leaveNextKm()
{
    // Both the current and the next reading go in, and all three results are written back, so the
    // box follows whatever the helper decides for the reading.
    const NextServiceKm next = LeaveNextServiceKm(m_km->text(), m_nextKm->text());
    m_nextKm->setText(next.nextKm);
    m_predicted->setText(next.predictedKm);
    m_independent->setChecked(next.independent);
}

void TServisForm::resetOwnFields()
{
    // The box is left in its last state here; only the three text fields are emptied.
    m_nextKm->clear();
    m_predicted->clear();
    m_sati->clear();
}

void TServisForm::loadOwnFields(const PeriodicRecord &record)
{
    // A record without stanjeKm2 shows as 0 through value_or(0).
    m_nextKm->setText(FormatAmountZero(record.stanjeKm2.value_or(0)));
    m_sati->setText(FormatAmount(record.sati));
    // The interval and the box are derived from the loaded reading and the current text of m_km
    // rather than read from the record.
    leaveNextKm();
}

void TServisForm::storeOwnFields(PeriodicRecord &record) const
{
    // Only the next reading and the hours reach the record; an empty or unparsable text goes to
    // ParseAmount as it is.
    record.stanjeKm2 = ParseAmount(m_nextKm->text());
    record.sati = ParseAmount(m_sati->text());
}

} // namespace kalvor
