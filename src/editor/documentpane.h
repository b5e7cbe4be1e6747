#pragma once

#include "files/ownfile.h"
#include "textengine/richtextpane.h"

// A document window's editing pane: the rich text pane that also reads and writes the
// document's own file (see OwnFile), under the names the program reaches it by.
class DocumentPane final : public RichTextPane
{
    Q_OBJECT

public:
    using RichTextPane::RichTextPane;

    // Type 1 is plain text; formatted files load through the converters. A file loaded and
    // saved unchanged keeps its bytes. A load that fails leaves the pane as it was; refusal
    // tells why (see readDocumentFile). The file loaded becomes the document's own file.
    bool LoadFile(const QString &path, int type = 0, QString *error = nullptr, FileRefusal *refusal = nullptr);
    // Writes a copy of the text (a preview, a file for another program to read).
    bool SaveFile(const QString &path, int type = 1, QString *error = nullptr);
    // Writes the text as the document's own file, which path then is, in its format or in
    // format when given (see OwnFile::write).
    FileWriteResult saveOwnFile(const QString &path, const std::optional<TextFileFormat> &format = {})
    {
        return m_file.write(path, Text(), format);
    }
    // Whether path is the own file and another program has written it since the pane read
    // or wrote it, so that writing it now would lose that program's change.
    bool fileChangedOnDisk(const QString &path) const { return m_file.changedOnDisk(path); }
    TextFileFormat fileFormat() const { return m_file.format(); }
    void setFileFormat(TextFileFormat format) { m_file.setFormat(format); }

private:
    OwnFile m_file;
};
