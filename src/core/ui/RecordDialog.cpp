/*
 * Base behaviour shared by record dialogs. run() sets the mode and calls prepare(), which resets
 * the outcome and then lets the subclass fill its fields. exec() is reached only when that
 * succeeds. watchChanges() collects the fields the user edits into a set that saveRecord()
 * consults to decide whether to write. Database failures are caught here and shown through the
 * current Prompter. The window position is restored on showing and stored on closing, but only
 * when position keys were given.
 */
#include "core/ui/RecordDialog.h"

#include "core/Prompter.h"
#include "core/db/DbError.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kalvor {

RecordDialog::RecordDialog(QWidget *parent, const WindowPositionKeys &position)
    : QDialog(parent)
    , m_position(position)
{
}

bool RecordDialog::prepare()
{
    // Reset before every run so that a dialog reused for several records never reports an earlier
    // run's outcome. For example, cancelling after an earlier confirmed save gives savedId() -1.
    setResult(QDialog::Rejected);
    m_savedId = -1;
    // Tab goes on from a record's note to its next field, as from every
    // other field, instead of writing a tab into the note.
    for (QPlainTextEdit *note : findChildren<QPlainTextEdit *>())
        note->setTabChangesFocus(true);
    if (prepareFields())
        return true;
    // reject() goes through done(), which stores no position here because the dialog is not yet
    // visible.
    reject();
    return false;
}

int RecordDialog::run(int mode)
{
    setMode(mode);
    if (!prepare())
        return QDialog::Rejected;
    return exec();
}

QString RecordDialog::confirmCaption() const
{
    return isNew() ? QStringLiteral("Dodaj") : QStringLiteral("Promijeni");
}

void RecordDialog::showEvent(QShowEvent *event)
{
    if (!m_position.left.isEmpty())
        RestoreWindowPosition(*this, m_position);
    QDialog::showEvent(event);
}

// The position is taken before QDialog::done hides the window. An empty left key means the dialog
// keeps no position.
void RecordDialog::done(int result)
{
    if (isVisible() && !m_position.left.isEmpty())
        StoreWindowPosition(*this, m_position);
    QDialog::done(result);
}

void RecordDialog::watchChanges(const QList<QWidget *> &fields)
{
    for (QWidget *field : fields) {
        const auto mark = [this, field] { markChanged(field); };
        // Only user-driven signals (textEdited, activated, clicked) are used, so filling fields
        // from code marks nothing. QPlainTextEdit::textChanged also fires on setPlainText, which
        // is why prepareFields() ends with clearChanges().
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            connect(edit, &QLineEdit::textEdited, this, mark);
        else if (auto *note = qobject_cast<QPlainTextEdit *>(field))
            connect(note, &QPlainTextEdit::textChanged, this, mark);
        else if (auto *box = qobject_cast<QComboBox *>(field))
            connect(box, &QComboBox::activated, this, mark);
        else if (auto *button = qobject_cast<QAbstractButton *>(field))
            connect(button, &QAbstractButton::clicked, this, mark);
    }
}

bool RecordDialog::runShowingFailure(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const db::DbError &e) {
        Prompter::current().message(e.message(), Prompter::Kind::Error);
        return false;
    }
}

void RecordDialog::showMissingRecord()
{
    Prompter::current().message(QStringLiteral("Pogreška prilikom pristupa podacima!"), Prompter::Kind::Error);
}

bool RecordDialog::saveRecord(const std::function<int()> &insert, const std::function<int()> &update,
                              const QHash<QString, QString> &captions)
{
    try {
        // An existing record with no watched edits is not written, and savedId() keeps the -1 set
        // in prepare().
        if (isNew())
            setSavedId(insert());
        else if (hasChanges())
            setSavedId(update());
    } catch (const db::DbError &e) {
        // Returning false before the subclass calls accept() keeps the dialog open with what the
        // user typed.
        Prompter::current().message(e.userMessage(captions), Prompter::Kind::Error);
        return false;
    }
    return true;
}

QLineEdit *RecordLineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Zero or a negative length keeps QLineEdit's default maximum.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

} // namespace kalvor
