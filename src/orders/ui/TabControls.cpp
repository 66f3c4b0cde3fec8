/*
 * Builds and fills the widgets that the money tabs share: date and amount fields, buttons,
 * read-only row lists and summary lists. FillList refills a table from row texts only when they
 * differ from what it shows, and puts the selection back on the same row index when that row still
 * exists. FillSummary installs a delegate that draws each line from two item data roles, the label
 * on the left and the figure on the right. The selection helpers read the selected ranges, so
 * ChangeSelectedRow, RemoveSelectedRow and FocusListRow act on one row index, with -1 standing for
 * none.
 */
#include "orders/ui/TabControls.h"

#include "core/Amounts.h"
#include "orders/model/EntryChecks.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace kalvor {

namespace {

// A line of a summary list drawn with its label on the left and its figure
// on the right, as amounts stand in every list.
class SummaryLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // initStyleOption fills the copy with the item's text, state and colours; its text is
        // cleared below so that the style draws only the background, selection and focus, and the
        // combined "label\tvalue" display text is never drawn as it is.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // Both parts are drawn inside a 4-unit padding on the left and the right of the item
        // rectangle.
        const QRect text = option.rect.adjusted(4, 0, -4, 0);
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        // The pen follows the selection so that both texts stay readable over the highlight.
        const QPalette::ColorRole role =
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        const QString value = index.data(Qt::UserRole + 1).toString();
        const int valueWidth = option.fontMetrics.horizontalAdvance(value);
        painter->save();
        painter->setPen(option.palette.color(role));
        // The label gets what is left after the figure and an 8-unit gap: in a 200-wide text
        // rectangle with a 60-wide figure it is elided to 132; qMax keeps that width at 0 when the
        // figure alone is wider than the line.
        painter->drawText(text.adjusted(0, 0, -valueWidth - 8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(index.data(Qt::UserRole).toString(), Qt::ElideRight,
                                                        qMax(0, text.width() - valueWidth - 8)));
        painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, value);
        painter->restore();
    }

    // The line is as wide as the list: a long label is shortened so that the
    // figure always shows, instead of the list scrolling sideways.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Only the figure's width plus 40 counts; the label adds nothing to the hint.
        size.setWidth(option.fontMetrics.horizontalAdvance(index.data(Qt::UserRole + 1).toString()) + 40);
        return size;
    }
};

} // namespace

QDateEdit *MakeDateEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    // Day and month with two digits and a four-digit year, each followed by a dot; the calendar
    // popup lets the date be picked instead of typed.
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy."));
    edit->setCalendarPopup(true);
    return edit;
}

QLineEdit *MakeAmountEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Right alignment matches the right-aligned amount columns of the lists.
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

void ShowReadNumberOnLeave(QLineEdit *edit, QString (*format)(double))
{
    // The edit is the connection's context, so the handler goes away with the edit; an empty
    // field, or a text that IsAmountText rejects, is left exactly as typed.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, format] {
        if (!edit->text().trimmed().isEmpty() && IsAmountText(edit->text()))
            edit->setText(format(ParseAmount(edit->text())));
    });
}

QPushButton *MakeButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Without auto-default a button does not become the default one on focus, so Enter in a field
    // of the tab does not press it.
    button->setAutoDefault(false);
    return button;
}

QTableWidget *MakeList(const QString &name, const QStringList &columns, QWidget *parent)
{
    // The column count comes from the header labels; rows are added only by FillList.
    auto *list = new QTableWidget(0, int(columns.size()), parent);
    list->setObjectName(name);
    list->setHorizontalHeaderLabels(columns);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->setVisible(false);
    // Rows are 20 units high by default.
    list->verticalHeader()->setDefaultSectionSize(20);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setAlternatingRowColors(true);
    return list;
}

namespace {

// Whether the list already shows exactly these rows.
bool Shows(const QTableWidget *list, const QVector<QStringList> &rows)
{
    // A different row count always means a refill.
    if (list->rowCount() != rows.size())
        return false;
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < list->columnCount(); ++c) {
            const QTableWidgetItem *item = list->item(r, c);
            // A missing item or any differing text forces a refill; a row with fewer texts than
            // columns compares its missing columns as empty, as FillList fills them, so a list
            // just filled from these rows compares equal next time.
            if (!item || item->text() != (c < rows.at(r).size() ? rows.at(r).at(c) : QString()))
                return false;
        }
    }
    return true;
}

} // namespace

void FillList(QTableWidget *list, const QVector<QStringList> &rows, const QVector<int> &rightAligned)
{
    // A recalculation refills every list; one whose rows did not change
    // keeps its items, its widths and its selection.
    if (Shows(list, rows))
        return;
    // The selection is read before the rows are replaced and restored by index: after a change the
    // same position is selected, whatever entry now stands there, and none when the list shrank
    // below it.
    const int current = SelectedRow(list);
    list->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < list->columnCount(); ++c) {
            // Texts beyond the column count are ignored, and missing ones become empty items, so
            // every cell has an item.
            auto *item = new QTableWidgetItem(c < rows.at(r).size() ? rows.at(r).at(c) : QString());
            if (rightAligned.contains(c))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list->setItem(r, c, item);
        }
    }
    if (current >= 0 && current < list->rowCount())
        list->selectRow(current);
    // Column widths follow the contents only when the list was actually refilled.
    list->resizeColumnsToContents();
}

void FillSummary(QListWidget *list, const QVector<SummaryLine> &lines)
{
    // The delegate is installed once per list, with the list as its parent; later fills find it
    // and keep it.
    if (!dynamic_cast<SummaryLineDelegate *>(list->itemDelegate()))
        list->setItemDelegate(new SummaryLineDelegate(list));
    // Unlike FillList, a summary is always rebuilt from scratch.
    list->clear();
    for (const SummaryLine &line : lines) {
        // The display text holds both parts, so that the default size hint and anything reading
        // the display role still see the whole line; the delegate draws from the two user roles
        // instead.
        auto *item = new QListWidgetItem(line.label + QStringLiteral("\t") + line.value, list);
        item->setData(Qt::UserRole, line.label);
        item->setData(Qt::UserRole + 1, line.value);
    }
}

int SelectedRow(const QTableWidget *list)
{
    const QList<QTableWidgetSelectionRange> ranges = list->selectedRanges();
    // The top row of the first selected range; under single selection that is the one selected
    // row.
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void ChangeSelectedRow(const QTableWidget *list, const std::function<bool()> &accepted,
                       const std::function<void(int)> &change)
{
    const int row = SelectedRow(list);
    // `accepted` runs only when a row is selected, so its refusal never shows for a list without a
    // selection.
    if (row >= 0 && accepted())
        change(row);
}

void RemoveSelectedRow(const QTableWidget *list, const std::function<void(int)> &remove)
{
    const int row = SelectedRow(list);
    if (row >= 0)
        remove(row);
}

void FocusListRow(QTableWidget *list, int row)
{
    // A row outside the list selects nothing; the list still gets the focus below.
    if (row >= 0 && row < list->rowCount()) {
        list->selectRow(row);
        list->scrollToItem(list->item(row, 0));
    }
    list->setFocus();
}

QVector<int> SelectedRows(const QTableWidget *list)
{
    QVector<int> rows;
    // Every row of every selected range is listed, top to bottom within a range.
    for (const QTableWidgetSelectionRange &range : list->selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            rows << r;
    return rows;
}

} // namespace kalvor
