#pragma once

#include "vehicles/ui/PeriodicOverviewForm.h"

namespace kalvor {

class TPreviewForm;

// "Pregled evidencije servisa": the services of every vehicle, with the
// service recapitulation ("Ispiši rekapitulaciju") of the listed services.
class TServisiForm : public PeriodicOverviewForm
{
    Q_OBJECT
public:
    explicit TServisiForm(TDataModule1 &data, QWidget *parent = nullptr);

    // Lays the recapitulation of the listed services out into the preview
    // and shows it; the list keeps its current row.
    TPreviewForm *printRecapitulation();

private:
    TPreviewForm *m_preview = nullptr;
};

} // namespace kalvor
