#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace kalvor {

class PrintDocument;

// The page preview: the current page at a zoom chosen in steps, beside a
// strip of page thumbnails drawn at 8 % (each once it comes into view), and "Spremi kao PDF", which keeps
// any printout as a file. It shows what the document holds and follows it
// whenever its pages change.
class PreviewWidget : public QWidget
{
    Q_OBJECT

public:
    // The zoom steps, as fractions of the real size.
    static const QVector<double> &zoomSteps();
    static constexpr double kThumbnailZoom = 0.08;

    explicit PreviewWidget(PrintDocument &document, QWidget *parent = nullptr);

    PrintDocument &document() const { return m_doc; }
    int currentPage() const { return m_page; }
    void setCurrentPage(int index);
    double zoom() const;
    void zoomIn();
    void zoomOut();
    int thumbnailCount() const;

    // "Spremi kao PDF": asks for a file and writes the pages to it; a file
    // that cannot be written is reported naming it.
    void saveAsPdf();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reload();
    // Draws the thumbnails of the rows in view that are not drawn yet.
    void drawVisibleThumbnails();
    void showPage();
    void setZoomStep(int step);
    double screenScale() const;

    PrintDocument &m_doc;
    int m_page = -1;
    int m_zoomStep = 3;
    QVector<bool> m_thumbnailDrawn;
    QListWidget *m_thumbs = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_pageView = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_pageLabel = nullptr;
    QPushButton *m_zoomIn = nullptr;
    QPushButton *m_zoomOut = nullptr;
    QPushButton *m_savePdf = nullptr;
};

} // namespace kalvor
