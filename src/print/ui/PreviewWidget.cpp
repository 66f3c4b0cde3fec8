/*
 * Shows a PrintDocument's preview pages: a strip of thumbnails, the current page at the chosen
 * zoom in a scroll area, and a bar with zoom buttons, a page label and PDF saving. reload() runs
 * on every pagesChanged and rebuilds the strip with blank placeholders. drawVisibleThumbnails()
 * then renders only the rows in view, flagging them in m_thumbnailDrawn, and runs again on
 * scrolling, range changes, and viewport resizes and shows. The selected thumbnail and the page
 * shown stay in step through setCurrentPage().
 */
#include "print/ui/PreviewWidget.h"

#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kalvor {

const QVector<double> &PreviewWidget::zoomSteps()
{
    // Zoom factors relative to the real size; m_zoomStep indexes this list, and setZoomStep()
    // clamps it to the list's ends.
    static const QVector<double> steps{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
    return steps;
}

PreviewWidget::PreviewWidget(PrintDocument &document, QWidget *parent)
    : QWidget(parent)
    , m_doc(document)
{
    m_thumbs = new QListWidget(this);
    m_scroll = new QScrollArea(this);
    m_pageView = new QLabel(m_scroll);
    m_zoomIn = new QPushButton(QStringLiteral("Povećaj"), this);
    m_zoomOut = new QPushButton(QStringLiteral("Smanji"), this);
    m_zoomLabel = new QLabel(this);
    m_pageLabel = new QLabel(this);
    m_savePdf = new QPushButton(QStringLiteral("Spremi kao PDF"), this);

    m_thumbs->setObjectName(QStringLiteral("thumbnails"));
    // One column of pages, each with its number under it.
    m_thumbs->setViewMode(QListView::IconMode);
    m_thumbs->setFlow(QListView::TopToBottom);
    m_thumbs->setWrapping(false);
    m_thumbs->setMovement(QListView::Static);
    m_thumbs->setResizeMode(QListView::Adjust);
    m_thumbs->setSpacing(6);
    m_thumbs->setUniformItemSizes(true);
    m_scroll->setObjectName(QStringLiteral("pageView"));
    m_scroll->setWidget(m_pageView);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pageView->setAlignment(Qt::AlignCenter);
    m_zoomIn->setObjectName(QStringLiteral("zoomIn"));
    m_zoomOut->setObjectName(QStringLiteral("zoomOut"));
    m_zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    m_savePdf->setObjectName(QStringLiteral("savePdf"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_zoomOut);
    bar->addWidget(m_zoomLabel);
    bar->addWidget(m_zoomIn);
    bar->addSpacing(16);
    bar->addWidget(m_pageLabel);
    bar->addStretch();
    bar->addWidget(m_savePdf);
    auto *pages = new QHBoxLayout;
    pages->addWidget(m_thumbs);
    pages->addWidget(m_scroll, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addLayout(pages, 1);

    connect(m_zoomIn, &QPushButton::clicked, this, &PreviewWidget::zoomIn);
    connect(m_zoomOut, &QPushButton::clicked, this, &PreviewWidget::zoomOut);
    connect(m_savePdf, &QPushButton::clicked, this, &PreviewWidget::saveAsPdf);
    connect(m_thumbs, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row equal to m_page comes from setCurrentPage() itself, so it is skipped; row -1, as
        // when the strip is emptied, is ignored.
        if (row >= 0 && row != m_page)
            setCurrentPage(row);
    });
    connect(&m_doc, &PrintDocument::pagesChanged, this, &PreviewWidget::reload);
    // Scrolling, and a strip that grows or is laid out anew, bring further
    // thumbnails into view.
    connect(m_thumbs->verticalScrollBar(), &QScrollBar::valueChanged, this, &PreviewWidget::drawVisibleThumbnails);
    connect(m_thumbs->verticalScrollBar(), &QScrollBar::rangeChanged, this, &PreviewWidget::drawVisibleThumbnails);
    // The filter catches the viewport's resizes and shows, which change which rows are visible
    // without moving the scroll bar.
    m_thumbs->viewport()->installEventFilter(this);
    setZoomStep(m_zoomStep);
    reload();
}

// Example: at 96 logical dpi, one drawing unit (0.01 mm) is 96 / 2540 ≈ 0.0378 pixels, so an A4
// width of 21000 units is about 794 pixels.
double PreviewWidget::screenScale() const
{
    // Drawing units to screen pixels at the real size.
    return logicalDpiX() / 2540.0;
}

double PreviewWidget::zoom() const
{
    return zoomSteps().at(m_zoomStep);
}

void PreviewWidget::zoomIn()
{
    setZoomStep(m_zoomStep + 1);
}

void PreviewWidget::zoomOut()
{
    setZoomStep(m_zoomStep - 1);
}

void PreviewWidget::setZoomStep(int step)
{
    m_zoomStep = qBound(0, step, int(zoomSteps().size()) - 1);
    // Example: step 3 is 1.0, shown as "100 %".
    m_zoomLabel->setText(QStringLiteral("%1 %").arg(qRound(zoom() * 100)));
    m_zoomIn->setEnabled(m_zoomStep + 1 < zoomSteps().size());
    m_zoomOut->setEnabled(m_zoomStep > 0);
    showPage();
}

int PreviewWidget::thumbnailCount() const
{
    return m_thumbs->count();
}

void PreviewWidget::reload()
{
    m_thumbs->clear();
    // One flag per page, all false: every thumbnail starts as the placeholder.
    m_thumbnailDrawn.fill(false, m_doc.pageCount());
    const QSize sheet = m_doc.pageBounds();
    const double scale = screenScale() * kThumbnailZoom;
    // The size pageImage gives. A blank sheet stands for each page until its
    // row comes into view: a preview of thousands of pages draws only the
    // thumbnails that are looked at.
    const QSize iconSize(qMax(1, qRound(sheet.width() * scale)), qMax(1, qRound(sheet.height() * scale)));
    // Example: A4 portrait at 96 dpi is about 794 by 1123 pixels before kThumbnailZoom; each side
    // is at least 1, so the pixmap is never empty.
    QPixmap blank(iconSize);
    blank.fill(Qt::white);
    const QIcon placeholder(blank);
    for (int i = 0; i < m_doc.pageCount(); ++i) {
        auto *item = new QListWidgetItem(placeholder, QString::number(i + 1), m_thumbs);
        item->setTextAlignment(Qt::AlignHCenter);
    }
    // With no pages, the icon size and the strip's width keep the values of the last reload.
    if (m_doc.pageCount() > 0) {
        m_thumbs->setIconSize(iconSize);
        m_thumbs->setFixedWidth(iconSize.width() + 40);
    }
    m_page = -1;
    m_savePdf->setEnabled(m_doc.pageCount() > 0);
    setCurrentPage(0);
    drawVisibleThumbnails();
}

bool PreviewWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_thumbs->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        drawVisibleThumbnails();
    return QWidget::eventFilter(watched, event);
}

void PreviewWidget::drawVisibleThumbnails()
{
    if (m_thumbs->count() == 0)
        return;
    const QRect view = m_thumbs->viewport()->rect();
    const double scale = screenScale() * kThumbnailZoom;
    // indexAt gives row -1 when no item is at the corner, for example in the spacing; the scan
    // then starts at row 0.
    const int first = qMax(0, m_thumbs->indexAt(view.topLeft()).row());
    for (int row = first; row < m_thumbs->count() && row < m_thumbnailDrawn.size(); ++row) {
        QListWidgetItem *item = m_thumbs->item(row);
        const QRect rect = m_thumbs->visualItemRect(item);
        // Rows run top to bottom in one column, so the first row below the viewport ends the scan.
        if (rect.top() > view.bottom())
            break;
        // A row already drawn is not drawn again until the next reload().
        if (m_thumbnailDrawn.at(row) || !rect.intersects(view))
            continue;
        item->setIcon(QIcon(QPixmap::fromImage(pageImage(m_doc.page(row), m_doc.pageBounds(), scale))));
        m_thumbnailDrawn[row] = true;
    }
}

void PreviewWidget::setCurrentPage(int index)
{
    // Example: with 5 pages, an index of 9 shows page 4 and -2 shows page 0; with no pages,
    // nothing is shown.
    m_page = m_doc.pageCount() == 0 ? -1 : qBound(0, index, m_doc.pageCount() - 1);
    if (m_page >= 0 && m_thumbs->currentRow() != m_page)
        m_thumbs->setCurrentRow(m_page);
    showPage();
}

void PreviewWidget::showPage()
{
    // No page to show: the view is emptied and shrunk, so the scroll area has nothing to scroll.
    if (m_page < 0 || m_page >= m_doc.pageCount()) {
        m_pageView->clear();
        m_pageView->resize(0, 0);
        m_pageLabel->clear();
        return;
    }
    // The whole page is drawn again at every zoom or page change; nothing of it is cached.
    const QImage image = pageImage(m_doc.page(m_page), m_doc.pageBounds(), screenScale() * zoom());
    m_pageView->setPixmap(QPixmap::fromImage(image));
    m_pageView->resize(image.size());
    m_pageLabel->setText(QStringLiteral("Stranica %1 od %2").arg(m_page + 1).arg(m_doc.pageCount()));
}

void PreviewWidget::saveAsPdf()
{
    // While a document is being recorded, its pages are incomplete, so nothing is saved.
    if (m_doc.pageCount() == 0 || m_doc.isBusy())
        return;
    QString path = Prompter::current().saveFileName(QStringLiteral("Spremi kao PDF"), QDir::homePath(),
                                                    QStringLiteral("PDF datoteke (*.pdf)"));
    if (path.isEmpty())
        return;
    // Example: "racun" becomes "racun.pdf"; "racun.txt" keeps its suffix, and savePdf decides
    // whether that path may be written.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // Never over the database the program works on.
    QStringList databases;
    // With no open connection, the list is empty and only savePdf's own checks apply.
    if (const db::Database &db = TDataModule1::instance().DB; db.isOpen())
        databases << db.databaseName();
    QString error;
    if (!savePdf(m_doc.pages(), m_doc.orientation(), m_doc.title(), path, &error, databases))
        Prompter::current().message(error, Prompter::Kind::Error);
}

} // namespace kalvor
