/*
 * Reads and writes a document's own file through readDocumentFile and writeDocumentFile, and keeps
 * two pieces of state between calls. One is the text format the bytes were decoded in, which later
 * writes reuse. The other is a stamp of the path and bytes, taken after each read that was not
 * refused and each write that succeeded, which changedOnDisk compares with the disk.
 */
#include "ownfile.h"

std::optional<QString> OwnFile::read(const QString &path, QString *error, FileRefusal *refusal)
{
    DocumentFileRead read = readDocumentFile(path);
    if (refusal)
        *refusal = read.refusal;
    if (read.refusal != FileRefusal::None) {
        if (error)
            *error = read.error;
        return std::nullopt;
    }
    DecodedText decoded = decodeTextFile(read.bytes);
    m_stamp = stampOf(path, read.bytes);
    m_format = decoded.format;
    return std::move(decoded.text);
}

FileWriteResult OwnFile::write(const QString &path, QStringView crlfText, const std::optional<TextFileFormat> &format)
{
    const TextFileFormat chosen = format.value_or(m_format);
    // Checked before encoding, so refused text writes nothing and the stamp and format stay as
    // they were.
    if (firstUnwritable(crlfText, chosen.encoding)) {
        FileWriteResult refused;
        refused.failure = FileWriteFailure::Failed;
        refused.error = QStringLiteral("the text has characters its encoding cannot hold");
        return refused;
    }
    const QByteArray bytes = encodeTextFile(crlfText, chosen);
    const FileWriteResult written = writeDocumentFile(path, bytes);
    if (written.ok) {
        m_stamp = stampOf(path, bytes);
        m_format = chosen;
    }
    return written;
}

bool OwnFile::writeCopy(const QString &path, QStringView crlfText, QString *error)
{
    const QByteArray bytes = encodeTextFile(crlfText, m_format);
    const FileWriteResult written = writeDocumentFile(path, bytes);
    if (!written.ok && error)
        *error = written.error;
    // A copy written to any other path leaves the stamp alone, so changedOnDisk keeps watching the
    // own file.
    if (written.ok && path == m_stamp.path)
        m_stamp = stampOf(path, bytes);
    return written.ok;
}

bool OwnFile::changedOnDisk(const QString &path) const
{
    return path == m_stamp.path && changedSince(m_stamp);
}
