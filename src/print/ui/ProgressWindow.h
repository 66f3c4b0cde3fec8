#pragma once

#include "core/ui/WorkProgressWindow.h"

namespace kalvor {

// The progress window of long printouts: the program's window of long work.
using ProgressWindow = WorkProgressWindow;

} // namespace kalvor
