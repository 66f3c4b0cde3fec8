#include "print/PageOutput.h"

#include "core/Prompter.h"
#include "core/Version.h"
#include "print/PrintDocument.h"
#include "print/PrintProgress.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QScopeGuard>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kalvor {

namespace {

QPen qtPen(const PenSpec &spec)
{
    QPen pen(spec.colour, spec.width, spec.style);
    pen.setCapStyle(Qt::FlatCap);
    if (spec.width <= 0)
        pen.setCosmetic(true);
    return pen;
}

// A PDF writes each glyph's place as a number of the font's pixels with as
// many decimals as fit nine digits ("138.656250"), and most of a page's
// bytes, which are compressed, are those places. In a font of 2048 pixels
// the glyphs of a face of a 2048-unit em stand on whole pixels from their
// text's start ("1479"), as they stand on 3/32 of a pixel in a font of 192.
constexpr int kPdfGlyphPixels = 2048;

// The fonts of the texts drawn on one device, each made once. A font made
// anew for every text would have the painter look its font engine up again
// for every text, and the font cache drops an engine (and shapes and
// outlines its glyphs anew) as soon as no font holds it; the fonts kept
// here hold their engines until the output ends.
class FontsInUse
{
public:
    struct Font
    {
        FontSpec spec;
        QFont scaled;             // the scaled font (ScaledFont), for the device
        QFont full;               // the font in drawing units, for the device
        double unitsPerPixel = 1; // of the scaled font
        double ascent = 0;        // of the font in drawing units
        QRawFont face;            // the first face of the scaled font
        // The glyphs of texts of one line in the scaled font, shaped once:
        // a printout draws its headings, labels, row numbers and dates
        // again on every page. Each with the baseline at its origin.
        mutable QHash<QString, QList<QGlyphRun>> runs;
    };

    // The shaped glyphs of a text of one line, as QPainter::drawText lays
    // them out, with the baseline at the origin.
    static const QList<QGlyphRun> &runsOf(const Font &font, const QString &text)
    {
        if (const auto it = font.runs.constFind(text); it != font.runs.cend())
            return *it;
        // Bounded: most rows of a long printout are texts of their own.
        if (font.runs.size() >= 2048)
            font.runs.clear();
        QTextLayout layout(text, font.scaled);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        QList<QGlyphRun> runs = layout.glyphRuns();
        const qreal baseline = line.isValid() ? line.ascent() : 0;
        for (QGlyphRun &run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF &position : positions)
                position.ry() -= baseline;
            run.setPositions(positions);
        }
        return *font.runs.insert(text, std::move(runs));
    }

    // The font of `spec` as the device draws it (resolved for its
    // resolution), with its engine loaded.
    const Font &of(const FontSpec &spec, QPaintDevice *device)
    {
        for (const Font &known : m_fonts) {
            if (known.spec == spec)
                return known;
        }
        const ScaledFont scaled = spec.toScaledFont();
        const QFont full = spec.toQFont();
        Font made{spec, device ? QFont(scaled.font, device) : scaled.font, device ? QFont(full, device) : full,
                  scaled.unitsPerPixel, QFontMetricsF(full).ascent(), {}, {}};
        QFontMetricsF(made.scaled).height();
        made.face = QRawFont::fromFont(made.scaled);
        m_fonts.push_back(std::move(made));
        return m_fonts.back();
    }

    // The face of `font` at kPdfGlyphPixels pixels, made once per face.
    const QRawFont &pdfFont(const QRawFont &font)
    {
        for (const auto &[scaled, pdf] : m_pdfFonts) {
            if (scaled == font)
                return pdf;
        }
        QRawFont pdf = font;
        pdf.setPixelSize(kPdfGlyphPixels);
        m_pdfFonts.emplace_back(font, std::move(pdf));
        return m_pdfFonts.back().second;
    }

private:
    std::deque<Font> m_fonts;
    std::deque<std::pair<QRawFont, QRawFont>> m_pdfFonts;
};

// Draws the primitives of a page, setting the painter's font only when a
// text asks for another one than the text before it. Texts of one line are
// drawn in their scaled fonts under a transformation that scales them back
// to drawing units; the painter's own transformation (drawing units to the
// device) returns for everything else. A text box is laid out and drawn in
// the font of drawing units, as PageCanvas measures it: its lines stand on
// whole units, and a scaled font would place them on whole pixels of its
// own.
class ItemPainter
{
public:
    ItemPainter(QPainter &painter, FontsInUse &fonts)
        : m_painter(painter)
        , m_fonts(fonts)
        , m_units(painter.transform())
        , m_pdf(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)
    {
    }

    void draw(const PagePrimitive &item);
    // Draws the texts kept back so far.
    void flushTexts();

private:
    // The glyphs of texts of one line in one face and colour, kept back
    // and drawn as one glyph run: each drawing call of a PDF writes the
    // state of the painter and a text object of its own, and a page of a
    // long printout has hundreds of small texts. Their positions are those
    // the texts' own runs would take, in pixels of the scaled font.
    struct TextBatch
    {
        QRawFont font;
        QGlyphRun::GlyphRunFlags flags;
        QColor colour;
        double unitsPerPixel = 1;
        // Pixels of the font drawn per pixel of `font`: above 1 for a PDF
        // (kPdfGlyphPixels), where a glyph's place along its text is
        // rounded to a whole pixel and only the text's own place is not.
        double factor = 1;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    TextBatch &batchOf(const QRawFont &font, QGlyphRun::GlyphRunFlags flags, const QColor &colour,
                       double unitsPerPixel);
    // Adds glyphs placed about `baseline` (in pixels of `batch`'s font).
    static void addGlyphs(TextBatch &batch, const QPointF &baseline, const QList<quint32> &glyphs,
                          const QList<QPointF> &places);

    const FontsInUse::Font &useFont(const FontSpec &spec, bool scaled)
    {
        const FontsInUse::Font &font = m_fonts.of(spec, m_painter.device());
        const QFont *wanted = scaled ? &font.scaled : &font.full;
        if (m_current != wanted) {
            m_painter.setFont(*wanted);
            m_current = wanted;
        }
        return font;
    }

    // The painter's transformation scaled by `factor`: drawing units when
    // it is 1, pixels of a scaled font otherwise. The painter keeps it for
    // as long as the texts drawn keep their size.
    void scaleTransform(double factor)
    {
        if (m_factor != factor) {
            m_painter.setTransform(QTransform::fromScale(factor, factor) * m_units);
            m_factor = factor;
        }
    }
    void unitTransform() { scaleTransform(1); }
    // Pixels of a scaled font, placed by `placement` in drawing units.
    void placedTransform(double unitsPerPixel, const QTransform &placement)
    {
        m_painter.setTransform(QTransform::fromScale(unitsPerPixel, unitsPerPixel) * placement * m_units);
        m_factor = 0;
    }

    QPainter &m_painter;
    FontsInUse &m_fonts;
    const QFont *m_current = nullptr;
    const QTransform m_units;
    const bool m_pdf; // glyph runs drawn in fonts of kPdfGlyphPixels
    double m_factor = 1; // of the painter's transformation; 0 for another one
    std::vector<TextBatch> m_batches;
};

ItemPainter::TextBatch &ItemPainter::batchOf(const QRawFont &font, QGlyphRun::GlyphRunFlags flags,
                                             const QColor &colour, double unitsPerPixel)
{
    for (TextBatch &batch : m_batches) {
        if (batch.unitsPerPixel == unitsPerPixel && batch.colour == colour && batch.flags == flags
            && batch.font == font)
            return batch;
    }
    const double factor = m_pdf && font.pixelSize() > 0 ? kPdfGlyphPixels / font.pixelSize() : 1;
    m_batches.push_back(TextBatch{font, flags, colour, unitsPerPixel, factor, {}, {}});
    return m_batches.back();
}

void ItemPainter::addGlyphs(TextBatch &batch, const QPointF &baseline, const QList<quint32> &glyphs,
                            const QList<QPointF> &places)
{
    batch.glyphs += glyphs;
    const double f = batch.factor;
    if (f == 1) {
        for (const QPointF &place : places)
            batch.positions.append(baseline + place);
    } else {
        const QPointF start = baseline * f;
        for (const QPointF &place : places)
            batch.positions.append(start + QPointF(qRound(place.x() * f), qRound(place.y() * f)));
    }
}

void ItemPainter::flushTexts()
{
    for (TextBatch &batch : m_batches) {
        m_painter.setPen(batch.colour);
        QGlyphRun run;
        run.setFlags(batch.flags);
        run.setGlyphIndexes(batch.glyphs);
        scaleTransform(batch.unitsPerPixel / batch.factor);
        run.setRawFont(batch.factor == 1 ? batch.font : m_fonts.pdfFont(batch.font));
        run.setPositions(batch.positions);
        m_painter.drawGlyphRun(QPointF(0, 0), run);
    }
    m_batches.clear();
}

void ItemPainter::draw(const PagePrimitive &item)
{
    QPainter &painter = m_painter;
    using Kind = PagePrimitive::Kind;
    if (item.kind == Kind::Text
        && (!item.glyphs.isEmpty() || (item.angle == 0 && !item.font.underline && drawsScaled(item.text)))) {
        // Kept back with the texts of its face and colour; the baseline
        // lies the font's ascent below the text's top.
        const FontsInUse::Font &font = m_fonts.of(item.font, painter.device());
        const double k = font.unitsPerPixel;
        const QPointF baseline(item.at.x() / k, (item.at.y() + font.ascent) / k);
        if (!item.glyphs.isEmpty()) {
            addGlyphs(batchOf(font.face, {}, item.colour, k), baseline, item.glyphs, item.glyphPlaces);
            return;
        }
        for (const QGlyphRun &run : FontsInUse::runsOf(font, item.text))
            addGlyphs(batchOf(run.rawFont(), run.flags(), item.colour, k), baseline, run.glyphIndexes(),
                      run.positions());
        return;
    }
    // Everything else is drawn in its place among the texts.
    flushTexts();
    switch (item.kind) {
    case Kind::Text: {
        const bool scaled = drawsScaled(item.text);
        const FontsInUse::Font &font = useFont(item.font, scaled);
        painter.setPen(item.colour);
        // The baseline lies the font's ascent below the text's top, along
        // the text when it is turned.
        const double k = scaled ? font.unitsPerPixel : 1;
        if (item.angle == 0) {
            scaleTransform(k);
            painter.drawText(QPointF(item.at.x() / k, (item.at.y() + font.ascent) / k), item.text);
            break;
        }
        QTransform placement = QTransform::fromTranslate(0, font.ascent);
        placement *= QTransform().rotate(item.angle == 90 ? -90 : 90);
        placement *= QTransform::fromTranslate(item.at.x(), item.at.y());
        placedTransform(k, placement);
        painter.drawText(QPointF(0, 0), item.text);
        break;
    }
    case Kind::TextBox:
        unitTransform();
        useFont(item.font, false);
        painter.setPen(item.colour);
        painter.drawText(QRectF(item.box), item.flags, item.text);
        break;
    case Kind::Line:
        unitTransform();
        painter.setPen(qtPen(item.pen));
        painter.drawLine(item.at, item.to);
        break;
    case Kind::Rect:
        unitTransform();
        painter.setPen(qtPen(item.pen));
        painter.setBrush(item.fill ? QBrush(*item.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(QRectF(item.box));
        painter.setBrush(Qt::NoBrush);
        break;
    case Kind::Fill:
        unitTransform();
        painter.fillRect(QRectF(item.box), item.fill.value_or(Qt::white));
        break;
    case Kind::Picture:
        unitTransform();
        painter.drawImage(QRectF(item.box), item.image);
        break;
    }
}

// A whole number with the thousands full stop: 1.119.
QString groupedNumber(int n)
{
    QString digits = QString::number(qAbs(n));
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// "stranicu", "stranice" or "stranica" after a count, as a sentence asks for them.
QString pagesWord(int n)
{
    const int last = n % 10;
    const int lastTwo = n % 100;
    if (last == 1 && lastTwo != 11)
        return QStringLiteral("stranicu");
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return QStringLiteral("stranice");
    return QStringLiteral("stranica");
}

QPageLayout::Orientation qtOrientation(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

namespace {

void renderPage(QPainter &painter, const RecordedPage &page, const QSize &sheet, double scale, FontsInUse &fonts)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    painter.setClipRect(QRect(QPoint(0, 0), sheet));
    painter.setBackgroundMode(Qt::TransparentMode);
    ItemPainter items(painter, fonts);
    for (const PagePrimitive &item : page.items)
        items.draw(item);
    items.flushTexts();
    painter.restore();
}

} // namespace

void renderPage(QPainter &painter, const RecordedPage &page, const QSize &sheet, double scale)
{
    FontsInUse fonts;
    renderPage(painter, page, sheet, scale, fonts);
}

QImage pageImage(const RecordedPage &page, const QSize &sheet, double scale)
{
    QImage image(qMax(1, qRound(sheet.width() * scale)), qMax(1, qRound(sheet.height() * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, page, sheet, scale);
    return image;
}

void preparePrinter(QPrinter &printer, Orientation orientation, const QString &title)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), qtOrientation(orientation), QMarginsF()));
    printer.setDocName(title);
}

bool printPages(const QVector<RecordedPage> &pages, Orientation orientation, const QString &title,
                QPrinter &printer, int from, int to, QString *error)
{
    from = qMax(0, from);
    to = qMin(int(pages.size()) - 1, to);
    if (from > to) {
        if (error)
            *error = QStringLiteral("Nema stranica za ispis.");
        return false;
    }
    printer.setFullPage(true);
    if (!title.isEmpty())
        printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Ispis na pisač %1 nije moguće započeti.")
                         .arg(printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                            : printer.printerName());
        return false;
    }
    const double scale = printer.resolution() / 2540.0;
    const QSize sheet = paperSize(orientation);
    FontsInUse fonts;
    ProgressStage progress(QStringLiteral("Ispis %1…").arg(printTargetText(printer)), to - from + 1);
    for (int i = from; i <= to; ++i) {
        if (!progress.advance(i - from)) {
            // The job is abandoned: the print system drops what it received,
            // and a PDF file begun is removed rather than left half written.
            printer.abort();
            painter.end();
            if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
                QFile::remove(printer.outputFileName());
            if (error)
                *error = QStringLiteral("Ispis je prekinut.");
            return false;
        }
        if (i > from)
            printer.newPage();
        renderPage(painter, pages.at(i), sheet, scale, fonts);
    }
    painter.end();
    return true;
}

QString printTargetText(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("u datoteku \"%1\"").arg(printer.outputFileName());
    return printTargetText(printer.printerName());
}

QString printTargetText(const QString &printerName)
{
    return QStringLiteral("na pisač \"%1\"").arg(printerName);
}

bool confirmPrintOfPages(int pages, const QString &target)
{
    if (pages <= kPagesWithoutQuestion)
        return true;
    return Prompter::current().question(
        QStringLiteral("Ispisati %1 %2 %3?").arg(groupedNumber(pages), pagesWord(pages), target));
}

const OutputKind &pdfOutputKind()
{
    static const OutputKind kind{QStringLiteral("PDF"), QByteArrayLiteral("%PDF-")};
    return kind;
}

namespace {

// Writes a PDF whose pages `pages` hands, one at a time, to the function it
// is given; each page is drawn into the file at once.
bool writePdf(Orientation orientation, const QString &title, const QString &path, QString *error,
              const QStringList &databases,
              const std::function<void(const std::function<void(const RecordedPage &)> &)> &pages)
{
    return WriteOutputFile(path, pdfOutputKind(), databases, [&](QIODevice &device, QString *why) {
        QPdfWriter writer(&device);
        writer.setTitle(title);
        writer.setCreator(kProductName);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), qtOrientation(orientation), QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            *why = QStringLiteral("izlaz nije moguće otvoriti.");
            return false;
        }
        const double scale = writer.resolution() / 2540.0;
        const QSize sheet = paperSize(orientation);
        FontsInUse fonts;
        int count = 0;
        pages([&](const RecordedPage &page) {
            if (count++ > 0)
                writer.newPage();
            renderPage(painter, page, sheet, scale, fonts);
        });
        return painter.end();
    }, error);
}

} // namespace

bool savePdf(const QVector<RecordedPage> &pages, Orientation orientation, const QString &title,
             const QString &path, QString *error, const QStringList &databases)
{
    if (pages.isEmpty()) {
        if (error)
            *error = QStringLiteral("PDF datoteku %1 nije moguće zapisati: nema stranica.").arg(path);
        return false;
    }
    return writePdf(orientation, title, path, error, databases, [&](const auto &write) {
        for (const RecordedPage &page : pages)
            write(page);
    });
}

bool savePdfDrawn(Orientation orientation, const QString &title, const QString &path,
                  const std::function<void(PrintDocument &doc)> &draw, QString *error,
                  const QStringList &databases, int *pageCount)
{
    int count = 0;
    const bool written = writePdf(orientation, title, path, error, databases, [&](const auto &write) {
        PrintDocument doc;
        doc.beginStream(orientation, title, [&](const RecordedPage &page) {
            write(page);
            ++count;
        });
        draw(doc);
        doc.endDoc();
    });
    if (pageCount)
        *pageCount = written ? count : 0;
    return written;
}

namespace {

// The pages laid out on one thread, waiting to be drawn on another; the
// layout waits while `kAhead` pages are waiting.
class PageQueue
{
public:
    static constexpr std::size_t kAhead = 4;

    // False once the drawing has stopped (the page is dropped).
    bool push(RecordedPage &&page)
    {
        std::unique_lock lock(m_mutex);
        m_space.wait(lock, [&] { return m_pages.size() < kAhead || m_abandoned; });
        if (m_abandoned)
            return false;
        m_pages.push_back(std::move(page));
        m_ready.notify_one();
        return true;
    }
    // The next page, or none once the layout has finished and every page
    // was taken.
    std::optional<RecordedPage> pop()
    {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return !m_pages.empty() || m_finished; });
        if (m_pages.empty())
            return std::nullopt;
        RecordedPage page = std::move(m_pages.front());
        m_pages.pop_front();
        m_space.notify_one();
        return page;
    }
    // The layout has no further page.
    void finish()
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_ready.notify_all();
    }
    // The drawing stops: the layout waits no more.
    void abandon()
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_pages.clear();
        m_space.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_space;
    std::deque<RecordedPage> m_pages;
    bool m_finished = false;
    bool m_abandoned = false;
};

} // namespace

namespace {

// Shapes the texts of one line of `page` that ItemPainter draws as glyphs,
// as it would shape them, so that the thread drawing the page only places
// their glyphs. A text whose glyphs come from another face than its font's
// first (a letter the face lacks) is left to be shaped where it is drawn.
void shapeAhead(RecordedPage &page, FontsInUse &fonts)
{
    for (PagePrimitive &item : page.items) {
        if (item.kind != PagePrimitive::Kind::Text || item.angle != 0 || item.font.underline
            || !drawsScaled(item.text))
            continue;
        const FontsInUse::Font &font = fonts.of(item.font, nullptr);
        const QList<QGlyphRun> &runs = FontsInUse::runsOf(font, item.text);
        if (runs.size() == 1 && runs.front().flags() == QGlyphRun::GlyphRunFlags()
            && runs.front().rawFont() == font.face) {
            item.glyphs = runs.front().glyphIndexes();
            item.glyphPlaces = runs.front().positions();
        }
    }
}

} // namespace

bool savePdfDrawnAside(Orientation orientation, const QString &title, const QString &path,
                       const std::function<void(PrintDocument &doc)> &draw, QString *error,
                       const QStringList &databases, int *pageCount)
{
    int count = 0;
    std::exception_ptr failure;
    const bool written = writePdf(orientation, title, path, error, databases, [&](const auto &write) {
        PageQueue queue;
        std::thread layout([&] {
            try {
                // The fonts of this thread: a font engine serves the thread
                // that made it only.
                FontsInUse shaping;
                PrintDocument doc;
                doc.beginStream(orientation, title, [&](RecordedPage &&page) {
                    shapeAhead(page, shaping);
                    queue.push(std::move(page));
                });
                draw(doc);
                doc.endDoc();
            } catch (...) {
                failure = std::current_exception();
            }
            queue.finish();
        });
        {
            // The layout is stopped and waited for however the drawing ends.
            const auto joined = qScopeGuard([&] {
                queue.abandon();
                layout.join();
            });
            while (std::optional<RecordedPage> page = queue.pop()) {
                write(*page);
                ++count;
            }
        }
        // A layout that failed leaves no file: the file being written is
        // dropped as the exception passes.
        if (failure)
            std::rethrow_exception(failure);
    });
    if (pageCount)
        *pageCount = written ? count : 0;
    return written;
}

} // namespace kalvor
