/*
 * Handles the first start, when no machine settings file exists. AskFirstStart asks through the
 * Prompter for the user's own company or the demo company, checks the answer with
 * FirstStartProblem and writes it with ApplyCompanyOfToday before saving. A dismissed question, an
 * invalid answer or a failed demo leaves the settings unsaved and returns Postponed, so the
 * question is asked again on a later start while the file is still missing.
 */
#include "core/FirstStart.h"

#include "core/AmountWords.h"
#include "core/Prompter.h"
#include "core/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kalvor {

bool NoSettingsStored()
{
    return !QFileInfo::exists(machineSettingsFile());
}

QString FirstStartProblem(const FirstStartAnswer &answer)
{
    // The demo choice needs neither a company nor a currency.
    if (answer.choice == FirstStartAnswer::Choice::DemoCompany)
        return {};
    if (answer.company.trimmed().isEmpty())
        return QStringLiteral("Upišite naziv tvrtke.");
    // After trimming, one to five ASCII letters are needed; "eur" passes and is upper-cased when
    // applied.
    static const QRegularExpression currency(QStringLiteral("^[A-Za-z]{1,5}$"));
    if (!currency.match(answer.currency.trimmed()).hasMatch())
        return QStringLiteral("Valuta obračuna je oznaka valute od jednog do pet slova (npr. EUR).");
    return {};
}

void ApplyCompanyOfToday(Settings &settings, const FirstStartAnswer &answer)
{
    const QString company = answer.company.trimmed();
    const QString place = answer.place.trimmed();
    const QString currency = answer.currency.trimmed().toUpper();
    settings.set(QStringLiteral("Tvrtka"), company);
    if (!place.isEmpty()) {
        settings.set(QStringLiteral("TSjediste"), place);
        settings.set(QStringLiteral("MjObracun"), place);
    }
    // Company "Alfa" with place "Split" gives "Alfa - cestovni prijevoz tereta - Split".
    settings.set(QStringLiteral("Naslov"), place.isEmpty()
                     ? company + QStringLiteral(" - cestovni prijevoz tereta")
                     : company + QStringLiteral(" - cestovni prijevoz tereta - ") + place);
    settings.set(QStringLiteral("DefValuta"), currency);
    if (currency == QLatin1String("EUR")) {
        // The euro has no alternative currency beside it.
        settings.set(QStringLiteral("AltValuta"), QString());
        AmountWordForms::euro().storeIn(settings);
    }
}

FirstStartResult AskFirstStart(Settings &settings, const QString &defaultDatabase, Prompter &prompter,
                               const DemoCompanyMaker &makeDemo)
{
    if (!NoSettingsStored())
        return FirstStartResult::NotFirstStart;
    FirstStartAnswer proposal;
    // A company name still equal to its default value is offered as empty, so the user types their
    // own.
    proposal.company = settings.text(QStringLiteral("Tvrtka")) == settings.defaultValue(QStringLiteral("Tvrtka"))
        ? QString() : settings.text(QStringLiteral("Tvrtka"));
    const std::optional<FirstStartAnswer> answer = prompter.firstStart(proposal);
    if (!answer)
        return FirstStartResult::Postponed;
    if (answer->choice == FirstStartAnswer::Choice::DemoCompany && makeDemo) {
        // The demo database goes in the folder of the default database.
        const QString demo = QFileInfo(defaultDatabase).absoluteDir().filePath(QStringLiteral("kalvor_demo.fdb"));
        if (!makeDemo(settings, demo))
            return FirstStartResult::Postponed;
        settings.save();
        return FirstStartResult::DemoCompany;
    }
    // An answer that fails the checks is not applied; nothing is saved and the start is postponed.
    if (!FirstStartProblem(*answer).isEmpty())
        return FirstStartResult::Postponed;
    ApplyCompanyOfToday(settings, *answer);
    settings.save();
    return FirstStartResult::OwnCompany;
}

} // namespace kalvor
