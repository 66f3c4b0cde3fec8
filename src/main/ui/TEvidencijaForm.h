#pragma once

#include "main/OrderRegisterBook.h"
#include "print/ui/TMojPrinter.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace kalvor {

class RowTableModel;
class Settings;
class TDataModule1;
class TPreviewForm;

// "Evidencija izdatih putnih naloga": the orders of a period within one
// year, all or those of one plate or driver, with their register numbers and
// the odometer continuity of each vehicle ("Pregled evidencije"), and their
// printout through the list printout ("Ispis i prilagodba"). Shown modally
// from the main window; it writes nothing. The window keeps its choices
// between showings; a change of dates or condition counts from "Osvježi".
class TEvidencijaForm : public QDialog
{
    Q_OBJECT

public:
    TEvidencijaForm(TDataModule1 &data, const Settings &settings, QWidget *parent = nullptr);
    ~TEvidencijaForm() override;

    // The period, condition and match that "Osvježi" reads.
    RegisterQuery query() const;
    const RegisterListing &listing() const { return m_listing; }
    // The listed order at the list's current row; nullptr when none.
    const RegisterRow *currentRow() const;

    // Loads the list (a period across two years shows the message and
    // leaves the list as it was). False when it did not load.
    bool loadList();
    // Builds the printout of the listed orders into the second tab's preview.
    void buildPrintout();
    // "Osvježi" of the first tab: the list, then the printout, and the focus
    // back on the list. The printout of a year takes several times longer
    // than its list, so it is laid out when its tab is shown (at once when
    // that tab is the current one).
    void refresh();

    TPreviewForm *printPreview() const { return m_preview; }

signals:
    // An order opened from the register was saved in the editor.
    void orderSaved();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyCondition();
    void showCurrentRow();
    void openCurrentOrder();

    TDataModule1 &m_data;
    const Settings &m_settings;
    OrderRegisterBook m_book;
    RegisterQuery m_loaded; // the query of the last load
    bool m_printoutDue = false; // "Osvježi" loaded a list whose printout is not built yet
    RegisterListing m_listing;
    TMojPrinter m_printer;

    QTabWidget *m_tabs = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_condition = nullptr;
    QComboBox *m_match = nullptr;
    QPushButton *m_refresh = nullptr;
    QTableView *m_list = nullptr;
    RowTableModel *m_model = nullptr;
    QLabel *m_count = nullptr;
    QFrame *m_panel = nullptr;
    QLabel *m_last = nullptr;
    QLabel *m_start = nullptr;
    QLabel *m_difference = nullptr;
    TPreviewForm *m_preview = nullptr;
    QPushButton *m_printRefresh = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace kalvor
