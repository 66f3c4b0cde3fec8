#pragma once

#include <QByteArray>
#include <QString>

namespace kalvor {

// A file that the user names, read whole but bounded. Only an ordinary file
// is opened: a folder, a device or a named pipe is NotAFile (/dev/zero would
// never end, a pipe would wait for a writer). A file larger than `maxSize`
// bytes is TooLarge before anything is read, and again when it grows while
// it is read (one byte past the limit is read to tell).
enum class InputFileStatus { Read, Missing, NotAFile, TooLarge, Unreadable };
InputFileStatus ReadInputFile(const QString &path, qint64 maxSize, QByteArray *bytes);

} // namespace kalvor
