#pragma once

#include <QByteArray>
#include <QString>

#include "filewrite.h"

// Getting a document's bytes in from and out to the file system without blocking on what
// is not a file, without running out of memory, and without losing the old file.

// Files larger than this are not opened: a document takes several times its size in
// memory (text, character formats, layout, undo snapshots), which must leave room to spare
// on a machine with 4 GB.
constexpr qint64 MaxDocumentFileBytes = 64LL * 1024 * 1024;

enum class FileRefusal {
    None,           // read
    Unreadable,     // missing, no access, or a read error
    NotRegularFile, // a folder, named pipe, socket or device
    TooLarge,       // over the size limit
};

struct DocumentFileRead
{
    QByteArray bytes;
    FileRefusal refusal = FileRefusal::None;
    QString error; // why, for logs and tests
};

// Reads path whole when it is a regular file of at most maxBytes. What the path names is
// checked on the opened handle before anything is read, and opening never waits: a named
// pipe is refused, not waited on.
DocumentFileRead readDocumentFile(const QString &path, qint64 maxBytes = MaxDocumentFileBytes);

// The message shown when a file was refused: for an import ("Cannot import file. ...") or
// for a command that opens the file in a window of its own ("Cannot open file. ...").
enum class FileUse { Import, Open };
QString fileRefusalMessage(FileRefusal refusal, FileUse use = FileUse::Import);

// Writes a document's bytes to path the safe way (see writeFileContent): replacing it
// whole, or in place when it has other hard links or its folder takes no temporary file.
FileWriteResult writeDocumentFile(const QString &path, const QByteArray &bytes);

// What a document's file held when the document last read or wrote it.
struct FileStamp
{
    QString path;
    qint64 size = -1;
    QByteArray digest;
};

FileStamp stampOf(const QString &path, const QByteArray &bytes);

// Whether another program has written the stamped file since: it now holds other bytes.
// A file since removed or no longer readable does not count, as writing it loses nothing.
bool changedSince(const FileStamp &stamp);
