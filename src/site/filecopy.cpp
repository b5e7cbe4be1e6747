#include "filecopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 ChunkBytes = 1 << 20;

bool sameFile(const QFileInfo &source, const QFileInfo &target)
{
    if (!target.exists())
        return false;
    const QString canonical = source.canonicalFilePath();
    return !canonical.isEmpty() && canonical == target.canonicalFilePath();
}

} // namespace

bool copyFileReplacing(const QString &source, const QString &target)
{
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (!from.isFile() || to.isDir() || sameFile(from, to))
        return false;

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    while (!in.atEnd()) {
        chunk = in.read(ChunkBytes);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
