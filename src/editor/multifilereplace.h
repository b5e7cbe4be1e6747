#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Replacing a text in many files of one folder at once, on disk.

// The file list's pattern for the document types (".htm" and so on): "*.htm;*.html";
// empty when there are none.
QString documentFilePattern(const QStringList &docTypes);

struct MultiFileReplace
{
    QString folder;
    QStringList names; // the files taken, in the order they are done
    QString find;
    QString replacement;
    bool caseSensitive = false;
};

struct FileProblem
{
    QString name;
    QString reason;
};

struct MultiFileOutcome
{
    int filesChanged = 0;
    int replacements = 0;
    QList<FileProblem> problems; // the files left as they were because of a failure
};

// Whether a file is open in a document window, by its full path.
using OpenInEditor = std::function<bool(const QString &path)>;
// Told before each file: its index, the number of files, its name.
using ReplaceProgress = std::function<void(int index, int count, const QString &name)>;

// Replaces in each file in turn and goes on after a file that fails. A file is read with
// the document limits, keeps its encoding and line ends, and is written only when its
// text changed, as a document is saved (writeDocumentFile: its links, owner and
// permissions kept; one its owner marked read-only is left alone). A file that is open in
// a document window and would change is left alone, so that neither the window nor the
// file silently loses the other's text. Each file left alone is listed with the reason.
MultiFileOutcome replaceInFiles(const MultiFileReplace &job, const OpenInEditor &isOpen = {},
                                const ReplaceProgress &progress = {});
