#pragma once

namespace kalvor::bench {

class BenchContext;

// A complete stored order of three employees drawn and written as PDF, as
// the command line does: opened as in the editor, its documents built and
// drawn, the pages saved.
void benchOrderDocuments(BenchContext &c);

} // namespace kalvor::bench
