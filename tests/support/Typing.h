#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace kalvor::test {

// Types `text` into a line edit over what it held, key by key as a clerk
// does (Croatian letters included), so that the edit's validators and
// signals see every key.
inline void TypeKeys(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    edit->del();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &press);
    }
}

} // namespace kalvor::test
