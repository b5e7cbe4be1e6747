#pragma once

#include <QString>

class MDIform1;

// The File menu's Import commands: a text or RTF file converted to XHTML, either as a new
// page or at the caret of the active document.
namespace ImportCommands {

// The open dialog's filter of both commands.
extern const QString ImportFilter;

// The converter a path chooses by its last three characters, in any letter case: "TXT"
// plain text, "RTF" rich text; any other ending is converted by neither.
enum class SourceKind { Text, Rich, Other };
SourceKind sourceKind(const QString &path);

// The XHTML 1.0 Transitional page around body markup: lines joined by CR LF, the body on
// lines of its own, no line break after "</html>".
QString importedPage(const QString &body);

struct ConvertedFile
{
    QString markup; // empty for a path of another kind
    QString error;  // the message to show when the file cannot be read or is not valid RTF
    bool ok() const { return error.isEmpty(); }
};
// Reads path and converts it as its kind says.
ConvertedFile convertFile(const QString &path);

// Fills the active document when it is empty, else a new "New n" window, with the page.
void importToNewFile(MDIform1 &window);
// Inserts the converted markup at the active document's caret, replacing the selection.
void importToCurrentDocument(MDIform1 &window);

} // namespace ImportCommands

// Binds the two text import items.
void bindImportCommands(MDIform1 &window);
