#pragma once

#include "print/PageCanvas.h"
#include "print/PageModel.h"

#include <QObject>
#include <QVector>

#include <functional>

class QPrinter;

namespace kalvor {

// The page preview component's recording: a document is opened, pages are
// added (the first page exists right after opening), drawing goes to the
// current page through canvas(), and the document is closed.
//
// In preview mode the closed pages stay here to be shown, printed or saved
// as PDF until the next document or clear(). In direct mode the pages go to
// the given printer as one print job when the document closes, and the
// pages of the preview stay as they were.
//
// While a document is open the component is busy: a further beginDoc() is
// ignored and returns false, as is clear().
class PrintDocument : public QObject
{
    Q_OBJECT

public:
    explicit PrintDocument(QObject *parent = nullptr);
    ~PrintDocument() override;

    // Opens a preview document; the recorded pages are dropped. False (and
    // nothing changes) while busy.
    bool beginDoc(Orientation orientation, const QString &title = {});
    // Opens a direct-mode document for `printer` (not owned, alive until
    // endDoc()); false while busy.
    bool beginDirect(QPrinter *printer, Orientation orientation, const QString &title = {});
    // Opens a document whose pages are handed to `finished` one at a time,
    // each as soon as the next one begins (the last at endDoc()), and then
    // dropped (the sink may take it over): a printout of thousands of
    // pages written as it is drawn never holds them all. The preview's
    // pages stay as they were. False while busy.
    using PageSink = std::function<void(RecordedPage &&page)>;
    bool beginStream(Orientation orientation, const QString &title, PageSink finished);
    void newPage();
    // Closes the document. In direct mode this prints the job; false when
    // the printer refused it (lastError() says why).
    bool endDoc();
    bool isBusy() const { return m_busy; }
    bool isDirect() const { return m_printer != nullptr; }
    bool isStream() const { return bool(m_sink); }

    // Drops every recorded page (ignored while busy).
    void clear();
    // The preview's pages become those of `other`'s preview (a document
    // drawn aside and shown only once whole), with its orientation and
    // title; `other` is left without pages. False, and nothing changes,
    // while either is busy.
    bool takePages(PrintDocument &other);

    PageCanvas &canvas() { return m_canvas; }
    // The millimetre pair of this document's units.
    MmPair mm() const { return millimetrePair(); }

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    Orientation orientation() const { return m_orientation; }
    // The page bounds in drawing units for A4 in the document's orientation.
    QSize pageBounds() const { return paperSize(m_orientation); }

    // The pages of the preview (while open in preview mode: those recorded so far).
    int pageCount() const { return int(m_pages.size()); }
    const RecordedPage &page(int index) const { return m_pages.at(index); }
    const QVector<RecordedPage> &pages() const { return m_pages; }
    // Pages of the document being drawn (preview, direct or handed on).
    int currentPageCount() const { return m_streamed + int(current().size()); }

    QString lastError() const { return m_lastError; }

signals:
    // The preview's pages changed (a document closed, or cleared).
    void pagesChanged();

private:
    QVector<RecordedPage> &current() { return m_printer || m_sink ? m_direct : m_pages; }
    const QVector<RecordedPage> &current() const { return m_printer || m_sink ? m_direct : m_pages; }
    void open(Orientation orientation, const QString &title);
    // The page drawn last is finished: kept, or handed on.
    void finishPage();

    QVector<RecordedPage> m_pages;
    QVector<RecordedPage> m_direct;
    PageCanvas m_canvas;
    QString m_title;
    Orientation m_orientation = Orientation::Portrait;
    QPrinter *m_printer = nullptr;
    PageSink m_sink;
    int m_streamed = 0;
    qsizetype m_streamedItems = 0; // of the page handed on last
    bool m_busy = false;
    QString m_lastError;
};

} // namespace kalvor
