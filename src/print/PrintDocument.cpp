#include "print/PrintDocument.h"

#include "print/PageOutput.h"

namespace kalvor {

PrintDocument::PrintDocument(QObject *parent)
    : QObject(parent)
{
}

PrintDocument::~PrintDocument() = default;

void PrintDocument::open(Orientation orientation, const QString &title)
{
    m_busy = true;
    m_orientation = orientation;
    if (!title.isNull())
        m_title = title;
    m_lastError.clear();
    current().clear();
    current().append(RecordedPage());
    m_canvas.reset();
    m_canvas.setPage(&current().last());
}

bool PrintDocument::beginDoc(Orientation orientation, const QString &title)
{
    if (m_busy)
        return false;
    m_printer = nullptr;
    open(orientation, title);
    return true;
}

bool PrintDocument::beginDirect(QPrinter *printer, Orientation orientation, const QString &title)
{
    if (m_busy || !printer)
        return false;
    m_printer = printer;
    open(orientation, title);
    return true;
}

void PrintDocument::newPage()
{
    if (!m_busy)
        return;
    // A finished page gives back what its list of drawing calls reserved
    // for growth: a long printout keeps thousands of pages.
    current().last().items.squeeze();
    current().append(RecordedPage());
    // The canvas keeps its font and pens across pages, as a printer canvas does.
    m_canvas.setPage(&current().last());
}

bool PrintDocument::endDoc()
{
    if (!m_busy)
        return false;
    m_busy = false;
    current().last().items.squeeze();
    m_canvas.setPage(nullptr);
    if (!m_printer) {
        emit pagesChanged();
        return true;
    }
    QPrinter *printer = m_printer;
    m_printer = nullptr;
    const QVector<RecordedPage> job = std::exchange(m_direct, {});
    return printPages(job, m_orientation, m_title, *printer, 0, int(job.size()) - 1, &m_lastError);
}

void PrintDocument::clear()
{
    if (m_busy)
        return;
    m_pages.clear();
    emit pagesChanged();
}

} // namespace kalvor
