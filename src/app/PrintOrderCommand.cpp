/*
 * Writes the printout of one stored travel order as a PDF, with no interaction. For the run, a
 * CommandPrompter is installed as the Prompter, so messages raised while the order opens go to the
 * error stream and every question is answered no. The Restore guard uninstalls it on every way out
 * of the function. The order is opened in OrderEditing's Existing mode and checked for printable
 * content. Its printout data is then built, drawn on the whole sheet and saved. Each return after
 * the database opens closes it explicitly.
 */
#include "PrintOrderCommand.h"

#include "CommandConnection.h"
#include "CommandLine.h"

#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "orders/documents/OrderPrintouts.h"
#include "orders/editing/OrderEditing.h"
#include "orders/ui/OrderPrinting.h"
#include "print/PageOutput.h"
#include "print/PrintDocument.h"

using namespace kalvor;

namespace {

// Messages of the opening go to the error stream; questions are answered
// No, so that the stored order is printed as it is.
class CommandPrompter : public Prompter
{
public:
    // Holds a reference to err, so the stream must outlive the prompter. Here both belong to
    // printOrderCommand's scope.
    explicit CommandPrompter(QTextStream &err)
        : m_err(err)
    {
    }
    // The message kind is ignored. Every message is written and flushed at once and counted in
    // messages.
    void message(const QString &text, Kind) override
    {
        m_err << text << '\n';
        m_err.flush();
        ++messages;
    }
    // Answering every question no keeps the opening from changing the stored order before it is
    // printed.
    bool question(const QString &) override { return false; }
    // Dialogs have no one to answer them: file names come back empty, no colour is chosen and a
    // login is declined.
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QColor> color(const QColor &) override { return std::nullopt; }
    bool login(const QString &, QString &, QString &) override { return false; }
    int messages = 0;

private:
    QTextStream &m_err;
};

} // namespace

int printOrderCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    // Maps each --what keyword to its printout kind. It is built once, on the first call.
    static const QHash<QString, OrderPrintout> kinds = {
        {QStringLiteral("vehicle"), OrderPrintout::Vehicle},
        {QStringLiteral("driver"), OrderPrintout::Driver},
        {QStringLiteral("employees"), OrderPrintout::Employees},
        {QStringLiteral("complete"), OrderPrintout::Complete},
        {QStringLiteral("vouchers-advances"), OrderPrintout::VouchersAdvances},
        {QStringLiteral("vouchers-other"), OrderPrintout::VouchersOther},
        {QStringLiteral("vouchers-all"), OrderPrintout::VouchersAll},
    };
    // The command line has checked the id, the document and --internal.
    const int id = line.id();
    const QString what = line.value(QStringLiteral("what"));
    const QString pdf = line.value(QStringLiteral("pdf"));
    const QString internal = line.value(QStringLiteral("internal"));
    const bool colour = line.isSet(QStringLiteral("colour"));

    Settings &settings = Settings::current();
    int exitCode = 0;
    const std::optional<db::ConnectParams> connection = StartCommand(settings, line, err, exitCode);
    if (!connection)
        return exitCode;
    const db::ConnectParams params = *connection;

    CommandPrompter prompter(err);
    // Restore's destructor installs nullptr when the function's scope ends, whether by return or
    // exception, so no later code reaches this prompter.
    Prompter::install(&prompter);
    struct Restore
    {
        ~Restore() { Prompter::install(nullptr); }
    } restore;
    TDataModule1 data;
    try {
        data.DB.open(params);
    } catch (const db::DbError &e) {
        err << CommandDatabaseMessage(e, params.databaseName) << '\n';
        err.flush();
        return 1;
    }
    // Relies on the command line's earlier check of --what; the lookup itself accepts any key.
    const OrderPrintout printout = kinds.value(what);
    DocumentSwitches switches;
    switches.colour = colour;
    // Any --internal value other than exactly "0" turns the internal switch on.
    switches.internal = internal != u"0";
    QString error;
    bool written = false;
    {
        OrderEditing editing(data, settings);
        if (!editing.open(OrderEditing::Mode::Existing, id)) {
            err << "Nalog ne postoji ili se ne može otvoriti: " << id << '\n';
            err.flush();
            data.DB.close();
            return 1;
        }
        // The check runs before building, so an order with nothing of this kind gets the common
        // message and exit 1.
        if (NothingToPrint(DocumentSourceOf(editing), printout)) {
            err << NothingToPrintMessage() << '\n';
            err.flush();
            data.DB.close();
            return 1;
        }
        OrderPrintoutData printed;
        try {
            // Building the printout reads the database, so its DbError is caught here and the
            // database is closed before exit 1.
            printed = BuildOrderPrintout(DocumentSourceOf(editing), printout, switches);
        } catch (const db::DbError &e) {
            err << CommandDatabaseMessage(e, params.databaseName) << '\n';
            err.flush();
            data.DB.close();
            return 1;
        }
        PrintDocument doc;
        const Orientation orientation = PrintoutOrientation(printout);
        // Drawing happens between beginDoc and endDoc. The orientation chosen for the kind is used
        // for the page, the whole-sheet rectangle and the PDF alike.
        doc.beginDoc(orientation, PrintoutTitle(printout));
        DrawOrderPrintout(doc, wholeSheet(orientation), printed);
        doc.endDoc();
        // The file name and page count are printed only when the PDF was written. The save error
        // is reported after the block closes.
        written = savePdf(doc.pages(), orientation, doc.title(), pdf, &error, {params.databaseName});
        if (written)
            out << pdf << ": " << doc.pageCount() << '\n';
    }
    data.DB.close();
    if (!written) {
        err << error << '\n';
        err.flush();
        return 1;
    }
    out.flush();
    return 0;
}
