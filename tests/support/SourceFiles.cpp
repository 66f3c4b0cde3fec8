/*
 * Joins a relative path onto the source root given by the KALVOR_SOURCE_ROOT macro.
 */
#include "support/SourceFiles.h"

#include <QDir>

namespace kalvor::test {

QString SourcePath(const QString &relative)
{
    return QDir(QStringLiteral(KALVOR_SOURCE_ROOT)).filePath(relative);
}

} // namespace kalvor::test
