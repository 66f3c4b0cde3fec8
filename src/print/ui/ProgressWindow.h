#pragma once

#include "core/ui/WorkProgressWindow.h"
#include "print/PrintProgress.h"

namespace kalvor {

// The progress window of long printouts: the program's window of long work.
using ProgressWindow = WorkProgressWindow;

} // namespace kalvor
