#pragma once

#include "documentfile.h"
#include "textfilecodec.h"

#include <QString>
#include <QStringView>

#include <optional>

// A document's own file as the document knows it: how its bytes were written (encoding,
// line ends), so that writing the text again unchanged gives the same bytes, and what they
// were when the document last read or wrote them, so that a change another program made
// since shows.
class OwnFile
{
public:
    // Reads path whole (see readDocumentFile) and gives its text, line breaks brought to
    // CR LF; path becomes the own file. Nothing, and no change, when the file is refused:
    // refusal and error tell why.
    std::optional<QString> read(const QString &path, QString *error = nullptr, FileRefusal *refusal = nullptr);

    // Writes crlfText as the own file, which path then is, in the own file's format or in
    // format when given, which the own file then has. Never in another encoding than the one
    // asked for: text that encoding cannot write is refused (see firstUnwritable).
    FileWriteResult write(const QString &path, QStringView crlfText, const std::optional<TextFileFormat> &format = {});

    // Writes a copy of crlfText the way the own file is written (a preview, a file for
    // another program to read). A copy written over the own file counts as writing it.
    bool writeCopy(const QString &path, QStringView crlfText, QString *error = nullptr);

    // Whether path is the own file and another program has written it since it was read or
    // written here, so that writing it now would lose that program's change.
    bool changedOnDisk(const QString &path) const;

    TextFileFormat format() const { return m_format; }
    void setFormat(TextFileFormat format) { m_format = format; }

private:
    TextFileFormat m_format;
    FileStamp m_stamp;
};
