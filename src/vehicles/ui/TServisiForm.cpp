/*
 * Adds two things to the overview of service records: a button that prints the recapitulation of
 * the listed services and a menu entry for row numbers, which is added disabled. The recap header
 * is built from the "THead" setting, the filter's period and the texts of the company and vehicle
 * filters. The report is laid out into one preview window, which is reused.
 */
#include "vehicles/ui/TServisiForm.h"

#include "core/Settings.h"
#include "print/ui/TPreviewForm.h"
#include "vehicles/ServiceRecapReport.h"

#include <QAction>
#include <QPushButton>

namespace kalvor {

TServisiForm::TServisiForm(TDataModule1 &data, QWidget *parent)
    : PeriodicOverviewForm(data, PeriodicKind::Service, QStringLiteral("Pregled evidencije servisa"), parent)
{
    setObjectName(QStringLiteral("TServisiForm"));
    auto *recap = new QPushButton(QStringLiteral("Ispiši rekapitulaciju"), this);
    recap->setObjectName(QStringLiteral("printRecapitulation"));
    addButton(recap);
    connect(recap, &QPushButton::clicked, this, &TServisiForm::printRecapitulation);
    auto *numbers = new QAction(QStringLiteral("Postavi redne brojeve"), this);
    numbers->setObjectName(QStringLiteral("setNumbers"));
    // The entry is added disabled and nothing is connected to it here.
    numbers->setEnabled(false);
    addMenuEntry(numbers);
}

TPreviewForm *TServisiForm::printRecapitulation()
{
    // The preview is created on the first print and reused afterwards, parented to this form.
    if (!m_preview)
        m_preview = new TPreviewForm(this);
    const PeriodicFilterTexts texts = filterTexts();
    ServiceRecapHeader header;
    header.head = Settings::current().text(QStringLiteral("THead"));
    header.period = filter().period;
    header.company = texts.company.value_or(QString());
    // The vehicle line appears only when a vehicle filter is set; the plate and the make are
    // separated by two spaces.
    if (texts.vehicle)
        header.vehicle = texts.vehicle->plate + QStringLiteral("  ") + texts.vehicle->makeAndModel;
    const ServiceRecapReport report(records(), header, totals(), QDateTime::currentDateTime());
    // layOut returns the number of pages it produced, and the preview is told that number before
    // it opens.
    m_preview->setPageCount(report.layOut(m_preview->document()));
    m_preview->open();
    return m_preview;
}

} // namespace kalvor
