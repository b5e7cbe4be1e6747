/*
 * Carries out the File commands on documents: opening from disk, from the recent list or from a
 * web address, and saving, closing and printing, along with the upkeep of the recent-file list.
 * bindDocumentCommands wires each menu item and the matching site-pane buttons to these functions.
 * Opening goes through loadInto, which loads a file into a new document window and recolours it.
 * reportUnloadable turns a FileRefusal into a message, and reportKeptCopies tells of copies left
 * by saves that did not finish. Saving writes the active document's file and adds the path to the
 * recent list.
 */
#include "documentcommands.h"

#include "fetchprogress.h"
#include "mdiform1.h"
#include "recentfiles.h"
#include "richprint.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "files/filewrite.h"
#include "files/textfilecodec.h"
#include "platform/prompter.h"
#include "platform/waitcursor.h"
#include "site/filelist.h"
#include "site/sitepane.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>

namespace DocumentCommands {

// Each filter is a description followed by its patterns, with every part separated by a bar.
const QString DocumentFilter = QStringLiteral(
    "HTML Documents (*.htm;*.html)|*.htm;*.html|HTML Applications (*.hta)|*.hta|"
    "Active Server Files (*.asp)|*.asp|Synchronized Multimedia Integration Language Files (*.smil)|*.smil|"
    "Style Sheet Files (*.css)|*.css|Extensible Markup Language Files (*.xml)|*.xml|"
    "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");

namespace {

// The one value used for all four print margins.
constexpr int Inch = 1440;

const QString FileUnavailable = QStringLiteral("File Unavailable.");
const QString NoConnection = QStringLiteral("Unable to Establish Connection");

// Loads path into document and makes it that file's window, coloured. Tells why not, and
// leaves the window as it was, when the file cannot be read or is no file to edit.
FileRefusal loadInto(MDIform1 &window, DocumentWindow &document, const QString &path)
{
    // The wait cursor lasts until loadInto returns, on either path.
    WaitCursor busy;
    FileRefusal refusal = FileRefusal::None;
    if (!document.loadFile(path, &refusal))
        return refusal;
    // recolourActiveDocument works on whichever document is active, not on this one by name.
    window.recolourActiveDocument();
    return FileRefusal::None;
}

void reportUnloadable(const QString &path, FileRefusal refusal)
{
    switch (refusal) {
    case FileRefusal::None:
        return;
    case FileRefusal::Unreadable:
        Prompter::current().message(FileUnavailable);
        return;
    case FileRefusal::NotRegularFile:
        Prompter::current().message(QStringLiteral("%1\n\nThis is not a file that can be opened as a document "
                                                   "(it is a folder, a named pipe or a device).")
                                        .arg(path));
        return;
    case FileRefusal::TooLarge:
        Prompter::current().message(QStringLiteral("%1\n\nThis file is too large to edit. Documents of up to %2 MB "
                                                   "can be opened.")
                                        .arg(path)
                                        .arg(MaxDocumentFileBytes / (1024 * 1024)));
        return;
    }
}

} // namespace

void reportKeptCopies(const QString &path)
{
    const QStringList copies = keptCopiesBeside(path);
    const QStringList partial = partialCopiesBeside(path);
    // Nothing is said when neither kind of copy lies beside the file.
    if (copies.isEmpty() && partial.isEmpty())
        return;
    // The message opens with the path, then gives one paragraph for each kind of copy that exists.
    QStringList paragraphs{path};
    const auto tell = [&paragraphs](const QStringList &names, const QString &one, const QString &several) {
        if (!names.isEmpty())
            paragraphs << (names.size() == 1 ? one : several).arg(names.join(u'\n'));
    };
    tell(copies,
         QStringLiteral("A save of this file did not finish. A whole copy of the file from before that save is kept "
                        "beside it:\n%1\n\nIf the file looks damaged, its earlier text is in the copy. The copy stays "
                        "until you delete it."),
         QStringLiteral("Saves of this file did not finish. Whole copies of the file from before those saves are kept "
                        "beside it:\n%1\n\nIf the file looks damaged, its earlier text is in the copies. They stay "
                        "until you delete them."));
    tell(partial,
         QStringLiteral("A save of this file stopped while it copied the file, before it changed the file. The copy it "
                        "began holds only part of the file's earlier text:\n%1\n\nThe copy stays until you delete it."),
         QStringLiteral("Saves of this file stopped while they copied the file, before they changed the file. The "
                        "copies they began hold only part of the file's earlier text:\n%1\n\nThe copies stay until "
                        "you delete them."));
    Prompter::current().message(paragraphs.join(QStringLiteral("\n\n")), Prompter::OkOnly | Prompter::Exclamation,
                                QStringLiteral("Copy Kept"));
}

void open(MDIform1 &window)
{
    const QStringList files =
        Prompter::current().openFiles(QStringLiteral("Open"), DocumentFilter, window.siteFolder(), true);
    // Each chosen file opens in a window of its own, in the order the dialog returns them.
    for (const QString &file : files) {
        DocumentWindow *document = window.newDocumentWindow();
        // The new window is painted before the load, which holds the wait cursor while it runs.
        document->repaint();
        if (const FileRefusal refusal = loadInto(window, *document, file); refusal != FileRefusal::None) {
            // The window stays, empty; the files after this one are not opened.
            reportUnloadable(file, refusal);
            return;
        }
        // Kept copies are reported only for files that loaded.
        reportKeptCopies(file);
    }
}

void openRecent(MDIform1 &window, int index)
{
    const QString path = recentFilePath(window.menus(), index);
    // An empty path opens nothing, not even a window.
    if (path.isEmpty())
        return;
    DocumentWindow *document = window.newDocumentWindow();
    const FileRefusal refusal = loadInto(window, *document, path);
    // Either way the new window stays, and it is left empty when the load was refused.
    if (refusal == FileRefusal::None)
        reportKeptCopies(path);
    else
        reportUnloadable(path, refusal);
}

void openFromInternet(MDIform1 &window, const FetchLimits &limits)
{
    const std::optional<QString> answer = Prompter::current().input(QStringLiteral("Enter URL (Must Be Connected to ISP)"));
    // A cancelled prompt and an empty answer both return without a window or a message.
    if (!answer || answer->isEmpty())
        return;
    window.setStatusText(StatusPanel::Message, QStringLiteral("Getting code from online web page."));
    // Held in a QPointer because the window may be closed while the fetch runs; it becomes null
    // then, and the page is dropped below.
    QPointer<DocumentWindow> document = window.newNumberedDocument();

    const FetchedPage page = fetchPageShowingProgress(&window, webAddress(*answer), limits);
    if (!page.ok) {
        window.setStatusText(StatusPanel::Message, QString());
        // A fetch the user stopped needs no message.
        if (!page.cancelled)
            Prompter::current().message(NoConnection);
        return;
    }
    if (!document) {
        window.setStatusText(StatusPanel::Message, QString());
        return;
    }
    // The page keeps its encoding and line ends when it is saved, as an opened file does.
    const DecodedText decoded = decodeTextFile(page.body);
    // The text passes through RichTextBox1 and is read back from it as the document's starting
    // text.
    window.RichTextBox1->setText(decoded.text);
    document->Text1->setFileFormat(decoded.format);
    document->startWith(window.RichTextBox1->Text());
    // The fetched document is made active before recolouring, because recolourActiveDocument works
    // on the active one.
    window.mdiArea->setActiveSubWindow(document);
    window.recolourActiveDocument();
    window.setStatusText(StatusPanel::Message, QString());
}

bool saveAs(MDIform1 &window)
{
    // A QPointer because the document may be closed while the save dialog is open; it is checked
    // again after the prompt.
    const QPointer<DocumentWindow> document = window.ActiveForm();
    if (!document)
        return false;
    const std::optional<QString> path =
        Prompter::current().saveFile(QStringLiteral("Save As"), DocumentFilter, window.siteFolder());
    if (!document || !path || path->isEmpty())
        return false;
    if (!document->writeFile(*path))
        return false;
    // Only a file that was written joins the recent list and refreshes the site's file list.
    addRecentFile(window, *path);
    window.File2->Refresh();
    return true;
}

bool save(MDIform1 &window)
{
    DocumentWindow *document = window.ActiveForm();
    if (!document)
        return false;
    // A new document goes through Save As to get its path.
    if (document->isNewDocument())
        return saveAs(window);
    // For a document that is not new, the caption is used as its file path.
    const QString path = document->Caption();
    if (!document->writeFile(path))
        return false;
    addRecentFile(window, path);
    return true;
}

void close(MDIform1 &window)
{
    // With the counter at "0" there is no document to close.
    if (window.Text5->text() == QLatin1String("0"))
        return;
    if (DocumentWindow *document = window.ActiveForm())
        document->close();
}

void print(MDIform1 &window, QPrinter *printer)
{
    DocumentWindow *document = window.ActiveForm();
    if (!document)
        return;
    // Each failure gets its own message; a printed document gets none.
    switch (PrintRich(document->Text1->document(), Inch, Inch, Inch, Inch, printer)) {
    case PrintOutcome::Printed:
        break;
    case PrintOutcome::NoPrinter:
        Prompter::current().message(QStringLiteral("No printer is available."));
        break;
    case PrintOutcome::Failed:
        Prompter::current().message(QStringLiteral("The document could not be printed."));
        break;
    }
}

void addRecentFile(MDIform1 &window, const QString &path)
{
    // An empty optional leaves both the list and the menu as they are.
    if (const std::optional<QStringList> list = listWithRecentFile(window.RecentFiles, path)) {
        window.RecentFiles = *list;
        showRecentFiles(window.menus(), window.RecentFiles);
    }
}

} // namespace DocumentCommands

void bindDocumentCommands(MDIform1 &window)
{
    namespace C = DocumentCommands;
    MenuTree &menus = window.menus();
    menus.bind("mnuOpenItem", [&window] { C::open(window); });
    menus.bind("mnuInternetItem", [&window] { C::openFromInternet(window); });
    // Each recent-file item captures its own index, and the path is read only at click time
    // through recentFilePath.
    for (int i = 0; i < RecentFileCount; ++i)
        menus.bind(recentFileItem(i), [&window, i] { C::openRecent(window, i); });
    menus.bind("mnuClose", [&window] { C::close(window); });
    // mnuSaveItem runs Save As, and mnuSaveregItem runs Save.
    menus.bind("mnuSaveItem", [&window] { C::saveAs(window); });
    menus.bind("mnuSaveregItem", [&window] { C::save(window); });
    menus.bind("mnuPrintItem", [&window] { C::print(window); });
    menus.bind("mnuCloseAll", [&window] { window.mnuCloseAll_Click(); });
    // The FTP item clicks the site pane's upload button, so both run the same handler.
    menus.bind("mnuFTPItem", [&window] { window.Picture11->command93(SiteToolButton::FtpUpload)->click(); });
    menus.bind("mnuExitItem", [&window] { window.mnuExitItem_Click(); });
    // The recent-file items are filled once here, from the list the window already holds.
    showRecentFiles(menus, window.RecentFiles);

    // This connection shares command44Clicked with the one in bindDocumentButtons; each handles
    // only its own indexes and ignores the rest.
    QObject::connect(window.Picture11, &SitePane::command44Clicked, &window, [&window](int index) {
        switch (index) {
        case DocumentButton::Open: C::open(window); break;
        case DocumentButton::Save: C::save(window); break;
        case DocumentButton::SaveAs: C::saveAs(window); break;
        case DocumentButton::Print: C::print(window); break;
        case DocumentButton::Close: C::close(window); break;
        default: break;
        }
    });
}
