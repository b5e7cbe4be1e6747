#include "filecopy.h"

#include "files/filewrite.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

constexpr qint64 ChunkBytes = 1 << 20;

// The same file by any name: the same path, a link to it, another hard link.
bool sameFile(const QString &source, const QString &target)
{
    struct stat from {};
    struct stat to {};
    return ::stat(QFile::encodeName(source).constData(), &from) == 0
           && ::stat(QFile::encodeName(target).constData(), &to) == 0 && from.st_dev == to.st_dev
           && from.st_ino == to.st_ino;
}

} // namespace

bool copyFileReplacing(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile() || QFileInfo(target).isDir() || sameFile(source, target))
        return false;

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    struct stat info {};
    if (::fstat(in.handle(), &info) != 0)
        return false;
    const FileContent content{qint64(info.st_size), [&in](QFileDevice &out, QString *error) {
                                  if (!in.seek(0)) {
                                      *error = in.errorString();
                                      return false;
                                  }
                                  while (!in.atEnd()) {
                                      const QByteArray chunk = in.read(ChunkBytes);
                                      if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
                                          *error = chunk.isEmpty() ? in.errorString() : out.errorString();
                                          return false;
                                      }
                                  }
                                  return in.error() == QFileDevice::NoError;
                              }};
    // As a copy made in the shell: the source's permission bits less the umask, so that a
    // private file stays private and a script stays runnable.
    FileWriteOptions options;
    options.permissions = info.st_mode & 0777;
    return writeFileContent(target, content, options).ok;
}
