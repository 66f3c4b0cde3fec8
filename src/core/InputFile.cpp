/*
 * Reads a named file whole into `bytes`. File metadata rules out a missing path, a non-file or an
 * oversized file before anything is opened.
 */
#include "core/InputFile.h"

#include <QFile>
#include <QFileInfo>

namespace kalvor {

InputFileStatus ReadInputFile(const QString &path, qint64 maxSize, QByteArray *bytes)
{
    // Cleared first, so every status but Read leaves `bytes` empty.
    bytes->clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return InputFileStatus::Missing;
    if (!info.isFile())
        return InputFileStatus::NotAFile;
    if (info.size() > maxSize)
        return InputFileStatus::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return InputFileStatus::Unreadable;
    // One byte past the limit is asked for. A file that grew after the size check, say to 101
    // bytes with a limit of 100, still shows as TooLarge.
    QByteArray read = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return InputFileStatus::Unreadable;
    if (read.size() > maxSize)
        return InputFileStatus::TooLarge;
    *bytes = std::move(read);
    return InputFileStatus::Read;
}

} // namespace kalvor
