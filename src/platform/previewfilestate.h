#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

// What tells one state of a file from another: which file it is, its size, and when its
// bytes and its entry last changed, to the nanosecond.
struct FileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    qint64 changedNs = 0;  // the entry's change, which nobody can set back
};
// The entity tag of the state stamp describes, or nothing while the file changed less than
// settleNs before nowNs: the system stamps files from a clock that advances in steps (of a
// few milliseconds, or whole seconds on some file systems), so a file rewritten again in the
// same step, to the same size, would keep its stamp.
std::optional<QByteArray> resourceTag(const FileStamp &stamp, qint64 nowNs, qint64 settleNs);

// The stamp of the file at path (links followed), or of the one open as descriptor: of what
// is served, even if its name has meanwhile been given to another. Nothing for what is no
// plain file.
std::optional<FileStamp> fileStamp(const QString &path);
std::optional<FileStamp> fileStamp(int descriptor);
// The system's clock, in nanoseconds since the epoch, as file stamps are.
qint64 clockNowNs();

// The entity tag of the file at path (links followed) as it is now, by the rule of
// resourceTag; nothing for a file that is not there or changed lately.
std::optional<QByteArray> currentResourceTag(const QString &path, std::chrono::nanoseconds settle);

// A tag as it goes into an address: without its quotes.
QByteArray tagInAddress(const QByteArray &tag);
