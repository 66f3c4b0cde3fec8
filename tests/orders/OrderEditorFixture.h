/*
 * Builds a fresh company in a test database for each order-editor test. The constructor points
 * KALVOR_CONFIG_DIR at a temporary directory, writes DefValuta, AltValuta and MjObracun into the
 * fixture's own settings, and inserts the company's rows through db. insertCompany is static and
 * takes an Exec callback, so the same rows can be written through another connection.
 * makeOrderEditorFixture wraps the construction so that a failure is reported through QTest::qFail
 * with the message from succeeds.
 */
#pragma once

#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace kalvor::test {

// A small company for the order editor: two currencies with a rate of the
// euro, two countries (one with an allowance rate), drivers and staff (one
// inactive driver sorted first), vehicles (one inactive sorted first) and a
// trailer; the scripted prompter and settings of the test's own.
struct OrderEditorFixture
{
    // Removed together with the fixture; the constructor makes its path the configuration
    // directory.
    QTemporaryDir config;
    // Declared before db because members are initialized in declaration order, and db is built
    // from data.DB.
    TDataModule1 data;
    TestDatabase db{data.DB};
    ScriptedPrompter prompter;
    Settings settings;

    OrderEditorFixture()
    {
        // Set in the constructor body, after every member above has been constructed.
        qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(config.path()));
        settings.set(QStringLiteral("DefValuta"), QStringLiteral("HRK"));
        settings.set(QStringLiteral("AltValuta"), QStringLiteral("EUR"));
        settings.set(QStringLiteral("MjObracun"), QStringLiteral("Čakovec"));
        insertCompany([this](const QString &sql, const QVariantMap &params) { db.exec(sql, params); });
    }

    using Exec = std::function<void(const QString &, const QVariantMap &)>;

    // The company's rows, through any connection.
    static void insertCompany(const Exec &exec)
    {
        exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('EUR','euro')"), {});
        exec(QStringLiteral("INSERT INTO VALUTE (OZNAKA,NAZIV) VALUES ('HRK','kuna')"), {});
        // These are the only rates, both dated 2000-01-01, so the tests' 2026 orders convert with
        // EUR at 7.5 against HRK at 1: 45 EUR becomes 337,50.
        exec(QStringLiteral("INSERT INTO TECAJ (DATUM,VALUTA,KURS) VALUES ('2000-01-01','EUR',7.5)"), {});
        exec(QStringLiteral("INSERT INTO TECAJ (DATUM,VALUTA,KURS) VALUES ('2000-01-01','HRK',1)"), {});
        exec(QStringLiteral("INSERT INTO DRZAVE (ID,DRZAVA,OZNAKA) VALUES (1,'Austrija','A')"), {});
        exec(QStringLiteral("INSERT INTO DRZAVE (ID,DRZAVA,OZNAKA) VALUES (2,'Njemačka','D')"), {});
        // Only country 2 has an allowance row, 60 EUR valid from 2000-01-01.
        exec(QStringLiteral("INSERT INTO DNEVNICE (IDDRZAVA,VRIJEDIOD,VALUTA,IZNOS) VALUES (2,'2000-01-01','EUR',60)"),
             {});
        // Binds the columns by name; driver and active are QVariant so that a row can carry NULL.
        const auto employee = [&exec](int id, const QString &name, const QVariant &driver, const QVariant &active) {
            exec(QStringLiteral("INSERT INTO DJELATNICI (IDDJ,IMEPREZIME,VOZAC,AKTIVNOALL) VALUES (:ID,:IME,:VO,:AK)"),
                 {{"ID", id}, {"IME", name}, {"VO", driver}, {"AK", active}});
        };
        employee(1, QStringLiteral("Horvat Ivan"), 1, 1);
        employee(2, QStringLiteral("Anić Pero"), 1, 0);
        // A driver whose active flag is NULL, neither 1 nor 0.
        employee(3, QStringLiteral("Kovač Marko"), 1, QVariant());
        // The one employee who is not a driver.
        employee(4, QStringLiteral("Šimić Ana"), 0, 1);
        const auto vehicle = [&exec](int id, const QString &make, const QString &plate, int kind,
                                     const QVariant &active, double mass, double payload, double total) {
            exec(QStringLiteral("INSERT INTO VOZILO (IDVOZ,MARKAITIP,OZNAKA,VRSTA,AKTIVNOALL,MASA,NOSIVOST,UKUPNAMASA) "
                                "VALUES (:ID,:M,:O,:V,:A,:MA,:NO,:UK)"),
                 {{"ID", id}, {"M", make}, {"O", plate}, {"V", kind}, {"A", active}, {"MA", mass}, {"NO", payload},
                  {"UK", total}});
        };
        // Vehicle 11 is active with a total mass of 0, 12 is inactive and its make sorts first,
        // and 21 is the only one with VRSTA 1.
        vehicle(11, QStringLiteral("MAN TGX"), QStringLiteral("ZG-100-AA"), 0, 1, 7500, 11500, 0);
        vehicle(12, QStringLiteral("Aaa staro"), QStringLiteral("ZG-1-A"), 0, 0, 5000, 5000, 9000);
        vehicle(21, QStringLiteral("Krone"), QStringLiteral("ZG-200-P"), 1, 1, 6000, 24000, 31000);
    }
};

inline std::unique_ptr<OrderEditorFixture> makeOrderEditorFixture()
{
    // Stays null if construction fails, so the caller gets an empty pointer after qFail has
    // recorded the failure.
    std::unique_ptr<OrderEditorFixture> f;
    QString message;
    if (!succeeds([&] { f = std::make_unique<OrderEditorFixture>(); }, message))
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    return f;
}

} // namespace kalvor::test
