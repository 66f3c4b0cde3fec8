/*
 * Edits one opening balance of the desk in a dialog. prepareFields fills the currency list and
 * either puts defaults for a new row or loads the stored row of mode(), then calls refreshFigures,
 * which shows the three comparison figures of the entered year and currency through
 * OpeningBalances. Leaving the year field or choosing a currency recomputes those figures. confirm
 * adds or changes the row, records its id with setSavedId and accepts. Each database failure is
 * caught and shown through the prompter as an error message.
 */
#include "cash/ui/TDefBlStanje.h"

#include "core/Amounts.h"
#include "core/CurrencyList.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/CurrencyComboBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// Puts the text and paints it through the WindowText role, the palette role a QLabel draws its
// text with.
void setFigure(QLabel *label, const QString &text, const QColor &colour)
{
    label->setText(text);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

// m_balances works on the module's read connection and transaction; the warning is built with its
// text once and is only shown or hidden later by refreshFigures.
TDefBlStanje::TDefBlStanje(TDataModule1 &data, QWidget *parent)
    : RecordDialog(parent)
    , m_data(data)
    , m_balances(data.Read, data.IBTransaction1)
    , m_year(new QLineEdit(this))
    , m_amount(new QLineEdit(this))
    , m_currency(new CurrencyComboBox(this))
    , m_stored(new QLabel(this))
    , m_fromLast(new QLabel(this))
    , m_allEarlier(new QLabel(this))
    , m_warning(new QLabel(OpeningBalances::alreadyDefinedWarning(), this))
    , m_confirm(new QPushButton(QStringLiteral("Dodaj"), this))
{
    setObjectName(QStringLiteral("TDefBlStanje"));
    setWindowTitle(QStringLiteral("Stanje blagajne - definiranje"));
    setModal(true);
    m_year->setObjectName(QStringLiteral("year"));
    m_amount->setObjectName(QStringLiteral("amount"));
    m_amount->setAlignment(Qt::AlignRight);
    m_currency->setObjectName(QStringLiteral("currency"));
    m_stored->setObjectName(QStringLiteral("stored"));
    m_fromLast->setObjectName(QStringLiteral("fromLastOpening"));
    m_allEarlier->setObjectName(QStringLiteral("allEarlierYears"));
    // The three figures are read-only labels right-aligned like numbers, with a minimum width so
    // the column does not jump as their texts change length.
    for (QLabel *l : {m_stored, m_fromLast, m_allEarlier}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(100);
    }
    m_warning->setObjectName(QStringLiteral("warning"));
    // The yellow Window colour is painted only because autoFillBackground is on; without it the
    // label stays transparent.
    m_warning->setAutoFillBackground(true);
    QPalette yellow = m_warning->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    m_warning->setPalette(yellow);
    m_warning->hide();
    m_confirm->setObjectName(QStringLiteral("confirm"));
    // Confirm is the default button, so Enter in a field runs confirm; Cancel is not auto-default,
    // so focusing it does not take that role away.
    m_confirm->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Otkaži"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Godina:"), this), 0, 0);
    grid->addWidget(m_year, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Iznos:"), this), 1, 0);
    grid->addWidget(m_amount, 1, 1);
    grid->addWidget(m_currency, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Stanje (def)"), this), 2, 0);
    grid->addWidget(m_stored, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Stanje zadnje, uplate/isplate"), this), 3, 0);
    grid->addWidget(m_fromLast, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sve uplate/isplate (zanemari stanja)"), this), 4, 0);
    grid->addWidget(m_allEarlier, 4, 1);
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_warning);
    bar->addStretch();
    bar->addWidget(cancel);
    bar->addWidget(m_confirm);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bar);
    setTabOrder(m_year, m_amount);
    setTabOrder(m_amount, m_currency);
    setTabOrder(m_currency, m_confirm);
    setTabOrder(m_confirm, cancel);

    // The figures follow the year only when its editing finishes, not on every key; the amount is
    // only reformatted and never changes the figures.
    connect(m_year, &QLineEdit::editingFinished, this, &TDefBlStanje::refreshFigures);
    connect(m_amount, &QLineEdit::editingFinished, this, [this] { m_amount->setText(FormatAmount(m_amount->text())); });
    connect(m_currency, &QComboBox::activated, this, &TDefBlStanje::refreshFigures);
    connect(m_confirm, &QPushButton::clicked, this, &TDefBlStanje::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns false when the dialog cannot be prepared: the row of mode() cannot be read, or a read
// throws.
bool TDefBlStanje::prepareFields()
{
    try {
        m_currency->fill(m_data.Read);
        // The same dialog object serves both adding and changing, so the year is enabled again
        // here after an earlier change disabled it.
        m_year->setEnabled(true);
        m_confirm->setText(confirmCaption());
        if (isNew()) {
            m_year->setText(QStringLiteral("2008"));
            m_amount->setText(QStringLiteral("0,00"));
            m_currency->setCurrentCode(Settings::current().text(QStringLiteral("DefValuta")));
        } else {
            const auto row = m_balances.row(mode());
            if (!row) {
                Prompter::current().message(QStringLiteral("Pogreška prilikom pristupa podacima!"),
                                            Prompter::Kind::Error);
                return false;
            }
            // For a changed row only amount and currency can be edited; the year stays as stored.
            m_year->setEnabled(false);
            m_year->setText(QString::number(row->year));
            m_amount->setText(FormatAmount(row->amount));
            m_currency->setCurrentCode(row->currency);
        }
        refreshFigures();
    } catch (const db::DbError &e) {
        Prompter::current().message(e.userMessage(), Prompter::Kind::Error);
        return false;
    }
    m_year->setFocus();
    return true;
}

void TDefBlStanje::refreshFigures()
{
    // yearOf turns the typed text into a whole number and the field is rewritten with it, so the
    // figures are those of the year actually shown.
    const int year = OpeningBalances::yearOf(m_year->text());
    m_year->setText(QString::number(year));
    try {
        const OpeningFigures f = m_balances.figures(year, m_currency->currentCode());
        // With a stored balance it is blue and the computed figures black; without one the stored
        // figure is a red "-" and the computed figures turn blue.
        const QColor computed = f.stored ? QColor(Qt::black) : QColor(Qt::blue);
        setFigure(m_stored, f.stored ? FormatAmount(*f.stored) : QStringLiteral("-"), f.stored ? Qt::blue : Qt::red);
        setFigure(m_fromLast, FormatAmount(f.fromLastOpening), computed);
        setFigure(m_allEarlier, FormatAmount(f.allEarlierYears), computed);
        m_warning->setVisible(f.stored.has_value());
    } catch (const db::DbError &e) {
        Prompter::current().message(e.userMessage(), Prompter::Kind::Error);
    }
}

void TDefBlStanje::confirm()
{
    const int year = OpeningBalances::yearOf(m_year->text());
    const QString currency = m_currency->currentCode();
    const double amount = ParseAmount(m_amount->text());
    try {
        // For a new row an existing balance of the same year and currency is replaced only after
        // the question; declining still accepts the dialog but stores nothing and leaves the saved
        // id as it was.
        if (isNew()) {
            const bool exists = m_balances.exists(year, currency);
            if (exists && !Prompter::current().question(OpeningBalances::replaceQuestion())) {
                accept(); // confirmed, nothing stored
                return;
            }
            setSavedId(m_balances.add(year, currency, amount, exists));
        } else {
            // A change writes over the row of mode() and keeps that id as the saved one.
            m_balances.change(mode(), year, currency, amount);
            setSavedId(mode());
        }
        accept();
    } catch (const db::DbError &e) {
        Prompter::current().message(e.userMessage(), Prompter::Kind::Error);
    }
}

} // namespace kalvor
