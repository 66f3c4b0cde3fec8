#pragma once

#include "core/RecordRepository.h"
#include "staff/PartnerRecord.h"

#include <QVector>

namespace kalvor {

// The partner records (PARTNERI, key IDPARTNER from GEN_PARTNERI_ID), in the
// shape of RecordRepository: load, insert, update, removalCheck, remove (the
// partner row only; its receipts stay and keep pointing to its key).
class PartnerRepository : public RecordRepository<PartnerRecord>
{
public:
    explicit PartnerRepository(TDataModule1 &data);

    // Every partner, ordered by name.
    QVector<PartnerRecord> list();
    // The receipts (RACUNI) paid to the partner.
    int receiptCount(int id);
    // A partner with receipts is deleted only after the second question.
    RemovalCheck removalCheck(int id) override;

protected:
    QString insertStatement() const override;
    QString updateStatement() const override;
    void bindFields(db::Query &q, const PartnerRecord &partner) const override;
};

} // namespace kalvor
