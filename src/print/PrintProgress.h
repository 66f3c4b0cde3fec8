#pragma once

#include "core/WorkProgress.h"

namespace kalvor {

// The progress of a long printout, laying out its pages and sending them to
// a printer: the progress of any long work.
using PrintProgress = WorkProgress;

} // namespace kalvor
