#pragma once

// A spreadsheet file read back for tests: the parts of the workbook a list
// export writes (the first worksheet, its styles, the sheet's name), taken
// out of the archive with unzip and read as XML.

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace kalvor::test {

struct XlsxCell
{
    QString type;   // the cell's t attribute: "" a number, "inlineStr" or "s" a text
    QString value;  // the number as written, or the text
    QString format; // the number format's code ("General" when none)
};

struct XlsxSheet
{
    QString error;              // why the file could not be read; empty when it was
    QString name;               // the worksheet's name
    QMap<QString, XlsxCell> cells; // by reference ("A1")
    QMap<int, double> widths;   // column (0-based) → width
    int frozenRows = 0;         // the rows frozen at the top
    int lastRow = 0;            // the last row with a cell (1-based)

    XlsxCell cell(int row, int column) const // both 0-based
    {
        return cells.value(reference(row, column));
    }
    static QString reference(int row, int column)
    {
        QString letters;
        for (int c = column + 1; c > 0; c = (c - 1) / 26)
            letters.prepend(QChar('A' + (c - 1) % 26));
        return letters + QString::number(row + 1);
    }
};

// One member of the archive; empty when it is missing.
inline QByteArray zipMember(const QString &archive, const QString &member, QString *error = nullptr)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("unzip -p %1 %2: %3").arg(archive, member,
                                                             QString::fromLocal8Bit(unzip.readAllStandardError()));
        return {};
    }
    return unzip.readAllStandardOutput();
}

inline XlsxSheet readXlsx(const QString &path)
{
    XlsxSheet sheet;
    const QByteArray workbook = zipMember(path, QStringLiteral("xl/workbook.xml"), &sheet.error);
    const QByteArray styles = zipMember(path, QStringLiteral("xl/styles.xml"), &sheet.error);
    const QByteArray data = zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"), &sheet.error);
    if (!sheet.error.isEmpty())
        return sheet;
    const QByteArray shared = zipMember(path, QStringLiteral("xl/sharedStrings.xml"));

    for (QXmlStreamReader xml(workbook); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
            sheet.name = xml.attributes().value("name").toString();

    // The formats: Excel's built-in ones by number, the file's own by code.
    QMap<int, QString> formats{{0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {14, "m/d/yy"}};
    QStringList styleFormats;
    bool inCellXfs = false;
    for (QXmlStreamReader xml(styles); !xml.atEnd();) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("numFmt"))
                formats.insert(xml.attributes().value("numFmtId").toInt(), xml.attributes().value("formatCode").toString());
            else if (xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && xml.name() == QLatin1String("xf"))
                styleFormats << formats.value(xml.attributes().value("numFmtId").toInt(), "?");
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }

    QStringList sharedTexts;
    for (QXmlStreamReader xml(shared); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            sharedTexts << xml.readElementText(QXmlStreamReader::IncludeChildElements);

    QXmlStreamReader xml(data);
    QString ref;
    XlsxCell current;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto attrs = xml.attributes();
            if (xml.name() == QLatin1String("pane")) {
                sheet.frozenRows = attrs.value("ySplit").toInt();
            } else if (xml.name() == QLatin1String("col")) {
                for (int c = attrs.value("min").toInt(); c <= attrs.value("max").toInt(); ++c)
                    sheet.widths.insert(c - 1, attrs.value("width").toDouble());
            } else if (xml.name() == QLatin1String("c")) {
                ref = attrs.value("r").toString();
                current = XlsxCell{attrs.value("t").toString(), QString(),
                                   styleFormats.value(attrs.value("s").toInt(), "General")};
            } else if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("is")) {
                current.value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (current.type == QLatin1String("s"))
                    current.value = sharedTexts.value(current.value.toInt());
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
            sheet.cells.insert(ref, current);
            int digits = 0;
            while (digits < ref.size() && !ref.at(digits).isDigit())
                ++digits;
            sheet.lastRow = qMax(sheet.lastRow, ref.mid(digits).toInt());
        }
    }
    if (xml.hasError())
        sheet.error = xml.errorString();
    return sheet;
}

} // namespace kalvor::test
