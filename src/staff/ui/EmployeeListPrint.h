#pragma once

namespace kalvor {

class EmployeeListModel;
class TPreviewForm;

// Lays the printed list of the employees of `list` (in list order) into the
// preview window, with its page range; the print time is now and the
// heading line the setting `THead`. Returns the page count.
int printEmployeeList(const EmployeeListModel &list, TPreviewForm &preview);

} // namespace kalvor
