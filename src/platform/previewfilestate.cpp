/*
 * Reads a regular file's identity, size and change times through stat or fstat and turns them into
 * a quoted entity tag. The tag is withheld while the later of the file's two change times is
 * younger than the settle interval.
 */
#include "previewfilestate.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace {

qint64 nanoseconds(const timespec &time)
{
    // A qint64 of nanoseconds reaches about 292 years either side of the epoch.
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::optional<FileStamp> stampOf(const struct stat &status)
{
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                     nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

} // namespace

std::optional<QByteArray> resourceTag(const FileStamp &stamp, qint64 nowNs, qint64 settleNs)
{
    // With settleNs 5,000,000 and nowNs 1,000,000,000, a file changed at 996,000,000 gets no tag
    // yet and one changed at 995,000,000 does; a change to the entry alone delays the tag too.
    if (std::max(stamp.modifiedNs, stamp.changedNs) > nowNs - settleNs)
        return std::nullopt;
    const auto hex = [](auto value) { return QByteArray::number(value, 16); };
    // Each field in hexadecimal, dash-separated, inside double quotes: device 1, inode 2, size 16
    // and times 255 and 256 give "1-2-10-ff-100".
    return '"' + hex(stamp.device) + '-' + hex(stamp.inode) + '-' + hex(stamp.size) + '-' + hex(stamp.modifiedNs)
           + '-' + hex(stamp.changedNs) + '"';
}

std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return stampOf(status);
}

std::optional<FileStamp> fileStamp(int descriptor)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return stampOf(status);
}

qint64 clockNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<QByteArray> currentResourceTag(const QString &path, std::chrono::nanoseconds settle)
{
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp)
        return std::nullopt;
    return resourceTag(*stamp, clockNowNs(), settle.count());
}

QByteArray tagInAddress(const QByteArray &tag)
{
    // Drops the first and last byte, the quotes resourceTag puts around every tag.
    return tag.mid(1, tag.size() - 2);
}
