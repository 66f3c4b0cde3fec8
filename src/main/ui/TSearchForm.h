#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kalvor {

// "Pretraživanje naloga": a small window that stays on top of the main
// window, with the field "Pronađi:" (typed in capitals) and "Traži" (Enter in
// the field does the same). The main window lists what it finds.
class TSearchForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSearchForm(QWidget *parent = nullptr);

    QString text() const;
    void clearText();

signals:
    // "Traži" with the trimmed text.
    void searchRequested(const QString &text);
    void shown();
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLineEdit *m_text = nullptr;
    QPushButton *m_search = nullptr;
};

} // namespace kalvor
