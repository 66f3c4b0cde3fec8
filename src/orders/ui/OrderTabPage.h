#pragma once

#include "orders/editing/OrderEditing.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace kalvor {

// A tab of the order editor: it shows the order of its editing object and
// writes every edit into it at once (see OrderEditing for the contract).
class OrderTabPage : public QWidget
{
    Q_OBJECT
public:
    OrderTabPage(OrderEditing &editing, QWidget *parent = nullptr);

    OrderEditing &editing() const { return m_editing; }

    // The tab became the current one (its duties have run).
    virtual void shown() {}
    // Puts the focus on a field that a refused save names (for a list, on its
    // row `row` when that is not -1); false when the field is not on this tab.
    virtual bool focusField(OrderField field, int row);

protected:
    using TextField = std::function<QString &()>;
    // A text field of the order: typing writes it at once; a character that
    // Windows-1250 cannot hold is refused naming the field.
    void bindText(QLineEdit *edit, TextField field, const QString &fieldName, OrderEditing::Part part);
    // How a number field shows the value it has read.
    using NumberText = std::function<QString(double)>;
    // A number field of the order: typing writes it at once; on leaving, a
    // text that is not a number, a negative value or one of `maxDigits`
    // integer digits or more is refused naming the field, and the field gets
    // back the value it had; a text taken is shown as the number it was read
    // as (by `shown`, plain digits with a decimal comma unless given), so
    // that "57.150" shows as the 57,15 it is.
    void bindNumber(QLineEdit *edit, TextField field, const QString &fieldName, OrderEditing::Part part,
                    int maxDigits = 10, bool allowNegative = false, NumberText shown = {});

    // Widget updates from the order that do not disturb typing.
    static void showText(QLineEdit *edit, const QString &text);
    static void showDate(QDateEdit *edit, const QDate &date);

    // A date field of the editor's format.
    static QDateEdit *dateEdit(QWidget *parent, const char *objectName);

private:
    OrderEditing &m_editing;
};

// A tab whose content is built separately: its caption and object name are
// in place so that the editor's tab order is complete.
class OrderTabPlaceholder : public OrderTabPage
{
    Q_OBJECT
public:
    OrderTabPlaceholder(OrderEditing &editing, QWidget *parent = nullptr);
};

} // namespace kalvor
