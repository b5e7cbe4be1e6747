#include "documentfile.h"

#include <QFile>
#include <QSaveFile>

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

bool hasOtherHardLinks(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink > 1;
}

// Overwrites the file itself, keeping its identity (links, owner, mode). The room for a
// longer text is reserved first, so a full disk fails the save before the old text is
// touched, and nothing is truncated before the new bytes are in.
bool writeInPlace(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (bytes.size() > file.size()) {
        const int reserved = ::posix_fallocate(file.handle(), 0, bytes.size());
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            if (error)
                *error = systemError(reserved);
            return false;
        }
    }
    const bool ok = file.write(bytes) == bytes.size() && file.resize(bytes.size()) && file.flush();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

enum class ReplaceOutcome { Written, FolderRefused, Failed };

ReplaceOutcome writeReplacing(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    const auto failed = [&](ReplaceOutcome outcome) {
        if (error)
            *error = file.errorString();
        return outcome;
    };
    // Opening creates the temporary file; committing names it and renames it over path.
    if (!file.open(QIODevice::WriteOnly))
        return failed(ReplaceOutcome::FolderRefused);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return failed(ReplaceOutcome::Failed);
    }
    // A commit fails on writing the bytes out (disk full) or on putting the temporary file
    // in place; only the second is the folder's refusal.
    if (!file.commit()) {
        const bool writing = file.error() == QFileDevice::WriteError || file.error() == QFileDevice::ResourceError;
        return failed(writing ? ReplaceOutcome::Failed : ReplaceOutcome::FolderRefused);
    }
    return ReplaceOutcome::Written;
}

} // namespace

DocumentFileRead readDocumentFile(const QString &path, qint64 maxBytes)
{
    DocumentFileRead read;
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
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(FileRefusal::Unreadable, file.errorString());
    }
    struct stat info {};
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

QString importRefusalMessage(FileRefusal refusal)
{
    switch (refusal) {
    case FileRefusal::NotRegularFile:
        return QStringLiteral("Cannot import file.  It is a folder, a named pipe or a device, not a file.");
    case FileRefusal::TooLarge:
        return QStringLiteral("Cannot import file.  Files of up to %1 MB can be imported.")
            .arg(MaxDocumentFileBytes / (1024 * 1024));
    default:
        return QStringLiteral("Cannot import file.  It may be missing or locked.");
    }
}

bool writeDocumentFile(const QString &path, const QByteArray &bytes, QString *error, FileWriteMode *mode)
{
    const auto wrote = [mode](FileWriteMode how) {
        if (mode)
            *mode = how;
        return true;
    };
    if (hasOtherHardLinks(path))
        return writeInPlace(path, bytes, error) && wrote(FileWriteMode::InPlace);
    switch (writeReplacing(path, bytes, error)) {
    case ReplaceOutcome::Written:
        return wrote(FileWriteMode::Replaced);
    case ReplaceOutcome::Failed:
        return false;
    case ReplaceOutcome::FolderRefused:
        break;
    }
    // The folder takes no temporary file (no room for its longer name, no right to create
    // one): the file itself may still be writable. A folder in path's place is not.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return false;
    return writeInPlace(path, bytes, error) && wrote(FileWriteMode::InPlace);
}
