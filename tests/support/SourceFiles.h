#pragma once

#include <QString>

namespace kalvor::test {

// The path of a file of the source tree, given relative to its root
// ("tests/reference/data/tecajna-lista.json"), for the tests' data files.
QString SourcePath(const QString &relative);

} // namespace kalvor::test
