#pragma once

#include <QByteArray>
#include <QString>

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

// The message an import shows when its file was refused.
QString importRefusalMessage(FileRefusal refusal);

enum class FileWriteMode { Replaced, InPlace };

// Writes bytes to path: normally to a temporary file beside it that then replaces path, so
// a failure leaves the old file as it was. In place instead when path has more than one
// hard link (a replacement would leave the other names with the old text), and when the
// folder refuses the temporary file (creating or renaming it) while path can be written.
// mode, when given, tells which way a successful write took.
bool writeDocumentFile(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                       FileWriteMode *mode = nullptr);
