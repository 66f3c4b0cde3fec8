/*
 * Implements the prompter with Qt dialogs: each one is modal over the active window and titled
 * with the application's display name, or "Kalvor" when that is empty. Every method blocks until
 * its dialog closes and turns a cancel into false, an empty string, a fallback index or
 * std::nullopt, leaving in/out arguments as they were.
 */
#include "core/ui/QtPrompter.h"

#include "core/ui/FirstStartDialog.h"
#include "core/ui/TLoginDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace kalvor {

namespace {
// activeWindow can be null, for example when no window has focus; the dialogs then open without a
// parent.
QWidget *parentWindow()
{
    return QApplication::activeWindow();
}

QString title()
{
    return QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Kalvor")
                                                            : QApplication::applicationDisplayName();
}
} // namespace

// With no default branch, a Kind outside these three shows nothing.
void QtPrompter::message(const QString &text, Kind kind)
{
    switch (kind) {
    case Kind::Information:
        QMessageBox::information(parentWindow(), title(), text);
        break;
    case Kind::Warning:
        QMessageBox::warning(parentWindow(), title(), text);
        break;
    case Kind::Error:
        QMessageBox::critical(parentWindow(), title(), text);
        break;
    }
}

// No is the default button, so any answer other than an explicit Yes gives false.
bool QtPrompter::question(const QString &text)
{
    return QMessageBox::question(parentWindow(), title(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}

// Buttons follow the order of answers; the first is the default and the last the escape button.
// Example: {"A","B","C"} with Esc → the last button → 2; if no listed button was clicked, the last
// index is returned as well.
int QtPrompter::choose(const QString &text, const QStringList &answers)
{
    if (answers.isEmpty())
        return -1;
    QMessageBox box(QMessageBox::Question, title(), text, QMessageBox::NoButton, parentWindow());
    QList<QAbstractButton *> buttons;
    for (const QString &answer : answers)
        buttons << box.addButton(answer, QMessageBox::ActionRole);
    // addButton with a text returns a QPushButton, so this cast yields the button rather than
    // null.
    box.setDefaultButton(qobject_cast<QPushButton *>(buttons.first()));
    box.setEscapeButton(buttons.last());
    box.exec();
    const int index = int(buttons.indexOf(box.clickedButton()));
    return index >= 0 ? index : int(answers.size()) - 1;
}

QString QtPrompter::openFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parentWindow(), caption, folder, filter);
}

// selectedFilter only sets the filter shown first; the filter the user ends on stays in the local
// copy and is not returned.
QString QtPrompter::openFileName(const QString &caption, const QString &folder, const QString &filter,
                                 const QString &selectedFilter)
{
    QString chosen = selectedFilter;
    return QFileDialog::getOpenFileName(parentWindow(), caption, folder, filter, &chosen);
}

QString QtPrompter::saveFileName(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), caption, folder, filter);
}

std::optional<QColor> QtPrompter::color(const QColor &initial)
{
    // Cancelling the colour dialog gives an invalid colour, which becomes std::nullopt.
    const QColor c = QColorDialog::getColor(initial, parentWindow());
    if (!c.isValid())
        return std::nullopt;
    return c;
}

// user is read in to prefill the dialog and written back only on accept; on cancel both user and
// password stay untouched.
bool QtPrompter::login(const QString &databaseName, QString &user, QString &password)
{
    TLoginDialog dialog(parentWindow());
    dialog.setDatabaseName(databaseName);
    dialog.setUserName(user);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    user = dialog.userName();
    password = dialog.password();
    return true;
}

bool QtPrompter::printerSetup(QPrinter &printer)
{
    // Settings chosen in the dialog are written into the caller's printer; the result only tells
    // whether the dialog was accepted.
    QPrintDialog dialog(&printer, parentWindow());
    return dialog.exec() == QDialog::Accepted;
}

std::optional<FirstStartAnswer> QtPrompter::firstStart(const FirstStartAnswer &proposal)
{
    FirstStartDialog dialog(proposal, parentWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

} // namespace kalvor
