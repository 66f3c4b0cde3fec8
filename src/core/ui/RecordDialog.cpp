#include "core/ui/RecordDialog.h"

namespace kalvor {

RecordDialog::RecordDialog(QWidget *parent, const WindowPositionKeys &position)
    : QDialog(parent)
    , m_position(position)
{
}

bool RecordDialog::prepare()
{
    setResult(QDialog::Rejected);
    m_savedId = -1;
    if (prepareFields())
        return true;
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

void RecordDialog::done(int result)
{
    if (isVisible() && !m_position.left.isEmpty())
        StoreWindowPosition(*this, m_position);
    QDialog::done(result);
}

} // namespace kalvor
