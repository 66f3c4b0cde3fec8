#include "core/ui/ListColumnFit.h"

#include <QHeaderView>
#include <QList>
#include <QSet>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <map>

namespace kalvor {

namespace {

// How many distinct texts of a column are measured, the longest first.
constexpr int kMeasuredTexts = 48;

// The cell width the view's delegate asks for at the widest of the longest
// texts of `column`; 0 for a column without rows.
int widestCell(const QTableView *view, int column)
{
    const QAbstractItemModel *model = view->model();
    const QModelIndex root = view->rootIndex();
    const int rows = model->rowCount(root);
    // The rows by the length of their text, longest first.
    std::map<int, QList<int>, std::greater<int>> rowsByLength;
    for (int row = 0; row < rows; ++row) {
        if (view->isRowHidden(row))
            continue;
        const int length = int(model->index(row, column, root).data(Qt::DisplayRole).toString().size());
        rowsByLength[length].append(row);
    }
    int widest = 0;
    int measured = 0;
    QSet<QString> seen;
    for (auto it = rowsByLength.cbegin(); it != rowsByLength.cend() && measured < kMeasuredTexts; ++it) {
        for (int row : it->second) {
            const QModelIndex index = model->index(row, column, root);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (seen.contains(text))
                continue;
            seen.insert(text);
            widest = std::max(widest, view->sizeHintForIndex(index).width());
            if (++measured == kMeasuredTexts)
                break;
        }
    }
    return widest;
}

} // namespace

void FitColumnsToLongestTexts(QTableView *view)
{
    if (!view->model())
        return;
    view->ensurePolished();
    QHeaderView *header = view->horizontalHeader();
    const int columns = header->count();
    // The section that the header stretches over what is left.
    int stretched = -1;
    if (header->stretchLastSection())
        for (int visual = columns - 1; visual >= 0 && stretched < 0; --visual)
            if (!header->isSectionHidden(header->logicalIndex(visual)))
                stretched = header->logicalIndex(visual);
    for (int column = 0; column < columns; ++column) {
        if (header->isSectionHidden(column) || column == stretched)
            continue;
        int content = widestCell(view, column);
        if (view->showGrid())
            ++content;
        const int width = std::clamp(std::max(content, header->sectionSizeHint(column)), header->minimumSectionSize(),
                                     header->maximumSectionSize());
        header->resizeSection(column, width);
    }
}

} // namespace kalvor
