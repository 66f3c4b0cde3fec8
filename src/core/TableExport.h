#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QAbstractItemModel;
class QIODevice;

namespace kalvor {

class ProgressStage;

// One cell of an exported list, typed as a spreadsheet keeps it.
struct ExportCell
{
    enum class Kind { Empty, Text, Integer, Decimal, Date, DateTime };
    Kind kind = Kind::Empty;
    QString text;        // Text
    double number = 0;   // Integer, Decimal
    int decimals = 0;    // Decimal: the decimals shown (two at least)
    QDateTime moment;    // Date (its day), DateTime: the day and time shown (in UTC, no zone)
    bool seconds = false; // DateTime: the seconds were shown

    // The cell of a value as a list shows it. Values that are dates, times
    // or numbers keep their type; texts are read in the program's formats:
    // "dd.MM.yyyy." (the dot at the end may be missing) a date, the same with
    // "HH:mm" or "HH:mm:ss" after it a moment, "1.234,56" or "-12,5" a
    // number with decimals, "1234" or "1.234" a whole number. A run of ten
    // or more digits, or a number with a zero in front ("0042"), is an
    // identifier (a tax number, a telephone) and stays a text, as does
    // everything else.
    static ExportCell fromShown(const QVariant &value);
};

// A list written to a spreadsheet file: its columns, titled and as wide as
// on screen, and its rows in their order, read one by one as they are
// written so that a long list never needs a second copy.
//  - .xlsx: the title row in bold and frozen, texts as texts, numbers as
//    numbers with two decimals (more where the list shows more), whole
//    numbers without any, dates and moments as dates, the columns' widths.
//  - .csv: as a spreadsheet set to Croatian opens it: UTF-8 with a byte-order
//    mark, fields separated by semicolons, decimal commas without thousands
//    separators, dates as dd.MM.yyyy, lines ending in CR LF; a field with a
//    semicolon, a quote, a line break or blanks at its ends is quoted (quotes
//    doubled). A text that a spreadsheet would take for a formula (=, +, -,
//    @ first) gets an apostrophe in front, so that opening the file never
//    runs anything.
class TableExport
{
public:
    enum class Format { Xlsx, Csv };
    enum class Outcome { Written, Stopped, Failed };

    struct Column
    {
        QString title;
        double width = 0; // in characters; 0: as the title and the first rows need
    };
    using RowReader = std::function<QVector<ExportCell>(int row)>;

    TableExport(QList<Column> columns, int rowCount, RowReader readRow);

    // The rows of a model, every one in the model's order, with the given
    // model columns in the given order (each cell as ExportCell::fromShown
    // reads what it shows); `widths` in characters, one per column where
    // known.
    static TableExport fromModel(const QAbstractItemModel *model, const QList<int> &columns,
                                 const QList<double> &widths = {});

    // The name of the worksheet (.xlsx): at most 31 characters, without
    // the characters a sheet name cannot hold; "Tablica" when empty.
    void setSheetName(const QString &name);

    // The format a file name asks for: .csv is CSV, anything else .xlsx.
    static Format formatOf(const QString &path);
    // The file name with ".xlsx" added when it has no suffix.
    static QString withSuffix(const QString &path);
    // The filter of the file dialog.
    static QString fileFilter();

    // Writes the table into `path`, whole or not at all (as every output
    // file of the program: WriteOutputFile, never over a database in
    // `databases`), counting the rows in the stage "Izvoz tablice…" of the
    // current progress. Stopped: the user stopped it and the file is as it
    // was. Failed: the message is in *error.
    Outcome write(const QString &path, Format format, const QStringList &databases, QString *error) const;

    // The CSV text; false when the stage was stopped.
    bool writeCsv(QIODevice &device, ProgressStage *stage = nullptr) const;
    // The workbook written to a new file `file`; false with the cause in
    // *why when it could not be written, false with *why empty when the
    // stage was stopped.
    bool writeXlsx(const QString &file, ProgressStage *stage, QString *why) const;

    int rowCount() const { return m_rowCount; }
    const QList<Column> &columns() const { return m_columns; }

private:
    // The columns' widths, those not given measured on the titles and the
    // first rows.
    QList<double> resolvedWidths() const;

    QList<Column> m_columns;
    int m_rowCount = 0;
    RowReader m_readRow;
    QString m_sheetName;
};

} // namespace kalvor
