#pragma once

class QTableView;

namespace kalvor {

// Sizes the columns of a list to their texts as resizeColumnsToContents()
// does (each column the wider of its header and the widest cell the item
// delegate gives, within the header's section limits; the stretched last
// column left to the stretch), for lists of thousands of rows: only the
// cells with the longest texts of their column are measured, where Qt lays
// out the text of every cell of the first thousand rows. The texts of these
// lists are figures, dates and short labels whose width follows their length;
// every row is looked at for its length, so a wide text after the
// thousandth row widens its column too. A column of a few dozen distinct
// texts has every one of them measured, and so Qt's width.
void FitColumnsToLongestTexts(QTableView *view);

} // namespace kalvor
