/*
 * Replaces text across a list of files in one folder, one file at a time, and tallies the files
 * changed, the replacements and the problems. Before each name, replaceInFiles reports progress
 * and then runs replaceInFile. A standard exception is turned into a problem for that file, so the
 * remaining files still run. replaceInFile reads and decodes the file, replaces, and writes the
 * text back in the file's own format. It leaves a file alone when it is open in the editor or its
 * encoding cannot hold the new text.
 */
#include "multifilereplace.h"

#include "textsearch.h"

#include "files/documentfile.h"
#include "files/textfilecodec.h"

#include <QDir>

#include <exception>
#include <optional>

namespace {

QString readProblem(const DocumentFileRead &read)
{
    switch (read.refusal) {
    case FileRefusal::TooLarge:
        return QStringLiteral("too large to open");
    case FileRefusal::NotRegularFile:
        return QStringLiteral("not a file");
    default:
        // Any other refusal reports the read error in parentheses.
        return QStringLiteral("could not be read (%1)").arg(read.error);
    }
}

QString writeProblem(const FileWriteResult &written)
{
    switch (written.failure) {
    case FileWriteFailure::ReadOnly:
        return QStringLiteral("marked read-only; left unchanged");
    case FileWriteFailure::NotRegularFile:
        return QStringLiteral("not a file");
    default:
        break;
    }
    QString problem = QStringLiteral("could not be written (%1)").arg(written.error);
    // A failed write may have left the old text in a copy, which is named here.
    if (!written.keptCopy.isEmpty())
        problem += QStringLiteral("; its old text is kept in %1").arg(written.keptCopy);
    return problem;
}

// One file: nothing when it is done or needed nothing, else why it was left alone.
std::optional<QString> replaceInFile(const QString &path, const MultiFileReplace &job, const OpenInEditor &isOpen,
                                     int &replacements)
{
    // Zero is set first, and again on every refusal below, so a file left alone never adds to the
    // count.
    replacements = 0;
    const DocumentFileRead read = readDocumentFile(path);
    if (read.refusal != FileRefusal::None)
        return readProblem(read);
    const DecodedText decoded = decodeTextFile(read.bytes);
    const QString changed = replaceOccurrences(decoded.text, job.find, job.replacement,
                                               job.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive,
                                               &replacements);
    if (replacements == 0)
        return std::nullopt; // unchanged text: the file keeps its bytes and its date
    // The open check comes only after a hit, so an open file with nothing to replace reports
    // nothing. An empty isOpen skips the check.
    if (isOpen && isOpen(path)) {
        replacements = 0;
        return QStringLiteral("open in a document window; left unchanged");
    }
    // Never written in another encoding behind the user's back, as a document is not.
    if (firstUnwritable(changed, decoded.format.encoding)) {
        replacements = 0;
        return QStringLiteral("the replacement has characters that Windows-1252 cannot hold");
    }
    // The text is encoded in the format it was decoded from.
    const FileWriteResult written = writeDocumentFile(path, encodeTextFile(changed, decoded.format));
    if (!written.ok) {
        replacements = 0;
        return writeProblem(written);
    }
    return std::nullopt;
}

} // namespace

QString documentFilePattern(const QStringList &docTypes)
{
    QString pattern;
    for (const QString &type : docTypes)
        pattern += QStringLiteral(";*") + type;
    // The leading ';' is dropped. For example, {".txt", ".htm"} gives "*.txt;*.htm", and an empty
    // list gives an empty string.
    return pattern.mid(1);
}

MultiFileOutcome replaceInFiles(const MultiFileReplace &job, const OpenInEditor &isOpen, const ReplaceProgress &progress)
{
    MultiFileOutcome outcome;
    const QDir folder(job.folder);
    const int count = int(job.names.size());
    for (int i = 0; i < count; ++i) {
        const QString &name = job.names[i];
        // Called with the index from 0 to count - 1, before that file is touched.
        if (progress)
            progress(i, count, name);
        int replacements = 0;
        std::optional<QString> problem;
        try {
            problem = replaceInFile(folder.filePath(name), job, isOpen, replacements);
        } catch (const std::exception &) {
            problem = QStringLiteral("not enough memory");
        }
        if (problem) {
            outcome.problems.append({name, *problem});
        } else if (replacements > 0) {
            ++outcome.filesChanged;
            outcome.replacements += replacements;
        }
    }
    return outcome;
}
