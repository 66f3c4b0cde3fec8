// kalvor_manualpdf MARKDOWN PDF: the user manual as an A4 PDF. The markdown
// is read by Qt's text document, its pictures (paths relative to the
// markdown's folder) are scaled to the width of the text, and the pages are
// written by Qt's PDF writer with their numbers at the foot.

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextStream>
#include <QUrl>

#include <cstdlib>

namespace {

// The width of the text on an A4 page with the margins the document's print
// uses (2 cm), in the units of a picture's width in the text (1/96 inch).
constexpr double kTextWidth = (210.0 - 2 * 20.0) / 25.4 * 96.0;

int fail(const QString &message)
{
    QTextStream(stderr) << "kalvor_manualpdf: " << message << '\n';
    return 1;
}

struct Picture
{
    int position;
    QTextImageFormat format;
};

} // namespace

int main(int argc, char **argv)
{
    // A document and its fonts need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("uporaba: kalvor_manualpdf UPUTE.md UPUTE.pdf"));

    QFile source(args.at(1));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("datoteku nije moguće pročitati: ") + args.at(1));
    const QString markdown = QString::fromUtf8(source.readAll());
    const QDir folder = QFileInfo(args.at(1)).absoluteDir();

    QTextDocument document;
    QFont body(QStringLiteral("Liberation Sans"));
    body.setPointSizeF(10.5);
    document.setDefaultFont(body);
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    document.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Kalvor - upute za rad"));

    // The pictures: loaded from the markdown's folder (a missing one stops
    // the build) and scaled to the text width when wider.
    QList<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                pictures.append({fragment.position(), fragment.charFormat().toImageFormat()});
        }
    }
    for (Picture &picture : pictures) {
        const QString name = picture.format.name();
        const QString path = folder.filePath(name);
        const QImage image(path);
        if (image.isNull())
            return fail(QStringLiteral("slika nije pronađena: ") + path);
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        const double scale = qMin(1.0, kTextWidth / image.width());
        picture.format.setWidth(image.width() * scale);
        picture.format.setHeight(image.height() * scale);
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }

    // Headings a little apart from the text before them; code (the command
    // lines) in a typewriter face a little smaller than the text, so that
    // the usage lines fit the page.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() > 0) {
            format.setTopMargin(format.headingLevel() == 1 ? 0 : 14);
            format.setBottomMargin(6);
            QTextCursor(block).setBlockFormat(format);
        }
        const bool codeBlock = format.hasProperty(QTextFormat::BlockCodeFence);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !(codeBlock || fragment.charFormat().fontFixedPitch()))
                continue;
            QTextCharFormat code;
            code.setFontFamilies({QStringLiteral("Liberation Mono")});
            code.setFontPointSize(codeBlock ? 8.5 : 9.5);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(code);
        }
    }

    QPdfWriter writer(args.at(2));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Kalvor - upute za rad"));
    writer.setCreator(QStringLiteral("Kalvor"));
    document.print(&writer);
    QFileInfo written(args.at(2));
    if (!written.exists() || written.size() == 0)
        return fail(QStringLiteral("datoteku nije moguće zapisati: ") + args.at(2));
    return EXIT_SUCCESS;
}
