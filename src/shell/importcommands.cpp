#include "importcommands.h"

#include "mdiform1.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "files/documentfile.h"
#include "files/textfilecodec.h"
#include "formats/rtfreader.h"
#include "formats/textconverters.h"
#include "platform/prompter.h"
#include "platform/waitcursor.h"

#include <QLineEdit>

#include <optional>

namespace ImportCommands {

const QString ImportFilter = QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt");

namespace {

const QString ImportingFile = QStringLiteral("Importing File");

// The one file the open dialog returns, or nothing when it was cancelled.
QString pickFile(MDIform1 &window)
{
    const QStringList picked =
        Prompter::current().openFiles(QStringLiteral("Open"), ImportFilter, window.siteFolder(), false);
    return picked.value(0);
}

// Converts path with the hourglass showing and "Importing File" in the status bar; a file
// that cannot be converted is reported and gives nothing.
std::optional<QString> convertShowingProgress(MDIform1 &window, const QString &path)
{
    window.setStatusText(StatusPanel::Message, ImportingFile);
    ConvertedFile converted;
    {
        WaitCursor busy;
        converted = convertFile(path);
    }
    if (!converted.ok()) {
        window.setStatusText(StatusPanel::Message, QString());
        Prompter::current().message(converted.error);
        return std::nullopt;
    }
    return converted.markup;
}

} // namespace

SourceKind sourceKind(const QString &path)
{
    const QString ending = path.right(3).toUpper();
    if (ending == QLatin1String("TXT"))
        return SourceKind::Text;
    if (ending == QLatin1String("RTF"))
        return SourceKind::Rich;
    return SourceKind::Other;
}

QString importedPage(const QString &body)
{
    const QStringList lines{
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"DTD/xhtml1-transitional.dtd\">"),
        QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Imported Page</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        body,
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

ConvertedFile convertFile(const QString &path)
{
    const SourceKind kind = sourceKind(path);
    if (kind == SourceKind::Other)
        return {};
    const DocumentFileRead file = readDocumentFile(path);
    if (file.refusal != FileRefusal::None)
        return {QString(), fileRefusalMessage(file.refusal)};

    // Markup can be many times its source (every character of a run in a size with a
    // fraction gets a span of its own): no page is made that could not be edited, and the
    // conversion stops as soon as its page passes that size, before it can take the memory
    // every open document needs.
    std::optional<QString> markup;
    if (kind == SourceKind::Text) {
        markup = TextToXhtml(decodeTextFile(file.bytes).text, MaxDocumentFileBytes);
    } else {
        const RtfReadResult rich = readRtf(file.bytes);
        if (!rich.ok())
            return {QString(), QStringLiteral("Cannot import file.  It is not valid RTF: %1.").arg(rich.error)};
        markup = RichToXhtml(rich.document, MaxDocumentFileBytes);
    }
    if (!markup)
        return {QString(), QStringLiteral("Cannot import file.  The page made from it would be too large to edit.")};
    ConvertedFile converted;
    converted.markup = std::move(*markup);
    return converted;
}

void importToNewFile(MDIform1 &window)
{
    const TargetHold hold = window.holdTarget();
    const QString path = pickFile(window);
    if (path.isEmpty())
        return;
    // The file is converted before any window is touched, so a bad file changes nothing.
    const std::optional<QString> markup = convertShowingProgress(window, path);
    if (!markup)
        return;

    WaitCursor busy;
    DocumentWindow *target = window.ActiveForm();
    if (!target || window.Text5->text() == QLatin1String("0") || target->Text1->length() != 0) {
        target = window.newNumberedDocument();
        target->repaint();
    }
    // An undoable edit that marks the document unsaved: closing it never drops the import
    // without asking.
    target->editFromOutside([&] { target->Text1->setText(importedPage(*markup)); });
    window.recolourActiveDocument();
    window.setStatusText(StatusPanel::Message, QString());
}

void importToCurrentDocument(MDIform1 &window)
{
    // The import goes to the document it was asked for, or nowhere once that has closed.
    const TargetHold hold = window.holdTarget();
    if (!window.ActiveForm())
        return;
    const QString path = pickFile(window);
    if (path.isEmpty())
        return;
    const std::optional<QString> markup = convertShowingProgress(window, path);
    if (!markup)
        return;
    if (sourceKind(path) != SourceKind::Other) {
        WaitCursor busy;
        window.PortableColor(*markup);
    }
    window.setStatusText(StatusPanel::Message, QString());
}

} // namespace ImportCommands

void bindImportCommands(MDIform1 &window)
{
    MenuTree &menus = window.menus();
    menus.bind("mnuImport1", [&window] { ImportCommands::importToNewFile(window); });
    menus.bind("mnuImport2", [&window] { ImportCommands::importToCurrentDocument(window); });
}
