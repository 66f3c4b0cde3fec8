#pragma once

#include <QString>
#include <functional>

namespace kalvor {

class Prompter;
class Settings;

// The first start of the program on a machine: no settings are stored yet,
// so the table's defaults (accounts in kuna, "kuna"/"lipa" in words) would
// apply, right for the databases of old and wrong for a company that starts
// today. The clerk gives the company's name, its place and the currency its
// accounts are kept in, or asks for the demo company instead.
struct FirstStartAnswer
{
    enum class Choice { OwnCompany, DemoCompany };

    Choice choice = Choice::OwnCompany;
    QString company;
    QString place;
    QString currency = QStringLiteral("EUR");
};

// True while the machine's settings file does not exist.
bool NoSettingsStored();

// What is wrong with an answer for one's own company, empty when nothing is:
// a company needs its name and a currency of one to five letters.
QString FirstStartProblem(const FirstStartAnswer &answer);

// The company's name and place, its accounting currency and the words of its
// amounts: in euro the words "Euro i cent" sets, otherwise the table's. The
// window title follows the pattern of the default one.
void ApplyCompanyOfToday(Settings &settings, const FirstStartAnswer &answer);

// Makes the demo company's database at `path` (when it is not there yet) and
// puts the demo's settings and that database into `settings`; false when the
// demo could not be made (the maker has told the clerk why).
using DemoCompanyMaker = std::function<bool(Settings &settings, const QString &path)>;

enum class FirstStartResult { NotFirstStart, Postponed, OwnCompany, DemoCompany };

// The first-start question when no settings are stored, through the
// prompter. An answer is written to the settings file at once; a postponed
// question leaves everything as it is and comes again at the next start. The
// demo company lives in "kalvor_demo.fdb" beside the default database, so
// that a database already there is never replaced.
FirstStartResult AskFirstStart(Settings &settings, const QString &defaultDatabase, Prompter &prompter,
                               const DemoCompanyMaker &makeDemo);

} // namespace kalvor
