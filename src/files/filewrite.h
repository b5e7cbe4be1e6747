#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFileDevice;

// Writing a whole file over an old one without losing the old one, and without changing
// what the file is to everything else that knows it: its other hard links, its owner and
// group, its permission bits.

enum class FileWriteMode { Replaced, InPlace };

enum class FileWriteFailure {
    None,
    ReadOnly,       // its owner marked it read-only (no write bit for the owner)
    NotRegularFile, // a folder or a device stands at the path
    Failed,         // the file system refused; error tells why
};

struct FileWriteResult
{
    bool ok = false;
    FileWriteMode mode = FileWriteMode::Replaced; // which way the write went
    FileWriteFailure failure = FileWriteFailure::None;
    QString error;
    // A write in place that failed after it began keeps a whole copy of the old file here
    // (the file itself may hold part of the new text); empty otherwise.
    QString keptCopy;
};

// What goes into the file. write puts it into out from the start and may be called twice
// (when replacing fails and the file is then written in place); size is what it is
// expected to write, reserved on the disk before an old file is touched.
struct FileContent
{
    qint64 size = 0;
    std::function<bool(QFileDevice &out, QString *error)> write;
};

struct FileWriteOptions
{
    // The permission bits the file gets, less the process's umask, as a new file would;
    // unset: an existing file keeps its own, a new one gets 0666 less the umask.
    std::optional<unsigned> permissions;
};

// Writes content to path (a link is followed to its file). Normally to a temporary file
// beside it that then replaces path, so a failure leaves the old file as it was; the new
// file gets the old one's owner and group (when the process may give them) and its
// permission bits. In place instead when path has more than one hard link (a replacement
// would leave the other names with the old text), and when the folder refuses the
// temporary file (creating or renaming it) while path can be written: then a whole copy of
// the old file is kept first, beside it or in the program's cache folder, and removed once
// the new bytes are on the disk. The copy gets its kept name only once it is whole and on
// the disk; until then its name ends in ".part". A file its owner marked read-only is refused.
FileWriteResult writeFileContent(const QString &path, const FileContent &content, const FileWriteOptions &options = {});

FileContent contentOf(const QByteArray &bytes);

// The whole copies of path's old text that writes in place kept beside it and never removed
// (a write stopped before its end: the program killed, the power cut), in name order. Each
// is path's name with ".old-" and six letters or digits.
QStringList keptCopiesBeside(const QString &path);
// The copies that such a write began beside path and never finished (stopped while it
// copied, before path itself was touched), in name order: named as the whole ones, with
// ".part" after them. Each holds part of the old text at most.
QStringList partialCopiesBeside(const QString &path);

// The process's file creation mask.
unsigned processUmask();

// For tests: the steps of a write in place at which fault is called, with the copy's path.
enum class InPlaceWriteStep {
    Copying,  // after each piece of the old file written into the copy, still under its ".part" name
    CopyKept, // the copy whole under its kept name, before the new bytes go in
};
// Returning false fails the write at that step, as a full disk would.
void setInPlaceWriteFault(std::function<bool(InPlaceWriteStep step, const QString &copy)> fault);
