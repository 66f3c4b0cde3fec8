/*
 * Asks at the first start for the company's name, place and accounting currency, starting from the
 * values of the given proposal. answer() reads the fields whenever it is called and tags them with
 * the last choice. "U redu" goes through the overridden accept, which checks the answer with
 * FirstStartProblem and keeps the dialog open after a warning; "Demo tvrtka" accepts without the
 * check, and "Kasnije" rejects.
 */
#include "core/ui/FirstStartDialog.h"

#include "core/Prompter.h"
#include "core/Settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

namespace {
// A field may hold no more than its setting's own maxLength, so a typed value always fits the
// setting; an unknown setting or one without a limit gives 200.
int settingLength(const char *name)
{
    const Settings::Key *key = Settings::find(QString::fromLatin1(name));
    return key && key->maxLength > 0 ? key->maxLength : 200;
}
} // namespace

FirstStartDialog::FirstStartDialog(const FirstStartAnswer &proposal, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Prvo pokretanje"));
    auto *intro = new QLabel(QStringLiteral("Dobro došli u Kalvor. Upišite podatke o svojoj tvrtki i valutu u kojoj "
                                            "vodi obračun, ili program isprobajte na demo tvrtki."),
                             this);
    intro->setWordWrap(true);
    m_company = new QLineEdit(proposal.company, this);
    m_company->setObjectName(QStringLiteral("nazivTvrtke"));
    m_company->setMaxLength(settingLength("Tvrtka"));
    m_place = new QLineEdit(proposal.place, this);
    m_place->setObjectName(QStringLiteral("mjesto"));
    m_place->setMaxLength(settingLength("TSjediste"));
    m_currency = new QComboBox(this);
    m_currency->setObjectName(QStringLiteral("valutaObracuna"));
    // Editable, so a currency other than the two offered can be typed.
    m_currency->setEditable(true);
    m_currency->addItems({QStringLiteral("EUR"), QStringLiteral("HRK")});
    // On an editable box this sets the edit text even when the proposed currency is not in the
    // list.
    m_currency->setCurrentText(proposal.currency);
    m_currency->lineEdit()->setMaxLength(settingLength("DefValuta"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Naziv tvrtke:"), m_company);
    form->addRow(QStringLiteral("Mjesto:"), m_place);
    form->addRow(QStringLiteral("Valuta obračuna:"), m_currency);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("U redu"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("uRedu"));
    ok->setDefault(true);
    QPushButton *demo = buttons->addButton(QStringLiteral("Demo tvrtka"), QDialogButtonBox::ActionRole);
    demo->setObjectName(QStringLiteral("demoTvrtka"));
    QPushButton *later = buttons->addButton(QStringLiteral("Kasnije"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("kasnije"));
    // The connection goes to the overridden accept, so "U redu" is checked while the demo button
    // bypasses it.
    connect(buttons, &QDialogButtonBox::accepted, this, &FirstStartDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(demo, &QPushButton::clicked, this, [this] {
        // The choice is set before the base accept, without the check, so answer() reports the
        // demo company.
        m_choice = FirstStartAnswer::Choice::DemoCompany;
        QDialog::accept();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

FirstStartAnswer FirstStartDialog::answer() const
{
    FirstStartAnswer a;
    a.choice = m_choice;
    a.company = m_company->text();
    a.place = m_place->text();
    a.currency = m_currency->currentText();
    return a;
}

void FirstStartDialog::accept()
{
    // The choice is set before answer() is built, so the checked answer is always the own-company
    // one.
    m_choice = FirstStartAnswer::Choice::OwnCompany;
    const QString problem = FirstStartProblem(answer());
    if (!problem.isEmpty()) {
        Prompter::current().message(problem, Prompter::Kind::Warning);
        // Returning without accepting keeps the dialog open with everything as typed, so the clerk
        // can correct it.
        return;
    }
    QDialog::accept();
}

} // namespace kalvor
