/*
 * Shows the periodic records (services, insurance, registrations) that the status check reports as
 * due. The user can mark an item done or not done from the list's context menu, and a double-click
 * opens the record in the dialog for its kind. runCheck is the single reload path: it combines the
 * settings, the chosen kind and today's date (which setToday can override), runs RunStatusCheck on
 * the shared transaction and filters the result by "show all". A mark writes through
 * PeriodicRecordRepository and then updates only that model row, without running the check again.
 */
#include "vehicles/ui/TStatusProvjeraForm.h"

#include "core/Prompter.h"
#include "core/Settings.h"
#include "core/TDataModule1.h"
#include "core/db/DbError.h"
#include "core/ui/ListViews.h"
#include "vehicles/PeriodicRecordRepository.h"
#include "vehicles/StatusCheckModel.h"
#include "vehicles/ui/PeriodicDialogs.h"
#include "vehicles/ui/PeriodicRecordDialog.h"
#include "vehicles/ui/PeriodicWidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// "Vozilo": the plate, then the make and model in blue.
class VehicleCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cell's display text is the plate followed by the make. The make's length is cut from the
    // end to get the plate. Example: "ZG123AB Iveco Daily" with make "Iveco Daily" (11 of 19
    // characters) keeps the first 8 characters, trimmed to "ZG123AB". The standard item is drawn
    // with the plate only, and the make is painted over it.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString make = index.data(StatusCheckModel::MakeAndModelRole).toString();
        const QString text = plain.text;
        // With an empty make, the whole text counts as the plate.
        const QString plate = text.left(text.size() - make.size()).trimmed();
        plain.text = plate;
        plain.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        painter->save();
        // The make starts after the plate's width plus one space plus 4 pixels, measured from the
        // left edge of the cell.
        const int left = plain.fontMetrics.horizontalAdvance(plate + u' ') + 4;
        painter->setFont(plain.font);
        painter->setPen(option.state & QStyle::State_Selected ? QColor(Qt::yellow) : QColor(Qt::blue));
        painter->drawText(option.rect.adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, make);
        painter->restore();
    }
};

// The action is parented to the list and added to its actions; with ActionsContextMenu set on the
// list, these actions become its right-click menu.
QAction *menuEntry(QTableView *list, const QString &text, const char *name)
{
    auto *action = new QAction(text, list);
    action->setObjectName(QLatin1String(name));
    list->addAction(action);
    return action;
}

} // namespace

TStatusProvjeraForm::TStatusProvjeraForm(TDataModule1 &data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("TStatusProvjeraForm"));
    setWindowTitle(QStringLiteral("Provjera statusa periodičkih stavki"));
    // One dialog per kind, created once: the values 0 to 2 of PeriodicKind index m_dialogs, which
    // openSelected relies on.
    for (int kind = 0; kind < 3; ++kind)
        m_dialogs[kind] = CreatePeriodicDialog(data, PeriodicKind(kind), this);
    m_model = new StatusCheckModel(this);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("evidencija"));
    // Positions 0 and 1 (all, and the dashed separator) mean every kind; positions 2 to 4 map to
    // kinds 0 to 2.
    m_kind->addItems({QStringLiteral("Sve evidencije"), QStringLiteral("------"), QStringLiteral("Servisi vozila"),
                      QStringLiteral("Osiguranje vozila"), QStringLiteral("Registracije vozila")});
    m_showAll = new QCheckBox(QStringLiteral("Prikaži sve stavke - i riješene/obavljene"), this);
    m_showAll->setObjectName(QStringLiteral("showAll"));
    m_list = new QTableView(this);
    SetUpListView(m_list, m_model, QStringLiteral("statusList"));
    m_list->setItemDelegateForColumn(StatusCheckModel::VehicleColumn, new VehicleCellDelegate(m_list));
    m_ok = new QPushButton(QStringLiteral("U redu"), this);
    m_ok->setObjectName(QStringLiteral("ok"));

    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(menuEntry(m_list, QStringLiteral("Obavljeno danas"), "doneToday"), &QAction::triggered, this,
            &TStatusProvjeraForm::markDoneToday);
    connect(menuEntry(m_list, QStringLiteral("Obavljeno jučer"), "doneYesterday"), &QAction::triggered, this,
            &TStatusProvjeraForm::markDoneYesterday);
    connect(menuEntry(m_list, QStringLiteral("Obavljeno"), "done"), &QAction::triggered, this,
            &TStatusProvjeraForm::markDone);
    connect(menuEntry(m_list, QStringLiteral("Nije obavljeno"), "notDone"), &QAction::triggered, this,
            &TStatusProvjeraForm::markNotDone);
    InstallExportTableAction(m_list);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Evidencija:"), this));
    top->addWidget(m_kind);
    top->addSpacing(12);
    top->addWidget(m_showAll);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(1250, 500);

    // Changing the kind or the "show all" box reruns the check immediately.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &TStatusProvjeraForm::runCheck);
    connect(m_showAll, &QCheckBox::toggled, this, &TStatusProvjeraForm::runCheck);
    connect(m_list, &QTableView::doubleClicked, this, &TStatusProvjeraForm::openSelected);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TStatusProvjeraForm::setMode(int mode)
{
    // The blocker stops currentIndexChanged from triggering a second check, so runCheck below runs
    // exactly once, even when the index does change. Example: mode 1 selects position 3
    // (insurance); mode -1 or 7 selects position 0.
    const QSignalBlocker block(m_kind);
    m_kind->setCurrentIndex(mode < 0 || mode > 2 ? 0 : mode + 2);
    runCheck();
}

int TStatusProvjeraForm::run(int mode)
{
    setMode(mode);
    return exec();
}

std::optional<PeriodicKind> TStatusProvjeraForm::chosenKind() const
{
    const int position = m_kind->currentIndex();
    // Position 4 gives kind 2; the separator at position 1 behaves like "Sve evidencije".
    return position < 2 ? std::nullopt : std::optional(PeriodicKind(position - 2));
}

QDate TStatusProvjeraForm::today() const
{
    // A default-constructed QDate is invalid, so the real date is used until setToday is given a
    // valid one.
    return m_today.isValid() ? m_today : QDate::currentDate();
}

void TStatusProvjeraForm::runCheck()
{
    StatusCheckOptions options = StatusCheckOptions::fromSettings(
        Settings::current(), chosenKind(), today());
    // The forecast is switched on whatever the settings say.
    options.forecast = true;
    try {
        const QVector<DueItem> items = RunStatusCheck(m_data.IBTransaction1, options);
        // On a database error the model is not reloaded and keeps the previous rows; the columns
        // are still resized below.
        ReloadKeepingRow(m_list, [&] { m_model->setRows(VisibleDueItems(items, m_showAll->isChecked())); });
    } catch (const db::DbError &e) {
        ShowDbError(e);
    }
    m_list->resizeColumnsToContents();
}

void TStatusProvjeraForm::mark(bool done, const std::optional<QDate> &day, bool withDay)
{
    const int row = CurrentRow(m_list);
    // keyAt gives -1 when no item is selected, and nothing is written in that case.
    const int id = m_model->keyAt(row);
    if (id == -1)
        return;
    try {
        PeriodicRecordRepository repository(m_data);
        // The day is passed on only when withDay is set; "Obavljeno" passes none.
        if (!done)
            repository.markNotDone(id);
        else
            repository.markDone(id, withDay ? day : std::nullopt);
    } catch (const db::DbError &e) {
        ShowDbError(e);
        return;
    }
    // The model row changes only after the repository call succeeded; a failure returns above,
    // leaving the row as it was.
    m_model->setDone(row, done);
    SetCurrentRow(m_list, row);
}

void TStatusProvjeraForm::markDoneToday()
{
    mark(true, today(), true);
}

void TStatusProvjeraForm::markDoneYesterday()
{
    // Yesterday is counted from today(), so a date set through setToday moves it too.
    mark(true, today().addDays(-1), true);
}

void TStatusProvjeraForm::markDone()
{
    mark(true, std::nullopt, false);
}

void TStatusProvjeraForm::markNotDone()
{
    mark(false, std::nullopt, false);
}

void TStatusProvjeraForm::openSelected()
{
    const int row = CurrentRow(m_list);
    if (row < 0)
        return;
    const DueItem &item = m_model->record(row);
    // The item's kind picks the dialog; the check reruns only when the dialog was accepted.
    if (m_dialogs[int(item.record.kind)]->run(item.id) == QDialog::Accepted)
        runCheck();
}

} // namespace kalvor
