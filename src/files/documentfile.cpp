/*
 * Reads a document file whole under a size limit, turning each failure into a FileRefusal with a
 * reason, and words refusals for the user; writing goes through writeFileContent. A stamp of path,
 * size and SHA-256 digest, taken when the document read or wrote the file, lets changedSince tell
 * whether the file's bytes differ now.
 */
#include "documentfile.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 ReadPieceBytes = 1 << 20;

QString systemError(int code)
{
    return QString::fromLocal8Bit(strerror(code));
}

} // namespace

DocumentFileRead readDocumentFile(const QString &path, qint64 maxBytes)
{
    DocumentFileRead read;
    // Clearing bytes means a refused read never carries part of a file.
    const auto refuse = [&](FileRefusal refusal, const QString &why) {
        read.bytes.clear();
        read.refusal = refusal;
        read.error = why;
        return read;
    };
    // Non-blocking, so that opening a named pipe returns at once instead of waiting for a
    // writer; for a regular file the flag changes nothing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(FileRefusal::Unreadable, systemError(errno));
    QFile file;
    // A descriptor QFile failed to adopt is not owned by it, so it is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(FileRefusal::Unreadable, file.errorString());
    }
    struct stat info {};
    // Type and size come from the open descriptor, so they belong to the file actually read, not
    // to whatever the path names later.
    if (::fstat(fd, &info) != 0)
        return refuse(FileRefusal::Unreadable, systemError(errno));
    if (!S_ISREG(info.st_mode))
        return refuse(FileRefusal::NotRegularFile, QStringLiteral("not a regular file"));
    if (info.st_size > maxBytes)
        return refuse(FileRefusal::TooLarge, QStringLiteral("larger than %1 bytes").arg(maxBytes));
    // Room for what the file holds, not for the limit: one byte more than its size tells
    // a file that grew meanwhile (or one, as in /proc, whose size says nothing), and the
    // rest comes in pieces up to one byte over the limit.
    read.bytes = file.read(info.st_size + 1);
    // Example: maxBytes 100, st_size 40, but the file now holds 150 bytes: the first read gives
    // 41, one piece of 60 brings it to 101, the loop stops, and the size check below refuses it as
    // too large.
    while (file.error() == QFileDevice::NoError && read.bytes.size() > info.st_size
           && read.bytes.size() <= maxBytes) {
        const QByteArray more = file.read(std::min<qint64>(ReadPieceBytes, maxBytes + 1 - read.bytes.size()));
        if (more.isEmpty())
            break;
        read.bytes += more;
    }
    if (file.error() != QFileDevice::NoError)
        return refuse(FileRefusal::Unreadable, file.errorString());
    if (read.bytes.size() > maxBytes)
        return refuse(FileRefusal::TooLarge, QStringLiteral("larger than %1 bytes").arg(maxBytes));
    return read;
}

QString fileRefusalMessage(FileRefusal refusal, FileUse use)
{
    const bool import = use == FileUse::Import;
    const QString cannot = import ? QStringLiteral("Cannot import file.  ") : QStringLiteral("Cannot open file.  ");
    switch (refusal) {
    case FileRefusal::NotRegularFile:
        return cannot + QStringLiteral("It is a folder, a named pipe or a device, not a file.");
    case FileRefusal::TooLarge:
        // With the 64 MB limit this reads "Files of up to 64 MB can be opened." for an open.
        return cannot + QStringLiteral("Files of up to %1 MB can be %2.")
                            .arg(MaxDocumentFileBytes / (1024 * 1024))
                            .arg(import ? QStringLiteral("imported") : QStringLiteral("opened"));
    default:
        return cannot + QStringLiteral("It may be missing or locked.");
    }
}

FileWriteResult writeDocumentFile(const QString &path, const QByteArray &bytes)
{
    return writeFileContent(path, contentOf(bytes));
}

FileStamp stampOf(const QString &path, const QByteArray &bytes)
{
    return {path, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

bool changedSince(const FileStamp &stamp)
{
    // A document never stamped has nothing to compare against.
    if (stamp.path.isEmpty())
        return false;
    struct stat info {};
    if (::stat(QFile::encodeName(stamp.path).constData(), &info) != 0)
        return false;
    // A different size decides at once; equal sizes need the bytes read back and hashed.
    if (info.st_size != stamp.size)
        return true;
    // The limit is the stamped size, so a file that grew after the stat is refused and counts as
    // unchanged; max turns the default -1 into 0.
    const DocumentFileRead now = readDocumentFile(stamp.path, std::max(stamp.size, qint64(0)));
    return now.refusal == FileRefusal::None
           && QCryptographicHash::hash(now.bytes, QCryptographicHash::Sha256) != stamp.digest;
}
