#include "filewrite.h"

#include "cachefolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

std::function<bool(InPlaceWriteStep, const QString &)> &inPlaceFault()
{
    static std::function<bool(InPlaceWriteStep, const QString &)> fault;
    return fault;
}

bool passes(InPlaceWriteStep step, const QString &path)
{
    const auto &fault = inPlaceFault();
    return !fault || fault(step, path);
}

const QString KeptCopyInfix = QStringLiteral(".old-");
const QString PartialCopySuffix = QStringLiteral(".part");
constexpr int CopyLetters = 6;

QString systemError(int code)
{
    return QString::fromLocal8Bit(strerror(code));
}

// The file a link leads to, so that writing replaces the file, not the link.
QString followLinks(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A new file of a unique name made from nameTemplate (ending in XXXXXX), private to the
// process's user; removed again unless released.
class NewFile
{
public:
    // suffixLength: how many characters follow the XXXXXX.
    explicit NewFile(const QString &nameTemplate, int suffixLength = 0)
    {
        QByteArray name = QFile::encodeName(nameTemplate);
        const int fd = ::mkostemps(name.data(), suffixLength, O_CLOEXEC);
        if (fd < 0) {
            m_error = systemError(errno);
            return;
        }
        m_path = QFile::decodeName(name);
        m_file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle);
    }
    ~NewFile()
    {
        if (!m_path.isEmpty()) {
            m_file.close();
            ::unlink(QFile::encodeName(m_path).constData());
        }
    }
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    QFile &file() { return m_file; }
    QString path() const { return m_path; }
    QString error() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }
    // Everything written is on the disk, not only in the system's buffers.
    bool sync()
    {
        if (!m_file.flush())
            return false;
        if (::fsync(m_file.handle()) != 0) {
            m_error = systemError(errno);
            return false;
        }
        return true;
    }
    // Keeps the file; returns its path.
    QString release()
    {
        m_file.close();
        return std::exchange(m_path, QString());
    }

private:
    QString m_path;
    QString m_error;
    QFile m_file;
};

// The owner and group of the file replaced, where the process may give them: root may
// give both, an owner any group of its own; otherwise the new file stays the process's.
void keepOwner(int fd, const struct stat &old)
{
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid())
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old.st_gid);
}

enum class ReplaceOutcome { Written, FolderRefused, Failed };

ReplaceOutcome writeReplacing(const QString &path, const struct stat *old, const FileContent &content,
                              unsigned mode, QString *error)
{
    NewFile temporary(path + QStringLiteral(".XXXXXX"));
    if (!temporary.isOpen()) {
        *error = temporary.error();
        return ReplaceOutcome::FolderRefused;
    }
    QFile &file = temporary.file();
    if (old)
        keepOwner(file.handle(), *old);
    // After the owner: giving a file away clears its set-user and set-group bits.
    (void)::fchmod(file.handle(), mode);
    if (!content.write(file, error))
        return ReplaceOutcome::Failed;
    if (!temporary.sync()) {
        *error = temporary.error();
        return ReplaceOutcome::Failed;
    }
    if (::rename(QFile::encodeName(temporary.path()).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = systemError(errno);
        return ReplaceOutcome::FolderRefused;
    }
    temporary.release();
    return ReplaceOutcome::Written;
}

// Renames from to to unless a file of that name is there; 0 or the system's error.
int renameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A file system that cannot be asked to keep what is there still refuses a link over it.
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    ::unlink(source.constData());
    return 0;
}

// Gives the finished copy at partial its kept name, stem and six letters or digits: those of
// its own name first, others if a file already has that name (an earlier copy never removed),
// which is never replaced. The name, or empty with error set.
QString nameKeptCopy(const QString &partial, const QString &stem, QString *error)
{
    const QString own = partial.chopped(PartialCopySuffix.size());
    static constexpr char16_t letters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString kept = own;
        if (attempt > 0) {
            kept = stem;
            for (int i = 0; i < CopyLetters; ++i)
                kept += QChar(letters[QRandomGenerator::global()->bounded(int(std::size(letters)) - 1)]);
        }
        const int failure = renameWithoutReplacing(partial, kept);
        if (failure == 0)
            return kept;
        if (failure != EEXIST) {
            *error = systemError(failure);
            return {};
        }
    }
    *error = systemError(EEXIST);
    return {};
}

// A whole copy of the open file, beside it or else in the cache folder, on the disk before
// anything is overwritten. It is written under a name of its own, ending in ".part", and
// takes its kept name only once all of it is on the disk, so a copy under that name is
// always whole, whenever the program is stopped. Empty, with error set, when neither place
// takes one.
QString keepCopyOf(QFile &file, const QString &path, QString *error)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    const QString cache = programCacheFolder();
    for (const QString &folder : {info.absolutePath(), cache}) {
        if (folder.isEmpty())
            continue;
        if (folder == cache) {
            // Room for the rest of the name in a folder that takes names of 255 bytes.
            while (QFile::encodeName(name).size() > 200)
                name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
        }
        const QString stem = QDir(folder).filePath(name + KeptCopyInfix);
        NewFile copy(stem + QStringLiteral("XXXXXX") + PartialCopySuffix, int(PartialCopySuffix.size()));
        if (!copy.isOpen()) {
            *error = copy.error();
            continue;
        }
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        off_t offset = 0;
        bool copied = true;
        for (;;) {
            const ssize_t got = ::pread(file.handle(), chunk.data(), chunk.size(), offset);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                *error = systemError(errno);
                copied = false;
                break;
            }
            if (got == 0)
                break;
            if (copy.file().write(chunk.constData(), got) != got) {
                *error = copy.error();
                copied = false;
                break;
            }
            offset += got;
            if (!passes(InPlaceWriteStep::Copying, copy.path())) {
                *error = systemError(ENOSPC);
                copied = false;
                break;
            }
        }
        if (!copied || !copy.sync()) {
            if (copied)
                *error = copy.error();
            continue;
        }
        const QString kept = nameKeptCopy(copy.path(), stem, error);
        if (kept.isEmpty())
            continue;
        copy.release();
        syncFolder(folder);
        return kept;
    }
    return {};
}

FileWriteResult writeInPlace(const QString &path, const FileContent &content, std::optional<unsigned> mode)
{
    FileWriteResult result;
    result.mode = FileWriteMode::InPlace;
    result.failure = FileWriteFailure::Failed;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        result.error = file.errorString();
        return result;
    }
    // Room for a longer text first, without changing the file's length, so that a full
    // disk fails the save before the old text is touched.
    if (content.size > 0 && ::fallocate(file.handle(), FALLOC_FL_KEEP_SIZE, 0, content.size) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
        result.error = systemError(errno);
        return result;
    }
    // A write stopped half way (a crash, a power cut) would leave a mix of both texts.
    const QString kept = keepCopyOf(file, path, &result.error);
    if (kept.isEmpty()) {
        result.error = QStringLiteral("no copy of the old file could be kept (%1)").arg(result.error);
        return result;
    }
    bool written = passes(InPlaceWriteStep::CopyKept, kept);
    if (!written)
        result.error = systemError(ENOSPC);
    written = written && file.seek(0) && content.write(file, &result.error);
    if (written && !(file.resize(file.pos()) && file.flush())) {
        written = false;
        result.error = file.errorString();
    }
    if (written && ::fsync(file.handle()) != 0) {
        written = false;
        result.error = systemError(errno);
    }
    if (!written) {
        if (result.error.isEmpty())
            result.error = file.errorString();
        result.keptCopy = kept;
        return result;
    }
    if (mode)
        (void)::fchmod(file.handle(), *mode);
    ::unlink(QFile::encodeName(kept).constData());
    result.ok = true;
    result.failure = FileWriteFailure::None;
    return result;
}

} // namespace

FileWriteResult writeFileContent(const QString &path, const FileContent &content, const FileWriteOptions &options)
{
    FileWriteResult result;
    const auto fail = [&result](FileWriteFailure failure, const QString &why) {
        result.failure = failure;
        result.error = why;
        return result;
    };
    const QString target = followLinks(path);
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return fail(FileWriteFailure::NotRegularFile, QStringLiteral("not a file"));
    // Root may write anything; the owner's mark is kept all the same.
    if (exists && !(old.st_mode & S_IWUSR))
        return fail(FileWriteFailure::ReadOnly, QStringLiteral("marked read-only"));

    const unsigned umask = processUmask();
    std::optional<unsigned> wanted;
    if (options.permissions)
        wanted = *options.permissions & ~umask & 07777;
    const unsigned mode = wanted ? *wanted : exists ? unsigned(old.st_mode & 07777) : 0666 & ~umask;

    if (exists && old.st_nlink > 1)
        return writeInPlace(target, content, wanted);
    QString error;
    switch (writeReplacing(target, exists ? &old : nullptr, content, mode, &error)) {
    case ReplaceOutcome::Written:
        result.ok = true;
        return result;
    case ReplaceOutcome::Failed:
        return fail(FileWriteFailure::Failed, error);
    case ReplaceOutcome::FolderRefused:
        break;
    }
    // The folder takes no temporary file (no room for its longer name, no right to create
    // or rename one): the file itself may still be writable.
    if (!exists)
        return fail(FileWriteFailure::Failed, error);
    return writeInPlace(target, content, wanted);
}

namespace {

// The files beside path named as its copies are, with suffix after the six letters or digits.
QStringList copiesBeside(const QString &path, const QString &suffix)
{
    const QFileInfo info(path);
    const QString prefix = info.fileName() + KeptCopyInfix;
    const auto isCopyName = [&](const QString &name) {
        if (name.size() != prefix.size() + CopyLetters + suffix.size() || !name.startsWith(prefix)
            || !name.endsWith(suffix))
            return false;
        return std::all_of(name.cbegin() + prefix.size(), name.cbegin() + prefix.size() + CopyLetters, [](QChar c) {
            return c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        });
    };
    // By name first (a name filter would take "[" in the file's name for a wildcard), so that
    // only the few candidates are looked at on the disk.
    QStringList copies;
    QDirIterator entries(info.absolutePath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        if (isCopyName(entries.fileName())) {
            const QFileInfo copy(entry);
            if (copy.isFile() && !copy.isSymLink())
                copies << copy.absoluteFilePath();
        }
    }
    copies.sort();
    return copies;
}

} // namespace

QStringList keptCopiesBeside(const QString &path)
{
    return copiesBeside(path, QString());
}

QStringList partialCopiesBeside(const QString &path)
{
    return copiesBeside(path, PartialCopySuffix);
}

FileContent contentOf(const QByteArray &bytes)
{
    return {bytes.size(), [bytes](QFileDevice &out, QString *error) {
                if (out.write(bytes) == bytes.size())
                    return true;
                *error = out.errorString();
                return false;
            }};
}

unsigned processUmask()
{
    // Reading the mask through umask() would set it, for a moment, for every thread.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.readAll();
        const qsizetype at = text.indexOf("\nUmask:");
        if (at >= 0) {
            bool ok = false;
            const unsigned mask = text.mid(at + 7, text.indexOf('\n', at + 1) - at - 7).trimmed().toUInt(&ok, 8);
            if (ok)
                return mask;
        }
    }
    return 022;
}

void setInPlaceWriteFault(std::function<bool(InPlaceWriteStep step, const QString &copy)> fault)
{
    inPlaceFault() = std::move(fault);
}
