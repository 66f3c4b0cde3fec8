/*
 * Serves the purchase dialog: the partner choices, the item lists of its combo boxes, the check of
 * the typed fields and the insert into RACUNI. The record holds the texts as typed; check and
 * insert each parse them with ParseAmount, and insert does not check again, so check has to pass
 * first.
 */
#include "vehicles/FuelPurchaseRecord.h"

#include "core/Amounts.h"
#include "core/ListUtil.h"
#include "core/db/Query.h"
#include "core/db/Transaction.h"

namespace kalvor {

namespace {

bool missingNumber(const QString &text)
{
    // Blank after trimming, or parsed as 0, so "0,00" is refused as well as an empty field.
    return text.trimmed().isEmpty() || ParseAmount(text) == 0;
}

} // namespace

QString PartnerChoice::item() const
{
    // Name, code and id joined by "||"; name "A", code "12" and id 7 give "A||12||7".
    return name + QStringLiteral("||") + code + QStringLiteral("||") + QString::number(id);
}

QVector<PartnerChoice> LoadPartnerChoices(db::Transaction &transaction)
{
    db::TransactionGuard guard(transaction);
    QVector<PartnerChoice> partners;
    {
        // Every column is selected, but only IDPARTNER, NAZIV and SIFRA are read, by name.
        db::Query q(transaction, QStringLiteral("SELECT * FROM PARTNERI ORDER BY ")
                                     + CroatianOrder(QStringLiteral("NAZIV"), 100));
        q.open();
        while (q.next())
            partners.append({q.value(QStringLiteral("IDPARTNER")).toInt(), q.value(QStringLiteral("NAZIV")).toString(),
                             q.value(QStringLiteral("SIFRA")).toString()});
    }
    guard.commit();
    return partners;
}

const QStringList &paymentItems()
{
    // The positions match the `payment` values 0 and 1.
    static const QStringList items{QStringLiteral("Gotovinski"), QStringLiteral("Plaća firma")};
    return items;
}

const QStringList &fuelChoiceItems()
{
    // Listed in the order of FuelChoice Tank, Refrigeration and Lubricant.
    static const QStringList items{QStringLiteral("rezervoar"), QStringLiteral("termoking"), QStringLiteral("mazivo")};
    return items;
}

FuelPurchaseRecord::Fault FuelPurchaseRecord::check() const
{
    // Only a purchase checks the odometer and litres, and in that order, so the first fault found
    // is the one reported.
    if (isFuelPurchase()) {
        if (missingNumber(odometer))
            return {Field::Odometer, QStringLiteral("Niste unijeli stanje km!")};
        if (missingNumber(litres))
            return {Field::Litres, QStringLiteral("Niste unijeli količinu goriva!")};
    }
    // Checked for every receipt; unlike the fuel fields, this one is tested only by its parsed
    // value.
    if (ParseAmount(amount) == 0)
        return {Field::Amount, QStringLiteral("Niste unijeli iznos računa!")};
    return {};
}

void FuelPurchaseRecord::insert(db::Transaction &write) const
{
    db::TransactionGuard guard(write);
    {
        db::Query q(write, QStringLiteral("INSERT INTO RACUNI (IDNALOG,DATRAC,IZNOS,VALUTA,NACIN,IDPARTNER,OPIS,UKORIST,"
                                          "BENZIN,BENZINKM,BROJ,MJESTO,BENZINKOL,VRSTAGORIVA) VALUES "
                                          "(:IDNALOG,:DATRACUNA,:IZNOS,:VALUTA,:NACIN,:IDPARTNER,:OPIS,:UKORIST,:BENZIN,"
                                          ":BENZINKM,:BROJ,:MJESTO,:BENZINKOL,:VRSTA)"));
        // A purchase for vehicle 12 gets IDNALOG -12, the value the consumption statement binds as
        // :NV and the fleet summary negates back; a partner's receipt (mode 0) gets 0.
        q.bind(QStringLiteral("IDNALOG"), -mode);
        q.bind(QStringLiteral("DATRACUNA"), date);
        q.bind(QStringLiteral("IZNOS"), ParseAmount(amount));
        q.bind(QStringLiteral("VALUTA"), currency);
        q.bind(QStringLiteral("NACIN"), payment);
        q.bind(QStringLiteral("IDPARTNER"), partnerId);
        q.bind(QStringLiteral("OPIS"), description);
        q.bind(QStringLiteral("UKORIST"), inFavourOf);
        q.bind(QStringLiteral("BROJ"), number);
        q.bind(QStringLiteral("MJESTO"), place);
        // BENZIN stores the fuel choice; only 1 (tank) is read by the consumption queries.
        if (isFuelPurchase()) {
            q.bind(QStringLiteral("BENZIN"), int(fuel));
            q.bind(QStringLiteral("BENZINKM"), ParseAmount(odometer));
            q.bind(QStringLiteral("BENZINKOL"), ParseAmount(litres));
            // Cut to 60 characters first and trimmed after, so the result can be shorter than 60.
            q.bind(QStringLiteral("VRSTA"), fuelKind.left(60).trimmed());
        } else {
            // BENZIN 0 with NULL fuel values keeps a partner's receipt out of every query that
            // asks for BENZIN=1.
            q.bind(QStringLiteral("BENZIN"), 0);
            q.bind(QStringLiteral("BENZINKM"), QVariant());
            q.bind(QStringLiteral("BENZINKOL"), QVariant());
            q.bind(QStringLiteral("VRSTA"), QVariant());
        }
        q.exec();
    }
    guard.commit();
}

} // namespace kalvor
