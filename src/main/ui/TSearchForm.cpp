/*
 * A non-modal tool window kept above its parent that takes a search text and emits searchRequested
 * with the trimmed text, either when Enter is pressed in the field or when the button is clicked.
 * Text is upper-cased while it is typed. The window emits shown and closed only for show and hide
 * events that are not spontaneous. Each show puts the keyboard focus into the field.
 */
#include "main/ui/TSearchForm.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace kalvor {

TSearchForm::TSearchForm(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TSearchForm"));
    setWindowTitle(QStringLiteral("Pretraživanje naloga"));
    setModal(false);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Pronađi:"), this));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("searchText"));
    // The field is at least as wide as sixteen 'M' characters in its own font.
    m_text->setMinimumWidth(m_text->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
    layout->addWidget(m_text, 1);
    m_search = new QPushButton(QStringLiteral("Traži"), this);
    m_search->setObjectName(QStringLiteral("searchButton"));
    // A dialog presses an auto-default button when Enter is pressed. Turning this off means Enter
    // in the field searches only through returnPressed.
    m_search->setAutoDefault(false);
    layout->addWidget(m_search);
    // What is typed shows in capitals.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end, so the cursor position is saved first and
            // restored after, keeping the caret where the user was typing.
            const int cursor = m_text->cursorPosition();
            m_text->setText(upper);
            m_text->setCursorPosition(cursor);
        }
    });
    // Enter and the button share this one lambda, so both emit the same trimmed text.
    const auto search = [this] { emit searchRequested(text()); };
    connect(m_text, &QLineEdit::returnPressed, this, search);
    connect(m_search, &QPushButton::clicked, this, search);
    adjustSize();
}

QString TSearchForm::text() const
{
    return m_text->text().trimmed();
}

void TSearchForm::clearText()
{
    m_text->clear();
}

void TSearchForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example restoring a minimised window.
    // Skipping them keeps shown and closed tied to the application's own show and hide calls.
    if (!event->spontaneous())
        emit shown();
    m_text->setFocus();
}

void TSearchForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        emit closed();
}

} // namespace kalvor
