/*
 * Shows the per-country stay figures of the order's journey and warns when the durations disagree.
 * refresh reads a MultiCountryView from editing().stays() on orderReplaced and on
 * changed(MultiCountry), then fills the currency totals, the duration labels and the warning
 * state. The warning frame starts hidden; while it is on, m_blink toggles the warning picture.
 * defineBorderCrossings runs the TDKalk dialog on the order's stay text and hands an accepted
 * result back to stays(), and correctDuration asks stays() to correct the return. Neither calls
 * refresh itself; the page redraws only through OrderEditing's signals.
 */
#include "orders/ui/AllowanceDetailsTab.h"

#include "core/TDataModule1.h"
#include "orders/model/OrderStayText.h"
#include "orders/settlement/MultiCountryView.h"
#include "orders/ui/TabControls.h"
#include "reference/ui/TDKalk.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kalvor {

AllowanceDetailsTab::AllowanceDetailsTab(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
    , m_define(MakeButton(QStringLiteral("Definiranje prelazaka državnih granica"), QStringLiteral("defineCrossings"),
                          this))
    , m_totals(new QListWidget(this))
    , m_staysDuration(new QLabel(this))
    , m_allowanceCount(new QLabel(this))
    , m_journeyDuration(new QLabel(this))
    , m_sectionDays(new QLabel(this))
    , m_warning(new QFrame(this))
    , m_warningPicture(new QLabel(m_warning))
    , m_warningText(new QLabel(WrongDurationText(), m_warning))
    , m_correct(MakeButton(QStringLiteral("Ispravi od-do"), QStringLiteral("correctDuration"), m_warning))
    , m_blink(new QTimer(this))
{
    m_totals->setObjectName(QStringLiteral("stayTotals"));
    m_staysDuration->setObjectName(QStringLiteral("staysDuration"));
    m_allowanceCount->setObjectName(QStringLiteral("staysAllowanceCount"));
    m_journeyDuration->setObjectName(QStringLiteral("journeyDuration"));
    m_sectionDays->setObjectName(QStringLiteral("sectionDays"));
    m_warning->setObjectName(QStringLiteral("durationWarning"));
    m_warning->setFrameShape(QFrame::Box);
    // The selector names the frame's object name, so the red border stays on the frame and is not
    // inherited by the labels and button inside it, which are QFrame subclasses too.
    m_warning->setStyleSheet(QStringLiteral("QFrame#durationWarning { border: 2px solid red; }"));
    m_warningPicture->setObjectName(QStringLiteral("durationWarningPicture"));
    m_warningPicture->setPixmap(style()->standardPixmap(QStyle::SP_MessageBoxWarning));
    // The fixed size keeps the layout from shifting while the picture is hidden and shown.
    m_warningPicture->setFixedSize(40, 40);
    m_warningText->setObjectName(QStringLiteral("durationWarningText"));
    m_warningText->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_blink->setObjectName(QStringLiteral("durationBlink"));
    m_blink->setInterval(kBlinkMilliseconds);

    auto *warningLayout = new QHBoxLayout(m_warning);
    warningLayout->addWidget(m_warningPicture);
    warningLayout->addWidget(m_warningText, 1);
    warningLayout->addWidget(m_correct);

    auto *figures = new QFormLayout;
    figures->addRow(QStringLiteral("Ukupno trajanje putovanja (prema državama):"), m_staysDuration);
    figures->addRow(QStringLiteral("Broj dnevnica:"), m_allowanceCount);
    figures->addRow(QStringLiteral("Od-do (Osnovni podaci II):"), m_journeyDuration);
    figures->addRow(QStringLiteral("Prema dionicama:"), m_sectionDays);

    auto *totalsBox = new QGroupBox(QStringLiteral("Ukupno dnevnice prema valutama"), this);
    auto *totalsLayout = new QVBoxLayout(totalsBox);
    totalsLayout->addWidget(m_totals);

    auto *top = new QHBoxLayout;
    top->addWidget(m_define);
    top->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(totalsBox, 1);
    middle->addLayout(figures, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(m_warning);
    layout->addStretch(1);
    // The warning stays hidden until refresh finds a wrong duration.
    m_warning->hide();

    connect(m_define, &QPushButton::clicked, this, &AllowanceDetailsTab::defineBorderCrossings);
    connect(m_correct, &QPushButton::clicked, this, &AllowanceDetailsTab::correctDuration);
    connect(m_blink, &QTimer::timeout, this,
            [this] { m_warningPicture->setVisible(!m_warningPicture->isVisible()); });
    connect(&editing, &OrderEditing::orderReplaced, this, &AllowanceDetailsTab::refresh);
    connect(&editing, &OrderEditing::changed, this, [this](OrderEditing::Part part) {
        if (part == OrderEditing::Part::MultiCountry)
            refresh();
    });
}

bool AllowanceDetailsTab::isBlinking() const
{
    return m_blink->isActive();
}

void AllowanceDetailsTab::refresh()
{
    const MultiCountryView v = editing().stays().view();
    FillSummary(m_totals, v.totals);
    m_staysDuration->setText(v.staysDuration);
    m_allowanceCount->setText(v.allowanceCount);
    m_journeyDuration->setText(v.journeyDuration);
    m_sectionDays->setText(v.sectionDays);
    // The warning follows wrongDuration() of the freshly read view, so it turns off as soon as the
    // durations agree again.
    setWarning(v.wrongDuration());
}

void AllowanceDetailsTab::setWarning(bool on)
{
    // The picture is reset together with the frame, so it is visible when the warning comes on and
    // hidden when it goes off.
    m_warning->setVisible(on);
    m_warningPicture->setVisible(on);
    // The timer is started only when it is not already running. QTimer::start restarts a running
    // timer, so repeated refreshes with the warning on would otherwise break the blink rhythm.
    if (on && !m_blink->isActive())
        m_blink->start();
    else if (!on)
        m_blink->stop();
}

void AllowanceDetailsTab::defineBorderCrossings()
{
    // The calculator gets the order's accounting date, the journey allowances derived from the
    // allowance rules, and the current stay text.
    TDKalk calculator(editing().data(), editing().settings(), this);
    calculator.setAccountingDate(editing().order().accountingDate);
    calculator.setJourneyAllowances(orderJourneyAllowances(editing().allowanceRules()));
    calculator.setStayText(editing().order().multiCountryText);
    // Only an accepted dialog changes the order; cancelling leaves the stays as they were.
    if (calculator.exec() == QDialog::Accepted)
        editing().stays().takeText(calculator.stayText());
}

void AllowanceDetailsTab::correctDuration()
{
    // The return is corrected in the model only, and the labels and warning update through the
    // signals.
    editing().stays().correctReturn();
}

} // namespace kalvor
