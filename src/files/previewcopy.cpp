/*
 * Keeps one preview copy on disk. writeNewFile creates a file only where none exists.
 * PreviewCopy::write replaces the last copy when asked for the same path and the file still
 * matches its stamp; otherwise it writes a fresh copy under the wanted name or a randomly varied
 * name beside it. isStillOwn checks the stamp before the copy is overwritten or removed, and
 * remove clears the stamp and wanted path either way.
 */
#include "previewcopy.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace {

// Enough tries that only a folder refusing every new file ends them.
constexpr int NameTries = 100;

QString randomPart()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < 6; ++i)
        part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return part;
}

// Creates path, which must not exist yet, holding bytes.
bool writeNewFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    // NewOnly makes open fail when path exists, so this call never writes over another file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    if (error)
        *error = file.errorString();
    // A partly written file is removed, so a failed try leaves nothing under the new name.
    file.remove();
    return false;
}

// Replaces the program's own file at path whole: a browser reading the last copy still
// reads all of it.
bool replaceOwnFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString next = pathWithPart(path, randomPart());
    if (!writeNewFile(next, bytes, error))
        return false;
    // The replacement takes the old copy's permission bits; the rename then swaps it in whole.
    QFile::setPermissions(next, QFileInfo(path).permissions());
    if (std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    QFile::remove(next);
    if (error)
        *error = QStringLiteral("Cannot replace %1").arg(path);
    return false;
}

} // namespace

QString pathWithPart(const QString &path, const QString &part)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // Also catches a name that only starts with a dot: "/a/.cfg" has slash 2 and dot 3, giving
    // "/a/.cfg.<part>".
    if (dot <= slash + 1)
        return path + QLatin1Char('.') + part;
    return path.left(dot + 1) + part + path.mid(dot);
}

PreviewCopy::~PreviewCopy()
{
    remove();
}

bool PreviewCopy::isStillOwn() const
{
    if (m_stamp.path.isEmpty())
        return false;
    const DocumentFileRead now = readDocumentFile(m_stamp.path, m_stamp.size);
    return now.refusal == FileRefusal::None && stampOf(m_stamp.path, now.bytes).digest == m_stamp.digest;
}

std::optional<QString> PreviewCopy::write(const QString &path, const QByteArray &bytes, QString *error)
{
    if (path == m_wanted && isStillOwn()) {
        if (!replaceOwnFile(m_stamp.path, bytes, error))
            return std::nullopt;
        m_stamp = stampOf(m_stamp.path, bytes);
        return m_stamp.path;
    }
    remove();
    QString target = path;
    for (int i = 0; i < NameTries; ++i) {
        if (writeNewFile(target, bytes, error)) {
            m_wanted = path;
            m_stamp = stampOf(target, bytes);
            return target;
        }
        // Only a name something already has (a link that leads nowhere included) is worth
        // another try.
        const QFileInfo taken(target);
        if (!taken.exists() && !taken.isSymLink())
            return std::nullopt;
        target = pathWithPart(path, randomPart());
    }
    return std::nullopt;
}

void PreviewCopy::remove()
{
    if (isStillOwn())
        QFile::remove(m_stamp.path);
    m_stamp = FileStamp();
    m_wanted.clear();
}
