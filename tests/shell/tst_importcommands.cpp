/*
 * Tests the File, Import commands on a running main window: a text or RTF file is picked through
 * the scripted prompter, converted to XHTML, and either wrapped in a page skeleton or inserted at
 * the caret. Each test starts a fresh main window on an emptied temporary folder and queues the
 * file the open dialog should answer with. It then triggers a menu action and checks the
 * documents, their text and Saver flag, the status bar, the cursor and the prompter's messages.
 * pick must come before trigger so the dialog that the command opens finds its answer already
 * queued.
 */
#include "support/files.h"
#include "support/runningmainwindow.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "formats/rtfreader.h"
#include "formats/textconverters.h"
#include "shell/importcommands.h"
#include "shell/mdiform1.h"
#include "shell/statuspanels.h"
#include "site/filelist.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The page a new-file import produces: %1 takes the converted markup, every line ends in CR LF,
// and the closing html tag has no line end after it.
const QString Skeleton = QStringLiteral(
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"DTD/xhtml1-transitional.dtd\">\r\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
    "<head>\r\n"
    "<title>Imported Page</title>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "%1\r\n"
    "</body>\r\n"
    "</html>");

// Arial font table, size fs20 (RTF half-points, so 10pt), an escaped accented letter, bold on, and
// a literal "<b>" that must come out escaped.
const QByteArray SmallRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\fs20 caf\\'e9 \\b <b>\\par}";

} // namespace

// File, Import: text and RTF files as a new page or at the caret, on a running main window.
class TstImportCommands : public QObject, MainWindowCases
{
    Q_OBJECT

    QTemporaryDir m_dir;

    MDIform1 &window() { return *m_window; }
    DocumentWindow &active() { return *m_window->ActiveForm(); }
    void trigger(MenuName item) { m_window->menus().action(item)->trigger(); }
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        writeFileBytes(path, bytes);
        return path;
    }
    // Queues a one-path answer for the next open dialog; with nothing queued the dialog gets no
    // file.
    void pick(const QString &path) { m_prompter->openAnswers.enqueue(QStringList{path}); }
    // The document holds text, saved, with "SELECTED" selected.
    void prepareSelection()
    {
        // The selection runs from 5 for 8 characters: after "keep " it covers exactly "SELECTED".
        active().Text1->setText(QStringLiteral("keep SELECTED keep"));
        // Saver true means the document counts as saved, so the tests can detect an import
        // clearing it.
        active().Saver = true;
        active().Text1->setSelStart(5);
        active().Text1->setSelLength(8);
    }

private slots:
    void init()
    {
        // removeRecursively deletes the folder itself, so it is made again before any file is
        // written there.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        startMainWindow();
        // The open dialog starts in this folder, which the picker record in
        // textToNewFileFillsEmptyDocument checks.
        m_window->File2->setPath(m_dir.path());
    }
    void cleanup()
    {
        // Imports and pastes leave documents unsaved, and without this stopMainWindow would ask
        // about saving.
        for (DocumentWindow *document : m_window->documents())
            document->Saver = true; // no questions while the window goes
        stopMainWindow();
    }

    void sourceKinds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::newRow("txt") << "/a/notes.txt" << int(ImportCommands::SourceKind::Text);
        QTest::newRow("mixed case Txt") << "/a/notes.Txt" << int(ImportCommands::SourceKind::Text);
        QTest::newRow("RTF") << "/a/LETTER.RTF" << int(ImportCommands::SourceKind::Rich);
        QTest::newRow("text: neither") << "/a/notes.text" << int(ImportCommands::SourceKind::Other);
        // The kind comes from how the name ends, with any case, not from a dotted suffix:
        // "notestxt" is Text while "notes.text" is Other.
        QTest::newRow("no dot, ends in txt") << "/a/notestxt" << int(ImportCommands::SourceKind::Text);
        QTest::newRow("html") << "/a/page.htm" << int(ImportCommands::SourceKind::Other);
    }
    void sourceKinds()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QCOMPARE(int(ImportCommands::sourceKind(path)), kind);
    }

    void menuItems()
    {
        // mnuImport3 is only checked here as enabled; its table import is not run by these tests.
        QVERIFY(window().menus().action("mnuImport1")->isEnabled());
        QVERIFY(window().menus().action("mnuImport2")->isEnabled());
        QVERIFY(window().menus().action("mnuImport3")->isEnabled());
    }

    // The empty first document takes the page, byte for byte, keeps its caption and is
    // marked unsaved, so closing it asks first.
    void textToNewFileFillsEmptyDocument()
    {
        // The file name is mixed case to show that the Text kind is also chosen at import time.
        pick(file("notes.Txt", "a<b  \"c\"\r\nsecond & line"));
        const QString caption = active().Caption();
        trigger("mnuImport1");

        // A picker record is "open", the start folder and the filter, separated by blanks.
        QCOMPARE(m_prompter->pickers, QStringList{"open " + m_dir.path() + " " + ImportCommands::ImportFilter});
        QCOMPARE(window().documents().size(), 1);
        QCOMPARE(active().Caption(), caption);
        // Worked example: "<" becomes &lt;, the two blanks become one &nbsp;, quotes become
        // &quot;, CR LF becomes "<br />" plus CR LF, and "&" stays as it is.
        QCOMPARE(active().Text1->Text(), Skeleton.arg("a&lt;b&nbsp;&quot;c&quot;<br />\r\nsecond & line"));
        QVERIFY(!active().Saver);
        // After the import the status message is cleared, the mouse pointer is back to 0 and no
        // override cursor is left.
        QCOMPARE(window().StatusBar1->panelText(StatusPanel::Message), QString());
        QCOMPARE(window().MousePointer(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(m_prompter->messages.isEmpty());

        // Answering No closes the document without saving, once the save question has been
        // recorded.
        m_prompter->answers.enqueue(Prompter::No);
        active().close();
        QCOMPARE(m_prompter->messages, QStringList{"Do you want to save your document"});
    }

    void rtfToNewFileOpensNewWindowBesideText()
    {
        active().Text1->setText(QStringLiteral("existing"));
        active().Saver = true;
        DocumentWindow *first = &active();
        pick(file("letter.rtf", SmallRtf));
        trigger("mnuImport1");

        QCOMPARE(window().documents().size(), 2);
        // Text5 shows how many documents are open.
        QCOMPARE(window().Text5->text(), QString("2"));
        QVERIFY(&active() != first);
        QCOMPARE(active().Caption(), "New " + QString::number(window().NewNum));
        // The expectation uses the same reader and converter, so this checks the routing to them
        // and the skeleton, not the conversion.
        QCOMPARE(active().Text1->Text(), Skeleton.arg(RichToXhtml(readRtf(SmallRtf).document)));
        QCOMPARE(first->Text1->Text(), QString("existing"));
        QVERIFY(first->Saver);
    }

    // An ending that is neither TXT nor RTF converts nothing: the page is the bare skeleton,
    // and at the caret nothing is inserted.
    void otherEndingConvertsNothing()
    {
        const QString path = file("notes.text", "words");
        pick(path);
        trigger("mnuImport1");
        QCOMPARE(active().Text1->Text(), Skeleton.arg(QString()));

        prepareSelection();
        pick(path);
        trigger("mnuImport2");
        QCOMPARE(active().Text1->Text(), QString("keep SELECTED keep"));
        QVERIFY(active().Saver);
    }

    // At the caret, the import replaces the selection, and one Undo takes it away again.
    void importOverSelectionUndoneByOneUndo()
    {
        prepareSelection();
        pick(file("letter.rtf", SmallRtf));
        trigger("mnuImport2");

        const QString markup = RichToXhtml(readRtf(SmallRtf).document);
        // The escaped letter must arrive decoded, followed by its blank.
        QVERIFY(markup.contains(QString::fromUtf8("caf\xc3\xa9 ")));
        // Only the selection is replaced; the text on both sides stays.
        QCOMPARE(active().Text1->Text(), "keep " + markup + " keep");
        QVERIFY(!active().Saver);
        QCOMPARE(window().documents().size(), 1);

        // The whole insertion is one undo step, so a single Undo restores the selected text.
        trigger("mnuUndoItem");
        QCOMPARE(active().Text1->Text(), QString("keep SELECTED keep"));
    }

    // A line break of a text file is one however it is written: CR LF, or a lone LF or CR as
    // Unix and old Macintosh files end their lines.
    void importAtCaret_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("inserted");
        const QString lineBreak = QStringLiteral("x<br />\r\ny");
        QTest::newRow("text, two blanks") << "n.txt" << QByteArray("x  y") << "x&nbsp;y";
        QTest::newRow("text, CR LF") << "n.txt" << QByteArray("x\r\ny") << lineBreak;
        QTest::newRow("text, lone LF") << "n.txt" << QByteArray("x\ny") << lineBreak;
        QTest::newRow("text, lone CR") << "n.txt" << QByteArray("x\ry") << lineBreak;
        // Without a font table the RTF still converts; fs20 shows up as font-size 10pt.
        QTest::newRow("RTF without a font table")
            << "n.rtf" << QByteArray("{\\rtf1\\ansi\\fs20 x}")
            << "<span style=\"font-weight: normal; font-style: normal; text-decoration: normal;\">\r\n"
               "<div style=\"text-align: left; font-size: 10pt; color: #000000;\">\r\n<span>x</span>\r\n</div>\r\n</span>";
    }
    void importAtCaret()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, inserted);
        active().Text1->setText(QStringLiteral("ab"));
        // Caret at 1 with no selection, so the import lands between "a" and "b".
        active().Text1->setSelStart(1);
        pick(file(name, bytes));
        trigger("mnuImport2");
        QCOMPARE(active().Text1->Text(), "a" + inserted + "b");
    }

    // A file that is not valid RTF or cannot be read is reported, and no document changes
    // nor appears.
    void badFilesChangeNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString invalid = "Cannot import file.  It is not valid RTF: ";
        const QString missing = "Cannot import file.  It may be missing or locked.";
        const QString folder = "Cannot import file.  It is a folder, a named pipe or a device, not a file.";
        const QString tooLarge = "Cannot import file.  The page made from it would be too large to edit.";
        QTest::newRow("truncated RTF, new file") << "mnuImport1" << "cut.rtf" << invalid;
        QTest::newRow("truncated RTF, at caret") << "mnuImport2" << "cut.rtf" << invalid;
        QTest::newRow("folder named .txt, new file") << "mnuImport1" << "folder.txt" << folder;
        QTest::newRow("folder named .rtf, at caret") << "mnuImport2" << "folder.rtf" << folder;
        QTest::newRow("missing file, new file") << "mnuImport1" << "missing.txt" << missing;
        QTest::newRow("missing file, at caret") << "mnuImport2" << "missing.rtf" << missing;
        // 300 KB whose every Tab becomes 96 spans: 230 million characters of markup.
        QTest::newRow("RTF of a page too large, new file") << "mnuImport1" << "tabs.rtf" << tooLarge;
        QTest::newRow("RTF of a page too large, at caret") << "mnuImport2" << "tabs.rtf" << tooLarge;
    }
    void badFilesChangeNothing()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Dropping the last byte removes the closing brace, which makes the RTF truncated.
        file("cut.rtf", SmallRtf.chopped(1));
        file("tabs.rtf", "{\\rtf1\\ansi\\fs21 " + QByteArray("\\tab ").repeated(60000) + "}");
        QDir(m_dir.path()).mkdir("folder.txt"); // a folder where the file should be
        QDir(m_dir.path()).mkdir("folder.rtf");
        active().Text1->setText(QStringLiteral("existing"));
        active().Saver = true;

        // The "missing" names are never written, so the picked path does not exist.
        pick(m_dir.filePath(name));
        trigger(knownMenuName(item));

        QCOMPARE(m_prompter->messages.size(), 1);
        // Only the start is compared because the invalid-RTF message goes on with details; the
        // full text is shown on failure.
        QVERIFY2(m_prompter->messages[0].startsWith(message), qPrintable(m_prompter->messages[0]));
        QCOMPARE(window().documents().size(), 1);
        QCOMPARE(active().Text1->Text(), QString("existing"));
        QVERIFY(active().Saver);
        QCOMPARE(window().StatusBar1->panelText(StatusPanel::Message), QString());
        QCOMPARE(window().MousePointer(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void cancelChangesNothing()
    {
        // Nothing is picked for either dialog, so both imports end without a file.
        trigger("mnuImport1");
        trigger("mnuImport2");
        // Two picker records show that both dialogs did open before being cancelled.
        QCOMPARE(m_prompter->pickers.size(), 2);
        QCOMPARE(window().documents().size(), 1);
        QCOMPARE(active().Text1->Text(), QString());
        QVERIFY(m_prompter->messages.isEmpty());
    }
};

QTEST_MAIN(TstImportCommands)
#include "tst_importcommands.moc"
