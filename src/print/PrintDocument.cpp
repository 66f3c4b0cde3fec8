/*
 * Records pages into one of two lists and decides at close where they go. current() picks m_direct
 * when a printer or a sink is set, and m_pages otherwise, so a direct or streamed document never
 * touches the preview's pages. newPage() and endDoc() both pass through finishPage(), which either
 * hands the page to the sink or trims it in place. endDoc() then prints the direct list as one
 * job, or signals pagesChanged for a preview.
 */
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
    // A null title keeps the one set before; an empty but non-null one replaces it.
    if (!title.isNull())
        m_title = title;
    m_lastError.clear();
    m_streamed = 0;
    current().clear();
    current().append(RecordedPage());
    // The canvas is reset only here; newPage() keeps its state.
    m_canvas.reset();
    m_canvas.setPage(&current().last());
}

bool PrintDocument::beginDoc(Orientation orientation, const QString &title)
{
    if (m_busy)
        return false;
    m_printer = nullptr;
    m_sink = nullptr;
    open(orientation, title);
    return true;
}

bool PrintDocument::beginDirect(QPrinter *printer, Orientation orientation, const QString &title)
{
    if (m_busy || !printer)
        return false;
    m_printer = printer;
    m_sink = nullptr;
    open(orientation, title);
    return true;
}

bool PrintDocument::beginStream(Orientation orientation, const QString &title, PageSink finished)
{
    if (m_busy || !finished)
        return false;
    m_printer = nullptr;
    m_sink = std::move(finished);
    open(orientation, title);
    return true;
}

void PrintDocument::finishPage()
{
    if (m_sink) {
        m_streamedItems = current().last().items.size();
        m_sink(std::move(current().last()));
        // The list holds only the page being drawn; m_streamed counts the pages handed on, for
        // currentPageCount().
        current().clear();
        ++m_streamed;
        return;
    }
    // A finished page gives back what its list of drawing calls reserved
    // for growth: a long printout keeps thousands of pages.
    current().last().items.squeeze();
}

void PrintDocument::newPage()
{
    if (!m_busy)
        return;
    finishPage();
    current().append(RecordedPage());
    // A page handed on is mostly followed by one of as many drawing calls.
    if (m_sink)
        current().last().items.reserve(m_streamedItems);
    // The canvas keeps its font and pens across pages, as a printer canvas does.
    m_canvas.setPage(&current().last());
}

bool PrintDocument::endDoc()
{
    if (!m_busy)
        return false;
    m_busy = false;
    // The canvas lets go of its page before finishPage() moves that page to the sink.
    m_canvas.setPage(nullptr);
    finishPage();
    if (m_sink) {
        m_sink = nullptr;
        return true;
    }
    if (!m_printer) {
        emit pagesChanged();
        return true;
    }
    QPrinter *printer = m_printer;
    m_printer = nullptr;
    // m_direct is emptied before printing, so the next document starts from nothing; an empty job
    // gives the range 0 to -1, which printPages refuses.
    const QVector<RecordedPage> job = std::exchange(m_direct, {});
    return printPages(job, m_orientation, m_title, *printer, 0, int(job.size()) - 1, &m_lastError);
}

bool PrintDocument::takePages(PrintDocument &other)
{
    if (m_busy || other.m_busy)
        return false;
    m_pages = std::exchange(other.m_pages, {});
    m_orientation = other.m_orientation;
    m_title = other.m_title;
    emit pagesChanged();
    emit other.pagesChanged();
    return true;
}

void PrintDocument::clear()
{
    if (m_busy)
        return;
    m_pages.clear();
    emit pagesChanged();
}

} // namespace kalvor
