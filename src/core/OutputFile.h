#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace kalvor {

// What a writer puts into its files: the name the messages use ("PDF") and
// the bytes every such file begins with ("%PDF-"); an existing file that does
// not begin with them is not one of its files and is never written over.
// Empty bytes: any ordinary file may be replaced.
struct OutputKind
{
    QString name;
    QByteArray signature;
};

// Every file the program writes (a PDF of a printout, an export) goes through
// here, so that a mistyped or malicious path never destroys data. A file is
// never written over
//  - when it is a database the program reads (`databases`: the names as the
//    connection takes them, "/path/x.fdb" or "host:/path/x.fdb"), compared by
//    device and inode, whatever path names it;
//  - when it is a Firebird database of any program, recognised by its header
//    page;
//  - when it is a folder, or anything but an ordinary file (a device such as
//    /dev/full, a named pipe, a socket);
//  - when it is an ordinary file that is not of the kind written (see
//    OutputKind); an empty file may be replaced.
// A symbolic link is judged by the file it points to.

// Why `path` must not be written; empty when it may.
QString OutputFileRefusal(const QString &path, const OutputKind &kind, const QStringList &databases);

// True when the file begins with the header page of a Firebird (or InterBase)
// database.
bool IsFirebirdDatabaseFile(const QString &path);

// Writes a file whole or not at all: after the checks above, `write` fills a
// temporary file beside the target, which replaces the target only when every
// byte was written and flushed. `write` returns false, with its reason in
// *why, when it could not produce the content. False with the user's message
// in *error (naming the kind, the path and the cause, a full disk among them)
// when the file was refused or not written; the target is then unchanged.
bool WriteOutputFile(const QString &path, const OutputKind &kind, const QStringList &databases,
                     const std::function<bool(QIODevice &device, QString *why)> &write, QString *error);

} // namespace kalvor
