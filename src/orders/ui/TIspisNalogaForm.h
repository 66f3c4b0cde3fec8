#pragma once

#include <QDialog>

class QComboBox;
class QPrinter;
class QRadioButton;

namespace kalvor {

class OrderEditing;
class PrintDocument;
struct DocumentSwitches;

// "Ispis naloga na pisač": the printer, what to print with its page counts,
// the employee of "Nalog djelatnika - 2 stranice", "Otkaži" and "Ispiši".
// "Ispiši" shows the printer setup dialog and prints the choice straight to
// the printer on the sheet less the margins.
class TIspisNalogaForm : public QDialog
{
    Q_OBJECT
public:
    TIspisNalogaForm(const OrderEditing &editing, PrintDocument &document, QPrinter &printer,
                     const DocumentSwitches &switches, QWidget *parent = nullptr);

    QComboBox *printers() const { return m_printers; }
    QRadioButton *option(int index) const { return m_options[index]; }
    QComboBox *employees() const { return m_employees; }
    int chosenOption() const;
    // "Ispiši"; returns whether the job was printed (the dialog then closes).
    bool printChoice();

private:
    const OrderEditing &m_editing;
    PrintDocument &m_document;
    QPrinter &m_printer;
    const DocumentSwitches &m_switches;
    QComboBox *m_printers = nullptr;
    QRadioButton *m_options[4] = {};
    QComboBox *m_employees = nullptr;
};

} // namespace kalvor
