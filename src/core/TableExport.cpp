/*
 * Turns the rows of a list into typed spreadsheet cells and writes them as a semicolon-separated
 * CSV text or an xlsx workbook. ExportCell::fromShown keeps the type of dates and numbers and
 * reads shown texts back as dates, moments or numbers, and both writers pull the rows one at a
 * time through the RowReader. write() runs a writer inside WriteOutputFile and counts rows in one
 * ProgressStage. The xlsx path builds the workbook in a temporary folder and then copies it into
 * the device. Stopping is told apart from failure by a stage that returns false with an empty
 * cause.
 */
#include "core/TableExport.h"

#include "core/OutputFile.h"
#include "core/WorkProgress.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <charconv>
#include <memory>

namespace kalvor {

namespace {

// How many rows are written between two reports to the progress.
constexpr int kExportProgressRows = 64;
// How many of the first rows measure a column that has no width of its own.
constexpr int kExportMeasuredRows = 100;
// The widest a measured column gets, in characters; a width the caller gives is capped at twice
// this.
constexpr double kExportMaxWidth = 60;
// A spreadsheet cell holds at most this many characters.
constexpr int kExportMaxCellText = 32767;

// Cheap gate before any parsing: only a digit, or a minus followed by a digit, may begin a date or
// a number, so other texts stay texts at once.
bool startsLikeNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    if (first.isDigit())
        return true;
    return first == QLatin1Char('-') && text.size() > 1 && text.at(1).isDigit();
}

ExportCell textCell(const QString &text)
{
    ExportCell cell;
    // An empty text becomes an Empty cell, so CSV writes nothing and xlsx leaves the cell blank.
    cell.kind = text.isEmpty() ? ExportCell::Kind::Empty : ExportCell::Kind::Text;
    cell.text = text;
    return cell;
}

ExportCell momentCell(const QDate &date, const QTime &time, bool withTime, bool seconds)
{
    ExportCell cell;
    cell.kind = withTime ? ExportCell::Kind::DateTime : ExportCell::Kind::Date;
    // Kept as the day and time shown, in no time zone: no summer-time gap
    // moves it, and nothing is converted.
    cell.moment = QDateTime(date, withTime ? time : QTime(0, 0), Qt::UTC);
    // Only DateTime cells read this flag; it picks "HH:mm:ss" over "HH:mm" in both writers.
    cell.seconds = seconds;
    return cell;
}

// Reads up to `most` digits (at least `least`) of `text` from `at` as a number;
// -1 when fewer digits are there.
int readShownDigits(QStringView text, qsizetype &at, int least, int most)
{
    int value = 0;
    int digits = 0;
    // The ASCII bound keeps out digits of other scripts, which isDigit accepts but `'0'`
    // subtraction would misread.
    while (digits < most && at < text.size() && text.at(at).isDigit() && text.at(at).unicode() < 128) {
        value = value * 10 + (text.at(at).unicode() - '0');
        ++at;
        ++digits;
    }
    // `at` has already moved past any digits read, so the caller cannot retry from the old
    // position after a -1.
    return digits >= least ? value : -1;
}

bool skipShownChar(QStringView text, qsizetype &at, char c)
{
    if (at < text.size() && text.at(at) == QLatin1Char(c)) {
        ++at;
        return true;
    }
    return false;
}

// "dd.MM.yyyy." (the last dot optional), with " HH:mm" or " HH:mm:ss" after
// it a moment; false when the text is no such date.
bool readMoment(QStringView text, ExportCell &cell)
{
    qsizetype at = 0;
    // Example: "5.3.2024 7:05" reads day 5, month 3, year 2024, hour 7, minute 5 and gives a
    // DateTime without seconds; "31.02.2024" gives an invalid QDate and returns false.
    const int day = readShownDigits(text, at, 1, 2);
    if (day < 0 || !skipShownChar(text, at, '.'))
        return false;
    const int month = readShownDigits(text, at, 1, 2);
    if (month < 0 || !skipShownChar(text, at, '.'))
        return false;
    const qsizetype yearAt = at;
    // Exactly four digits, so "1.1.24" is no date.
    const int year = readShownDigits(text, at, 4, 4);
    if (year < 0 || at - yearAt != 4)
        return false;
    // The dot after the year is optional, so its result is ignored.
    skipShownChar(text, at, '.');
    const QDate date(year, month, day);
    // Nothing after the year: a plain Date, as long as the day exists.
    if (at == text.size()) {
        if (!date.isValid())
            return false;
        cell = momentCell(date, QTime(0, 0), false, false);
        return true;
    }
    if (!skipShownChar(text, at, ' '))
        return false;
    const int hour = readShownDigits(text, at, 1, 2);
    if (hour < 0 || !skipShownChar(text, at, ':'))
        return false;
    // Minutes and seconds need two digits each, while the hour may have one.
    const int minute = readShownDigits(text, at, 2, 2);
    if (minute < 0)
        return false;
    int second = 0;
    const bool seconds = skipShownChar(text, at, ':');
    if (seconds && (second = readShownDigits(text, at, 2, 2)) < 0)
        return false;
    const QTime time(hour, minute, second);
    // Trailing text after the time, or an impossible day or time, makes the whole text no moment.
    if (at != text.size() || !date.isValid() || !time.isValid())
        return false;
    cell = momentCell(date, time, true, seconds);
    return true;
}

// "1.234,56", "-12,5", "1234" or "1.234": a number; false for anything else,
// and for an identifier (ten or more digits, or a zero in front).
bool readNumber(QStringView text, ExportCell &cell)
{
    qsizetype at = 0;
    const bool negative = skipShownChar(text, at, '-');
    const qsizetype wholeAt = at;
    qint64 whole = 0;
    int digits = 0;
    while (at < text.size() && text.at(at).unicode() >= '0' && text.at(at).unicode() <= '9') {
        whole = whole * 10 + (text.at(at).unicode() - '0');
        ++at;
        ++digits;
    }
    // A leading zero in a number of two or more digits ("0042") marks an identifier; a lone "0"
    // still passes.
    if (digits == 0 || (digits > 1 && text.at(wholeAt) == QLatin1Char('0')))
        return false;
    if (at < text.size() && text.at(at) == QLatin1Char('.')) {
        // Thousands: a first group of one to three digits, then groups of three.
        if (digits > 3 || text.at(wholeAt) == QLatin1Char('0'))
            return false;
        while (at < text.size() && text.at(at) == QLatin1Char('.')) {
            ++at;
            // Each dot must be followed by exactly three digits: "1.234" is 1234, while "1.23" and
            // "1.2345" fail.
            for (int i = 0; i < 3; ++i, ++at) {
                if (at >= text.size() || text.at(at).unicode() < '0' || text.at(at).unicode() > '9')
                    return false;
                whole = whole * 10 + (text.at(at).unicode() - '0');
                ++digits;
            }
        }
    }
    if (digits > 15 || (digits >= 10 && at == text.size()))
        return false;
    // The digits after the comma join the whole part, and one division puts
    // the comma back: the nearest double, as reading the text would give.
    qint64 scaled = whole;
    qint64 scale = 1;
    int decimals = 0;
    if (at < text.size()) {
        if (text.at(at) != QLatin1Char(','))
            return false;
        ++at;
        while (at < text.size() && text.at(at).unicode() >= '0' && text.at(at).unicode() <= '9') {
            scaled = scaled * 10 + (text.at(at).unicode() - '0');
            scale *= 10;
            ++at;
            // The decimal digits count toward the same fifteen-digit limit as the whole part.
            if (digits + ++decimals > 15)
                return false;
        }
        if (decimals == 0 || at != text.size())
            return false;
    }
    cell.kind = decimals > 0 ? ExportCell::Kind::Decimal : ExportCell::Kind::Integer;
    // Example: "1.234,56" gives scaled 123456 and scale 100, so 1234.56 with two decimals; "-12,5"
    // gives -12.5, shown with two decimals through the qMax below.
    cell.number = (negative ? -1.0 : 1.0) * double(scaled) / double(scale);
    cell.decimals = decimals > 0 ? qMax(2, decimals) : 0;
    return true;
}

// A text of the program's formats read as a date, a moment or a number;
// otherwise the text.
ExportCell cellOfText(const QString &shown)
{
    // Order matters: a date is tried before a number, and "5.3.2024" fails as a number anyway
    // because "3" is not a group of three.
    if (!startsLikeNumber(shown))
        return textCell(shown);
    ExportCell cell;
    if (readMoment(shown, cell) || readNumber(shown, cell))
        return cell;
    return textCell(shown);
}

// The width a cell's text takes, in characters.
double shownWidth(const ExportCell &cell)
{
    // Fixed widths for typed cells approximate their formatted text: a Date "dd.mm.yyyy." is 11, a
    // DateTime 17 or 20 with seconds, and a Decimal grows by one for each decimal past two.
    switch (cell.kind) {
    case ExportCell::Kind::Empty:
        return 0;
    case ExportCell::Kind::Text:
        return cell.text.size();
    case ExportCell::Kind::Integer:
        return 12;
    case ExportCell::Kind::Decimal:
        return 14 + qMax(0, cell.decimals - 2);
    case ExportCell::Kind::Date:
        return 11;
    case ExportCell::Kind::DateTime:
        return cell.seconds ? 20 : 17;
    }
    return 0;
}

// A text as a CSV field, appended to `line` in one pass over the text.
void appendCsvText(QString &line, const QString &text)
{
    if (text.isEmpty())
        return;
    // A spreadsheet takes a field beginning so for a formula.
    const QChar first = text.front();
    // The check looks only at the first character, so "-abc" becomes "'-abc" while "a=b" is left
    // alone.
    const bool formula = first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
        || first == QLatin1Char('@');
    qsizetype quotes = 0;
    bool special = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            ++quotes;
            special = true;
        } else if (c == QLatin1Char(';') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            special = true;
        }
    }
    // The apostrophe of a formula is no blank, so the ends are those of the text.
    const bool quoted = special || first.isSpace() || text.back().isSpace();
    if (!quoted) {
        if (formula)
            line += QLatin1Char('\'');
        line += text;
        return;
    }
    // Room for the doubled quotes, the two enclosing quotes and a possible apostrophe.
    line.reserve(line.size() + text.size() + quotes + 3);
    line += QLatin1Char('"');
    if (formula)
        line += QLatin1Char('\'');
    if (quotes == 0) {
        line += text;
    } else {
        // Each quote inside the text is doubled: a"b becomes "a""b".
        for (const QChar c : text) {
            if (c == QLatin1Char('"'))
                line += QLatin1Char('"');
            line += c;
        }
    }
    line += QLatin1Char('"');
}

// Digits of a number appended as they are, without a text of their own.
void appendCsvDigits(QString &line, qint64 n, int width = 0)
{
    // The digits are written from offset 4 so that up to four leading zeros can be put in front
    // without moving them; a qint64 needs at most 20 characters, which fits in the remaining 20.
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits + 4, digits + sizeof digits, n);
    char *from = digits + 4;
    // Example: year 987 with width 4 gets one zero in front and becomes "0987".
    while (written.ptr - from < width)
        *--from = '0';
    line += QLatin1StringView(from, written.ptr - from);
}

void appendCsvCell(QString &line, const ExportCell &cell)
{
    switch (cell.kind) {
    case ExportCell::Kind::Empty:
        return;
    case ExportCell::Kind::Text:
        appendCsvText(line, cell.text);
        return;
    case ExportCell::Kind::Integer:
        // Integer cells hold whole values in a double, so the conversion loses nothing within the
        // fifteen digits readNumber allows.
        appendCsvDigits(line, qint64(cell.number));
        return;
    case ExportCell::Kind::Decimal: {
        const qsizetype from = line.size();
        // QString::number always uses a dot; only the dot in the newly appended part is turned
        // into a decimal comma, with no thousands separators.
        line += QString::number(cell.number, 'f', cell.decimals);
        const qsizetype point = line.indexOf(QLatin1Char('.'), from);
        if (point >= 0)
            line[point] = QLatin1Char(',');
        return;
    }
    case ExportCell::Kind::Date:
    case ExportCell::Kind::DateTime: {
        // dd.MM.yyyy, then HH:mm or HH:mm:ss
        const auto two = [&line](int n) {
            // The `% 10` on the tens keeps the field at exactly two characters.
            line += QLatin1Char(char('0' + n / 10 % 10));
            line += QLatin1Char(char('0' + n % 10));
        };
        const QDate date = cell.moment.date();
        int year = 0, month = 0, day = 0;
        date.getDate(&year, &month, &day);
        two(day);
        line += QLatin1Char('.');
        two(month);
        line += QLatin1Char('.');
        // Negative years cannot go through appendCsvDigits' zero padding, which would put the
        // zeros before the minus sign.
        if (year >= 0)
            appendCsvDigits(line, year, 4);
        else
            line += QString::number(year).rightJustified(4, QLatin1Char('0'));
        if (cell.kind == ExportCell::Kind::DateTime) {
            const QTime time = cell.moment.time();
            line += QLatin1Char(' ');
            two(time.hour());
            line += QLatin1Char(':');
            two(time.minute());
            if (cell.seconds) {
                line += QLatin1Char(':');
                two(time.second());
            }
        }
        return;
    }
    }
}

// A day and time as the spreadsheet counts them: days since 30.12.1899.
double spreadsheetDate(const QDateTime &moment)
{
    // The spreadsheet serial date: 1.1.1900 is 2, and noon on it is 2.5, the fraction being
    // milliseconds of the day over a day's 86400000.
    static const QDate epoch(1899, 12, 30);
    return double(epoch.daysTo(moment.date())) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

struct WorkbookDeleter
{
    // Used only until the workbook is handed to workbook_close, which frees it itself.
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};

} // namespace

ExportCell ExportCell::fromShown(const QVariant &value)
{
    // An absent or null value is an Empty cell.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? momentCell(value.toDate(), QTime(0, 0), false, false) : ExportCell();
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // The seconds are shown only when they are non-zero, so a moment at whole minutes is
        // written as "HH:mm".
        return moment.isValid() ? momentCell(moment.date(), moment.time(), true, moment.time().second() != 0)
                                : ExportCell();
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        ExportCell cell;
        cell.kind = Kind::Integer;
        cell.number = value.toDouble();
        return cell;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        ExportCell cell;
        cell.kind = Kind::Decimal;
        cell.number = value.toDouble();
        // Two decimals, more where the value has them (up to six).
        QString digits = QString::number(cell.number, 'f', 6);
        // Example: 2.5 formats as "2.500000" and trims to "2.5", one decimal raised to two;
        // 3.14159 keeps five; a whole 3.0 trims to "3." and still shows two.
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        cell.decimals = qMax(2, int(digits.size() - digits.indexOf(QLatin1Char('.')) - 1));
        return cell;
    }
    default:
        // Any other type, texts included, goes through the same reading as the list's shown text.
        return cellOfText(value.toString());
    }
}

TableExport::TableExport(QList<Column> columns, int rowCount, RowReader readRow)
    : m_columns(std::move(columns))
    , m_rowCount(rowCount)
    , m_readRow(std::move(readRow))
{
}

// The reader keeps the model pointer and the column list, so the model must outlive the export and
// keep the same rows until it is written.
TableExport TableExport::fromModel(const QAbstractItemModel *model, const QList<int> &columns,
                                   const QList<double> &widths)
{
    QList<Column> shown;
    for (qsizetype i = 0; i < columns.size(); ++i)
        shown.append({model->headerData(columns.at(i), Qt::Horizontal, Qt::DisplayRole).toString(),
                      i < widths.size() ? widths.at(i) : 0});
    return TableExport(shown, model->rowCount(), [model, columns](int row) {
        QVector<ExportCell> cells;
        cells.reserve(columns.size());
        for (const int column : columns)
            cells.append(ExportCell::fromShown(model->index(row, column).data(Qt::DisplayRole)));
        return cells;
    });
}

void TableExport::setSheetName(const QString &name)
{
    QString sheet = name;
    static const QRegularExpression forbidden(QStringLiteral(R"([\[\]:*?/\\])"));
    // Forbidden characters become blanks rather than being dropped, so words around them stay
    // apart.
    sheet.replace(forbidden, QStringLiteral(" "));
    // Cut to 31 before the apostrophes come off, so the name may end shorter than 31.
    sheet = sheet.simplified().left(31);
    // Apostrophes are removed from both ends one by one until neither end has one, then any blanks
    // this exposes are trimmed.
    while (sheet.startsWith(QLatin1Char('\'')) || sheet.endsWith(QLatin1Char('\'')))
        sheet = sheet.startsWith(QLatin1Char('\'')) ? sheet.mid(1) : sheet.chopped(1);
    m_sheetName = sheet.trimmed();
}

TableExport::Format TableExport::formatOf(const QString &path)
{
    // Only a ".csv" suffix in any case chooses CSV; no suffix and any other suffix both give xlsx.
    return QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0 ? Format::Csv
                                                                                           : Format::Xlsx;
}

QString TableExport::withSuffix(const QString &path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".xlsx") : path;
}

QString TableExport::fileFilter()
{
    return QStringLiteral("Proračunska tablica (*.xlsx);;Tekst odvojen točkom sa zarezom (*.csv)");
}

QList<double> TableExport::resolvedWidths() const
{
    QList<double> widths;
    bool measure = false;
    for (const Column &column : m_columns) {
        // A measured column starts at its title's length, so the title always fits.
        widths.append(column.width > 0 ? column.width : double(column.title.size()));
        measure = measure || column.width <= 0;
    }
    if (measure) {
        // Only the first kExportMeasuredRows rows are read for this, so a long list costs at most
        // that many extra row reads.
        for (int row = 0; row < qMin(m_rowCount, kExportMeasuredRows); ++row) {
            const QVector<ExportCell> cells = m_readRow(row);
            for (qsizetype c = 0; c < qMin(cells.size(), m_columns.size()); ++c)
                if (m_columns.at(c).width <= 0)
                    widths[c] = qMax(widths.at(c), shownWidth(cells.at(c)));
        }
    }
    // Measured widths get two characters of margin and are capped at kExportMaxWidth; given widths
    // keep their value up to twice that. Example: an unsized "Iznos" column over integers gives
    // max(5, 12) + 2 = 14.
    for (qsizetype c = 0; c < widths.size(); ++c)
        widths[c] = m_columns.at(c).width > 0 ? qMin(widths.at(c), kExportMaxWidth * 2)
                                               : qMin(widths.at(c) + 2, kExportMaxWidth);
    return widths;
}

bool TableExport::writeCsv(QIODevice &device, ProgressStage *stage) const
{
    QString text;
    text.reserve(64 * 1024);
    // The text is kept between two writes, its room too.
    const auto flush = [&] {
        device.write(text.toUtf8());
        text.resize(0);
    };
    // The UTF-8 byte-order mark goes straight to the device, ahead of the buffered text.
    device.write("\xEF\xBB\xBF");
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        if (c > 0)
            text += QLatin1Char(';');
        appendCsvText(text, m_columns.at(c).title);
    }
    text += QStringLiteral("\r\n");
    for (int row = 0; row < m_rowCount; ++row) {
        // Progress is checked every kExportProgressRows rows; a stop returns false at once, and
        // the rows already flushed are left to the caller's output handling.
        if (stage && row % kExportProgressRows == 0 && !stage->advance(row))
            return false;
        const QVector<ExportCell> cells = m_readRow(row);
        for (qsizetype c = 0; c < m_columns.size(); ++c) {
            if (c > 0)
                text += QLatin1Char(';');
            // A row with fewer cells than columns still gets every separator, so each line has the
            // same field count.
            if (c < cells.size())
                appendCsvCell(text, cells.at(c));
        }
        text += QStringLiteral("\r\n");
        // Flushing in chunks of about 60K characters keeps memory flat for long lists while the
        // buffer's capacity is reused.
        if (text.size() > 60 * 1024)
            flush();
    }
    flush();
    // A final report at m_rowCount; a stop arriving only now still turns the result into false.
    return !stage || stage->advance(m_rowCount);
}

bool TableExport::writeXlsx(const QString &file, ProgressStage *stage, QString *why) const
{
    const QByteArray fileName = QFile::encodeName(file);
    const QByteArray tempFolder = QFile::encodeName(QFileInfo(file).absolutePath());
    lxw_workbook_options options{};
    // Rows go to the file as they are written instead of staying in memory.
    options.constant_memory = LXW_TRUE;
    // Temporary files of constant-memory mode go beside the target file, which write() places in a
    // temporary folder of its own.
    options.tmpdir = const_cast<char *>(tempFolder.constData());
    std::unique_ptr<lxw_workbook, WorkbookDeleter> book(workbook_new_opt(fileName.constData(), &options));
    const auto failed = [why](const QString &cause) {
        if (why)
            *why = cause;
        return false;
    };
    if (!book)
        return failed(QStringLiteral("radnu knjigu nije moguće izraditi."));
    const QByteArray sheetName = (m_sheetName.isEmpty() ? QStringLiteral("Tablica") : m_sheetName).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), sheetName.constData());
    // If the chosen name is refused, the default name is tried before giving up.
    if (!sheet)
        sheet = workbook_add_worksheet(book.get(), "Tablica");
    if (!sheet)
        return failed(QStringLiteral("radnu knjigu nije moguće izraditi."));

    lxw_format *title = workbook_add_format(book.get());
    format_set_bold(title);
    lxw_format *whole = workbook_add_format(book.get());
    format_set_num_format(whole, "0");
    lxw_format *date = workbook_add_format(book.get());
    format_set_num_format(date, "dd.mm.yyyy.");
    lxw_format *minutes = workbook_add_format(book.get());
    format_set_num_format(minutes, "dd.mm.yyyy. hh:mm");
    lxw_format *seconds = workbook_add_format(book.get());
    format_set_num_format(seconds, "dd.mm.yyyy. hh:mm:ss");
    QHash<int, lxw_format *> decimalFormats;
    // One format per decimal count, made the first time it is needed and reused from the hash: 2
    // gives "#,##0.00".
    const auto decimalFormat = [&](int decimals) {
        lxw_format *&format = decimalFormats[decimals];
        if (!format) {
            format = workbook_add_format(book.get());
            format_set_num_format(format, ("#,##0." + QByteArray(decimals, '0')).constData());
        }
        return format;
    };

    const QList<double> widths = resolvedWidths();
    for (qsizetype c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths.at(c), nullptr);
    // With constant_memory set, rows must be written in ascending order, so the widths, the frozen
    // row and the title row all come before any data row.
    worksheet_freeze_panes(sheet, 1, 0);
    for (qsizetype c = 0; c < m_columns.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), m_columns.at(c).title.toUtf8().constData(), title);

    for (int row = 0; row < m_rowCount; ++row) {
        if (stage && row % kExportProgressRows == 0 && !stage->advance(row)) {
            // An empty cause is how the caller tells a stop from a failure.
            if (why)
                why->clear();
            return false;
        }
        const QVector<ExportCell> cells = m_readRow(row);
        const lxw_row_t at = lxw_row_t(row + 1);
        for (qsizetype c = 0; c < qMin(cells.size(), m_columns.size()); ++c) {
            const ExportCell &cell = cells.at(c);
            const lxw_col_t column = lxw_col_t(c);
            switch (cell.kind) {
            case ExportCell::Kind::Empty:
                break;
            case ExportCell::Kind::Text:
                // Text is cut to the cell limit in UTF-16 units before the UTF-8 conversion.
                worksheet_write_string(sheet, at, column, cell.text.left(kExportMaxCellText).toUtf8().constData(),
                                       nullptr);
                break;
            case ExportCell::Kind::Integer:
                worksheet_write_number(sheet, at, column, cell.number, whole);
                break;
            case ExportCell::Kind::Decimal:
                worksheet_write_number(sheet, at, column, cell.number, decimalFormat(cell.decimals));
                break;
            case ExportCell::Kind::Date:
                worksheet_write_number(sheet, at, column, spreadsheetDate(cell.moment), date);
                break;
            case ExportCell::Kind::DateTime:
                worksheet_write_number(sheet, at, column, spreadsheetDate(cell.moment),
                                       cell.seconds ? seconds : minutes);
                break;
            }
        }
    }
    // workbook_close writes and frees the workbook, so ownership is released first to keep the
    // deleter from freeing it a second time.
    const lxw_error closed = workbook_close(book.release());
    if (closed != LXW_NO_ERROR)
        return failed(QStringLiteral("radnu knjigu nije moguće zapisati (%1).")
                          .arg(QString::fromUtf8(lxw_strerror(closed))));
    return !stage || stage->advance(m_rowCount);
}

TableExport::Outcome TableExport::write(const QString &path, Format format, const QStringList &databases,
                                        QString *error) const
{
    // The stage lives for the whole write and ends when this function returns, whatever the
    // result.
    ProgressStage stage(QStringLiteral("Izvoz tablice…"), m_rowCount);
    bool stopped = false;
    // Each kind carries its format's name and the bytes its content begins with: the byte-order
    // mark for CSV, the zip signature for an xlsx.
    const OutputKind kind = format == Format::Csv ? OutputKind{QStringLiteral("CSV"), QByteArray("\xEF\xBB\xBF")}
                                                  : OutputKind{QStringLiteral("XLSX"), QByteArray("PK\x03\x04", 4)};
    const bool written = WriteOutputFile(
        path, kind, databases,
        [&](QIODevice &device, QString *why) {
            if (format == Format::Csv) {
                stopped = !writeCsv(device, &stage);
                return !stopped;
            }
            // The workbook is made in a folder of its own and copied in.
            QTemporaryDir folder;
            if (!folder.isValid()) {
                *why = QStringLiteral("privremenu mapu nije moguće izraditi.");
                return false;
            }
            const QString book = folder.filePath(QStringLiteral("tablica.xlsx"));
            // writeXlsx leaves `why` empty only when the stage was stopped, so an empty cause
            // marks a stop, not a failure.
            if (!writeXlsx(book, &stage, why)) {
                stopped = why->isEmpty();
                return false;
            }
            QFile made(book);
            if (!made.open(QIODevice::ReadOnly)) {
                *why = made.errorString();
                return false;
            }
            // The finished workbook is copied in 1 MiB pieces, and a failed write ends the copy
            // with false.
            while (!made.atEnd())
                if (device.write(made.read(1 << 20)) < 0)
                    return false;
            return true;
        },
        error);
    if (written)
        return Outcome::Written;
    // A stop clears any message, so callers see Stopped with an empty error and never mistake it
    // for a failure.
    if (stopped) {
        if (error)
            error->clear();
        return Outcome::Stopped;
    }
    return Outcome::Failed;
}

} // namespace kalvor
