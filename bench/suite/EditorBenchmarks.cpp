/*
 * Times the order editor window on stored orders while its questions and stored settings stay
 * inside the benchmark. The prompter is installed for the whole function and a guard removes it;
 * ConfigFolder points KALVOR_CONFIG_DIR at a temporary folder until it goes out of scope. The
 * editor gets its own TDataModule1 connection and is warmed once on every chosen order. Three rows
 * follow in order: opening with every tab visited, the recalculate button on the settlement tab,
 * and an unchanged save.
 */
#include "suite/EditorBenchmarks.h"

#include "core/Prompter.h"
#include "core/TDataModule1.h"
#include "orders/ui/TNoviNalog.h"
#include "suite/BenchContext.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <stdexcept>

namespace kalvor::bench {

namespace {

// The editor's questions answered No (the automatic cash entries are not
// wanted on opening); any message means the benchmark went wrong.
class BenchPrompter : public Prompter
{
public:
    // Throwing turns any message the editor would show into a benchmark failure that carries its
    // text.
    void message(const QString &text, Kind) override { throw std::runtime_error(text.toStdString()); }
    bool question(const QString &) override { return false; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QColor> color(const QColor &) override { return std::nullopt; }
    bool login(const QString &, QString &, QString &) override { return false; }
};

// The window positions the editor stores go to a folder of the benchmark's
// own, not to the user's settings.
class ConfigFolder
{
public:
    // m_dir is declared first, so the temporary folder exists before the body reads its path. The
    // old value, and whether it was set at all, are kept so they can be put back exactly.
    ConfigFolder()
        : m_before(qgetenv("KALVOR_CONFIG_DIR"))
        , m_had(qEnvironmentVariableIsSet("KALVOR_CONFIG_DIR"))
    {
        qputenv("KALVOR_CONFIG_DIR", QFile::encodeName(m_dir.path()));
    }
    ~ConfigFolder()
    {
        // A variable that was unset is unset again rather than restored as empty. The folder
        // itself is removed only after this body, once the variable no longer names it.
        if (m_had)
            qputenv("KALVOR_CONFIG_DIR", m_before);
        else
            qunsetenv("KALVOR_CONFIG_DIR");
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_before;
    bool m_had;
};

void settle()
{
    // Posted events are delivered first, then the event loop runs once more, so work the last step
    // queued is done before a timing ends.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

void benchEditor(BenchContext &c)
{
    ConfigFolder config;
    BenchPrompter prompter;
    Prompter::install(&prompter);
    // Declared after the prompter, so it is destroyed first. It uninstalls the prompter on every
    // exit, exceptions included, before the prompter object goes.
    struct Restore
    {
        ~Restore() { Prompter::install(nullptr); }
    } restore;

    // The editor's own connection to the same file, as the program has.
    TDataModule1 data;
    data.DB.open(c.params());
    TNoviNalog editor(data, c.settings());
    editor.show();
    auto *recalculate = editor.findChild<QPushButton *>(QStringLiteral("recalculate"));
    if (!recalculate)
        throw std::runtime_error("the editor has no \"Proračun\"");

    // The run count equals the number of ids returned, and run r opens ids[r].
    const QVector<int> ids = c.someOrders(c.options().runs);
    // One pass to warm the caches, as a user who has worked a while has.
    for (int id : ids)
        editor.prepareExisting(id);

    Sample prepare, drawn, tabs;
    BenchRow open = c.measure(QStringLiteral("editor: open a stored order, every tab filled"), int(ids.size()),
                              [&](int r) {
                                  prepare.add(timeMs([&] {
                                      if (!editor.prepareExisting(ids.at(r)))
                                          throw std::runtime_error("the editor did not open an order");
                                  }));
                                  drawn.add(timeMs(settle));
                                  // Each tab shown once, as a user looking through the order does.
                                  tabs.add(timeMs([&] {
                                      // Ends back on tab 0 so that every run starts from the same
                                      // tab.
                                      for (int tab = 0; tab < editor.tabs()->count(); ++tab)
                                          editor.tabs()->setCurrentIndex(tab);
                                      editor.tabs()->setCurrentIndex(0);
                                      settle();
                                  }));
                              });
    open.goal = QStringLiteral("< 50 ms");
    open.goalMs = 50;
    c.add(open);
    // The part rows copy the measured row and drop its 50 ms goal; only the whole opening is held
    // to a goal.
    BenchRow part = open;
    part.goal.clear();
    part.goalMs = 0;
    part.name = QStringLiteral("… of that: load and fill (TNoviNalog::prepareExisting)");
    part.ours = prepare;
    c.add(part);
    part.name = QStringLiteral("… of that: the first tab laid out and drawn");
    part.ours = drawn;
    c.add(part);
    part.name = QStringLiteral("… of that: every other tab shown once");
    part.ours = tabs;
    c.add(part);

    editor.showTab(EditorTab::Settlement);
    // Loading the order and showing the settlement tab happen outside the returned time. Only the
    // click and the events it queues are timed.
    BenchRow calc = c.measurePart(QStringLiteral("editor: \"Proračun\""), int(ids.size()), [&](int r) {
        editor.prepareExisting(ids.at(r));
        editor.showTab(EditorTab::Settlement);
        settle();
        return timeMs([&] {
            recalculate->click();
            settle();
        });
    });
    calc.goal = QStringLiteral("< 5 ms");
    calc.goalMs = 5;
    c.add(calc);

    // show() and settle() come before the timing, so the row measures only saveOrder on a window
    // already laid out.
    BenchRow save = c.measurePart(QStringLiteral("editor: save a stored order unchanged"), int(ids.size()), [&](int r) {
        editor.prepareExisting(ids.at(r));
        editor.show();
        settle();
        return timeMs([&] {
            if (!editor.saveOrder())
                throw std::runtime_error("the editor did not save an unchanged order");
        });
    });
    save.goal = QStringLiteral("< 30 ms");
    save.goalMs = 30;
    c.add(save);
    data.DB.close();
}

} // namespace kalvor::bench
