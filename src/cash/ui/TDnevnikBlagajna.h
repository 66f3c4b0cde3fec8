#pragma once

#include "cash/CashJournal.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

namespace kalvor {

class PreviewWidget;
class PrintDocument;
class Settings;
class TDataModule1;

// "Blagajnički dnevnik": the cash journal of a currency over a day or a
// period, built into the preview (with its page thumbnails) whenever a
// choice changes, and printed on request ("Ispiši") straight to the printer
// chosen in the printer setup dialog. The window keeps its choices between
// showings; every show resets the dates to yesterday and today, unless the
// window was opened on a period of its own.
class TDnevnikBlagajna : public QDialog
{
    Q_OBJECT

public:
    TDnevnikBlagajna(TDataModule1 &data, const Settings &settings, QWidget *parent = nullptr);
    // The journal of one currency over a period (another screen opens it on
    // what it shows): every show starts on that currency and period.
    TDnevnikBlagajna(TDataModule1 &data, const Settings &settings, const QString &currency, const QDate &from,
                     const QDate &to, QWidget *parent = nullptr);
    ~TDnevnikBlagajna() override;

    CashJournal &journal() { return m_journal; }
    PrintDocument &document() const { return *m_document; }
    PreviewWidget *preview() const { return m_preview; }

    // Reads the desk again and draws the journal ("Osvježi"), with the
    // progress of long work: the journal of many years shows a bar with
    // "Prekini". A database error is shown as every screen shows one
    // (ShowDatabaseError) and leaves the preview as it was; a stop leaves
    // the window as it was before; false then.
    bool refresh();
    // Draws the journal again from the entries already read ("Boja",
    // "Valuta"); reads them first when nothing was read yet.
    void redraw();
    // "Automatski" switched on: the journal numbers of the day, then a refresh.
    void computeNumbers();
    // "Ispiši": the printer setup dialog, then the journal drawn straight to
    // the printer as one job. Nothing while the preview is busy or when the
    // dialog is cancelled. Returns whether a job was printed.
    bool print();

    // The printer setup dialog of "Ispiši"; the prompter's unless replaced.
    using PrinterSetup = std::function<bool(QPrinter &)>;
    void setPrinterSetup(PrinterSetup setup) { m_setup = std::move(setup); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void build();
    void fillCurrencies();
    void applyDayState();
    void takeChoices();
    // The choices shown in the window.
    void showChoices(const CashJournalChoices &choices);
    // Takes the choices, reads the desk when `read`, and draws the journal;
    // a read that fails or a drawing that the user stops puts back the
    // journal `before` it, with its choices, and leaves the preview as it
    // was. False then.
    bool rebuild(const CashJournal::State &before, bool read);
    // Draws the journal aside with its progress, a step per page, and shows
    // it once whole; false when the user stopped it (nothing changed).
    bool draw();

    TDataModule1 &m_data;
    const Settings &m_settings;
    CashJournal m_journal;
    std::unique_ptr<PrintDocument> m_document;
    PrinterSetup m_setup;
    // The currency and period the window was opened on, if any.
    QString m_fixedCurrency;
    QDate m_fixedFrom, m_fixedTo;
    bool m_positionRestored = false;

    QCheckBox *m_day = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_currency = nullptr;
    QPushButton *m_refresh = nullptr;
    QLabel *m_carriedIn = nullptr;
    QLabel *m_earlier = nullptr;
    PreviewWidget *m_preview = nullptr;
    QPushButton *m_print = nullptr;
    QCheckBox *m_numbers = nullptr;
    QCheckBox *m_showCurrency = nullptr;
    QCheckBox *m_colour = nullptr;
    QCheckBox *m_automatic = nullptr;
    QLineEdit *m_current = nullptr;
    QLineEdit *m_previous = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace kalvor
