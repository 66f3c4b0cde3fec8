#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kalvor {

namespace db {
class Transaction;
}

// A partner of the choice list "Plaća firma direktno partnerima".
struct PartnerChoice
{
    int id = -1;
    QString name; // NAZIV
    QString code; // SIFRA
    // The item "NAZIV||SIFRA||IDPARTNER".
    QString item() const;
};
// Every partner by name ("SELECT * FROM PARTNERI ORDER BY NAZIV", in the
// Croatian alphabet). Runs in `transaction`.
QVector<PartnerChoice> LoadPartnerChoices(db::Transaction &transaction);

// A receipt entered outside an order in `TKupiGorivoForm`: a fuel purchase
// for a vehicle (mode > 0, the vehicle's IDVOZ) or a receipt paid to a
// partner (mode 0). The texts are as typed; the record parses them.
struct FuelPurchaseRecord
{
    // The kind of fuel of a purchase, as `BENZIN` stores it.
    enum FuelChoice { Tank = 1, Refrigeration = 2, Lubricant = 3 };
    // The fields a check can send the cursor back to.
    enum class Field { None, Odometer, Litres, Amount };

    int mode = 0;
    QDate date;
    QString amount;     // "Iznos:"
    QString currency;   // the code of the chosen currency
    int payment = 0;    // 0 "Gotovinski", 1 "Plaća firma"
    int partnerId = -1; // -1 when none is chosen
    QString inFavourOf; // "U korist:"
    QString description;
    QString place;
    QString number;     // "Broj računa:"
    // The fuel panel, used only for a purchase (mode > 0).
    QString odometer;   // "Stanje km:"
    QString litres;     // "Količina (l):"
    QString fuelKind;   // "Vrsta:"
    FuelChoice fuel = Tank;

    bool isFuelPurchase() const { return mode > 0; }

    struct Fault
    {
        Field field = Field::None;
        QString message;
        bool ok() const { return field == Field::None; }
    };
    // What is missing, in the order the dialog checks it: for a purchase the
    // odometer reading and the litres, then the amount; each empty or
    // reading as 0 is refused with a message that says which.
    Fault check() const;

    // Inserts the receipt (after a passing check): IDNALOG = −mode, the fuel
    // values NULL and BENZIN 0 for a partner's receipt, the kind trimmed to
    // its first 60 characters. Runs in `write` as one unit.
    void insert(db::Transaction &write) const;
};

// The payment items of "Plaćanje:" and the fuel choice items.
const QStringList &paymentItems();
const QStringList &fuelChoiceItems();

} // namespace kalvor
