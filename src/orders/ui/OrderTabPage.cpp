/*
 * Gives every order tab its hold on the editor and the helpers that bind line edits to the order's
 * fields. A field is a callable whose result is assignable. The bound edit writes into it and then
 * reports the change through edited(part). Number fields keep the last checked text in the edit's
 * "accepted" property, which showText also sets, so a refused value falls back to what was last
 * loaded or accepted.
 */
#include "orders/ui/OrderTabPage.h"

#include "core/Amounts.h"
#include "core/db/Win1250.h"
#include "orders/model/FieldTexts.h"
#include "orders/store/TravelOrderStore.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kalvor {

OrderTabPage::OrderTabPage(OrderEditing &editing, QWidget *parent)
    : QWidget(parent)
    , m_editing(editing)
{
}

bool OrderTabPage::focusField(OrderField, int)
{
    return false;
}

void OrderTabPage::bindText(QLineEdit *edit, TextField field, const QString &fieldName, OrderEditing::Part part)
{
    // textEdited fires only for the user's typing, so showText's setText does not write back into
    // the order.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field, fieldName, part](const QString &text) {
        if (!db::canEncodeWin1250(text)) {
            m_editing.checkText(text, fieldName); // shows the refusal
            // The edit falls back to the text the order still holds, so the order never takes the
            // refused text.
            edit->setText(field());
            return;
        }
        field() = text;
        m_editing.edited(part);
    });
}

void OrderTabPage::bindNumber(QLineEdit *edit, TextField field, const QString &fieldName, OrderEditing::Part part,
                              int maxDigits, bool allowNegative, NumberText shown)
{
    if (!shown)
        shown = [](double value) { return GeneralFieldText(value); };
    // The last value the field held that passed the check.
    edit->setProperty("accepted", field());
    // Every keystroke goes into the order unchecked; the check runs only when editing finishes.
    connect(edit, &QLineEdit::textEdited, this, [this, field, part](const QString &text) {
        field() = text;
        m_editing.edited(part);
    });
    connect(edit, &QLineEdit::editingFinished, this,
            [this, edit, field, fieldName, part, maxDigits, allowNegative, shown] {
        if (edit->text() == edit->property("accepted").toString())
            return;
        if (m_editing.checkNumber(edit->text(), fieldName, maxDigits, allowNegative)) {
            // A passing text is rewritten in the shown form, and an empty one stays empty. The
            // field and edited() are touched only when the form differs from what was typed.
            const QString text = edit->text().trimmed().isEmpty() ? QString() : shown(ParseAmount(edit->text()));
            edit->setProperty("accepted", text);
            if (edit->text() != text) {
                edit->setText(text);
                field() = text;
                m_editing.edited(part);
            }
            return;
        }
        // A refused text is replaced in both field and edit by the last accepted one, and the
        // focus stays in the edit for a correction.
        field() = edit->property("accepted").toString();
        edit->setText(field());
        m_editing.edited(part);
        edit->setFocus();
    });
}

void OrderTabPage::showText(QLineEdit *edit, const QString &text)
{
    // The text being typed is in the order already: leave it (and the value
    // a refusal returns to) alone.
    if (edit->text() == text)
        return;
    edit->setText(text);
    // A long text shows from its start, not its end.
    edit->setCursorPosition(0);
    edit->setProperty("accepted", text);
}

void OrderTabPage::showDate(QDateEdit *edit, const QDate &date)
{
    if (edit->date() != date) {
        // The blocker keeps a loaded date from firing the edit's signals. An invalid date is shown
        // as today's date.
        const QSignalBlocker block(edit);
        edit->setDate(date.isValid() ? date : QDate::currentDate());
    }
}

QDateEdit *OrderTabPage::dateEdit(QWidget *parent, const char *objectName)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    edit->setCalendarPopup(true);
    return edit;
}

OrderTabPlaceholder::OrderTabPlaceholder(OrderEditing &editing, QWidget *parent)
    : OrderTabPage(editing, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
}

} // namespace kalvor
