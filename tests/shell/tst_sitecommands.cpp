/*
 * These tests drive the running main window's site pane against a temporary folder that init fills
 * with a 120 by 80 GIF, a PNG, two HTML files and a MIDI stub. Dir1 points at that folder, and
 * File2 follows it. Each test double-clicks, presses keys or triggers menu actions, then checks
 * the modal dialog that came up, the document windows, the files on disk and what the scripted
 * prompter showed. Dialogs are caught and closed through ModalSteps. Queued inputs and answers in
 * m_prompter stand in for the user. cleanup stops the window before it deletes the folder.
 */
#include "support/controls.h"
#include "support/files.h"
#include "support/gifimage.h"
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"
#include "support/scriptedlauncher.h"

#include "dialogs/frmgraphics.h"
#include "dialogs/frmsound.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "shell/mdiform1.h"
#include "site/dirlist.h"
#include "site/drivelist.h"
#include "site/filelist.h"
#include "site/frmfiletransfer.h"
#include "site/frmthumbnail.h"
#include "site/propform.h"
#include "site/sitepane.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <functional>

// The site pane at work in the running program: opening files by double-click and Enter,
// the file and folder popups, Find File, and the image and sound dialogs of the Tools menu.
class TstSiteCommands : public QObject, MainWindowCases
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_site;

    // Resolves a name inside the temporary site folder, so it is only usable between init and
    // cleanup, which resets m_site.
    QString path(const QString &name) const { return m_site->filePath(name); }
    FileList *files() const { return m_window->File2; }

    // Selects name in the file list; false when the list does not hold it.
    bool select(const QString &name) const
    {
        // A missing name gives row -1, which still goes to setListIndex. The result checks both
        // the row and FileName, so a list that did not take the index also counts as a failure.
        const int row = int(entries(files()).indexOf(name));
        files()->setListIndex(row);
        return row >= 0 && files()->FileName() == name;
    }
    void doubleClick(const QString &name) const
    {
        // The name must be listed. A single click first makes the row current, as a user's first
        // click would, and then comes the double-click at the centre of the same item.
        const QPoint at = files()->visualItemRect(files()->item(int(entries(files()).indexOf(name)))).center();
        QTest::mouseClick(files()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(files()->viewport(), Qt::LeftButton, {}, at);
    }

    // Runs action; a modal dialog it opens is handed to inspect and closed afterwards.
    // Returns that dialog's object name, "" when none opened.
    static QString modalOpenedBy(const std::function<void()> &action,
                                 const std::function<void(QWidget &)> &inspect = {})
    {
        // name stays empty when ModalSteps never meets a dialog, which is how callers tell that
        // nothing opened.
        QString name;
        ModalSteps()
            .then<QWidget>([&](QWidget &dialog) {
                // The name is taken before inspect runs, so it is known even when inspect accepts
                // or closes the dialog itself.
                name = dialog.objectName();
                if (inspect)
                    inspect(dialog);
            })
            .run(action);
        return name;
    }

private slots:
    void init()
    {
        startMainWindow();
        m_site = std::make_unique<QTemporaryDir>();
        QVERIFY(m_site->isValid());
        // The 120 by 80 size comes back as the width and height fields of the graphics dialog and
        // in the properties' "Width: 120".
        QVERIFY(writeGif(path("logo.gif"), 120, 80));
        // A PNG opens the same dialog as the GIF, but the "png has no sizes" row expects its size
        // fields to stay empty.
        QVERIFY(QImage(10, 10, QImage::Format_RGB32).save(path("shot.png"), "PNG"));
        // caching.htm is the name the "preview copy" row expects to be refused with a message and
        // no new window.
        QVERIFY(writeFileBytes(path("caching.htm"), "<p>preview</p>"));
        QVERIFY(writeFileBytes(path("page.htm"), "<p>x</p>"));
        QVERIFY(writeFileBytes(path("tune.mid"), "MThd"));
        // Pointing Dir1 at the site must carry File2 along, which the next check makes sure of
        // before any test relies on the list.
        QVERIFY(m_window->Dir1->setPath(m_site->path()));
        QCOMPARE(files()->Path(), m_site->path());
    }
    void cleanup()
    {
        stopMainWindow();
        m_site.reset();
    }

    // Each row double-clicks one file, optionally after closing every document, and states which
    // dialog opens, what it shows, what the prompter said and how many document windows were
    // added.
    void doubleClickRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("documentOpen");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("fields"); // Text1, and for pictures Text3 and Text2
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("newWindows");

        // Fields come in the order Text1, Text3, Text2: for logo.gif that is the name, the width
        // 120 and the height 80 written in init.
        QTest::newRow("gif") << "logo.gif" << true << "frmGraphics" << QStringList{"logo.gif", "120", "80"}
                             << QStringList{} << 0;
        // With no document open, a picture or a sound opens no dialog and shows no message.
        QTest::newRow("gif, no document") << "logo.gif" << false << "" << QStringList{} << QStringList{} << 0;
        QTest::newRow("png has no sizes") << "shot.png" << true << "frmGraphics" << QStringList{"shot.png", "", ""}
                                          << QStringList{} << 0;
        QTest::newRow("sound") << "tune.mid" << true << "frmSound" << QStringList{"tune.mid"} << QStringList{} << 0;
        QTest::newRow("sound, no document") << "tune.mid" << false << "" << QStringList{} << QStringList{} << 0;
        QTest::newRow("preview copy") << "caching.htm" << true << "" << QStringList{}
                                      << QStringList{"Cannot Load Caching File"} << 0;
        // An HTML page opens a new document window whether or not another document is already
        // open.
        QTest::newRow("document") << "page.htm" << true << "" << QStringList{} << QStringList{} << 1;
        QTest::newRow("document, none open") << "page.htm" << false << "" << QStringList{} << QStringList{} << 1;
    }

    void doubleClickRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, documentOpen);
        QFETCH(QStringList, fields);
        // mnuCloseAll_Click closes every document. Text5 shows how many are open, so it must read
        // "0" before the double-click.
        if (!documentOpen) {
            m_window->mnuCloseAll_Click();
            QCOMPARE(m_window->Text5->text(), QStringLiteral("0"));
        }
        const int before = int(m_window->documents().size());

        QStringList seen;
        // The inspect callback reads the fields while the dialog is still open, before
        // modalOpenedBy closes it.
        const QString opened = modalOpenedBy([&] { doubleClick(name); }, [&](QWidget &dialog) {
            if (auto *picture = qobject_cast<frmGraphics *>(&dialog))
                seen << picture->Text1->text() << picture->Text3->text() << picture->Text2->text();
            else if (auto *sound = qobject_cast<frmSound *>(&dialog))
                seen << sound->Text1->text();
        });
        QTEST(opened, "dialog");
        QCOMPARE(seen, fields);
        QTEST(m_prompter->messages, "messages");
        QFETCH(int, newWindows);
        QCOMPARE(int(m_window->documents().size()), before + newWindows);
        QCOMPARE(m_window->Text5->text(), QString::number(before + newWindows));
        // A loaded page gets its full path as caption and the file's text. Saver is set, the first
        // character is coloured Color5, and the busy pointer is restored afterwards.
        if (newWindows) {
            DocumentWindow *document = m_window->ActiveForm();
            QCOMPARE(document->Caption(), path(name));
            QCOMPARE(document->Text1->Text(), QStringLiteral("<p>x</p>"));
            QVERIFY(document->Saver);
            QCOMPARE(CharFormat::color(document->Text1->formatAt(0)), m_window->Color5);
            QCOMPARE(m_window->MousePointer(), 0);
            QVERIFY(!QGuiApplication::overrideCursor());
        }
    }

    // Enter on the selected file takes the same route as a double-click: tune.mid brings up
    // frmSound.
    void enterOpensLikeDoubleClick()
    {
        QVERIFY(select("tune.mid"));
        const QString opened = modalOpenedBy([&] { QTest::keyClick(files(), Qt::Key_Return); });
        QCOMPARE(opened, QStringLiteral("frmSound"));
    }

    void unreadableDocumentLeavesItsWindow()
    {
        // A folder stands where the list still shows the file.
        QVERIFY(QFile::remove(path("page.htm")));
        // The file list is not refreshed, so it still offers page.htm while loading it fails.
        QVERIFY(QDir(m_site->path()).mkdir("page.htm"));
        const int before = int(m_window->documents().size());
        openSiteFileFromList("page.htm");
        QCOMPARE(m_prompter->messages, QStringList{"Unable to load file"});
        // The window is still added even though the load failed, and the busy pointer and override
        // cursor are undone.
        QCOMPARE(int(m_window->documents().size()), before + 1);
        QCOMPARE(m_window->MousePointer(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void pictureFromThePaneIntoTheDocument()
    {
        RichTextPane *pane = m_running->pane();
        // "<p>" is three characters, so SelStart 3 puts the caret between the tags. This is where
        // the img element is expected in the result below.
        pane->setText("<p></p>");
        pane->setSelStart(3);
        const QString opened = modalOpenedBy([&] { doubleClick("logo.gif"); }, [](QWidget &dialog) {
            auto &picture = static_cast<frmGraphics &>(dialog);
            // Choosing LEFT adds align="LEFT" after the height and width taken from the GIF. Enter
            // in Text1 accepts the dialog.
            picture.Combo1->setCurrentText("LEFT");
            QTest::keyClick(picture.Text1, Qt::Key_Return);
        });
        QCOMPARE(opened, QStringLiteral("frmGraphics"));
        QCOMPARE(pane->Text(), QStringLiteral("<p><img src=\"logo.gif\" height=\"80\" width=\"120\" align=\"LEFT\" /></p>"));
        QVERIFY(!m_window->ActiveForm()->Saver);
    }

    void toolsMenuDialogs()
    {
        RichTextPane *pane = m_running->pane();
        QAction *image = item("mnuImageItem");
        QVERIFY(image->isVisible() && image->isEnabled());
        // The image dialog opens with focus in Text1. Text1 becomes src and Text7 becomes alt, and
        // no size attributes appear because none were typed.
        QVERIFY(withModalDialog<frmGraphics>(image, [](frmGraphics &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Graphics"));
            QCOMPARE(d.focusWidget(), d.Text1);
            QTest::keyClicks(d.Text1, "a.png");
            QTest::keyClicks(d.Text7, "Logo");
            QTest::keyClick(d.Text7, Qt::Key_Return);
        }));
        QCOMPARE(pane->Text(), QStringLiteral("<img src=\"a.png\" alt=\"Logo\" />"));

        QAction *sound = item("mnuBGSItem");
        QVERIFY(sound->isVisible());
        QVERIFY(withModalDialog<frmSound>(sound, [](frmSound &d) {
            // Tab 1 holds the embed fields. Ticking chkEMStart gives autostart="true", while
            // hidden="false" appears without being set.
            d.TabStrip1->setCurrentIndex(1);
            QTest::keyClicks(d.txtEMSource, "song.mid");
            d.chkEMStart->setChecked(true);
            QTest::keyClick(d.txtEMSource, Qt::Key_Return);
        }));
        QVERIFY(pane->Text().endsWith("<embed src=\"song.mid\" autostart=\"true\" hidden=\"false\">"));
        // Cancel inserts nothing.
        const QString text = pane->Text();
        // Escape on the dialog cancels, and the pane text is left exactly as it was.
        QVERIFY(withModalDialog<frmSound>(sound, [](frmSound &d) { QTest::keyClick(&d, Qt::Key_Escape); }));
        QCOMPARE(pane->Text(), text);
    }

    void commandsNeedASelectedFile()
    {
        // Index -1 leaves no file selected, so each of the three commands must stop at "No File
        // Selected" without opening a dialog.
        files()->setListIndex(-1);
        for (const MenuName name :
             {MenuName("mnuWebsiteRenameItem"), MenuName("mnuWebsiteDeleteItem"), MenuName("mnuPropertiesItem")}) {
            QVERIFY(item(name)->isVisible());
            // Messages are cleared for each command so that every command is checked on its own.
            m_prompter->messages.clear();
            QCOMPARE(modalOpenedBy([&] { item(name)->trigger(); }), QString());
            QCOMPARE(m_prompter->messages, QStringList{"No File Selected"});
        }
    }

    void renameKeepsEveryFile()
    {
        QVERIFY(select("page.htm"));
        // Answering with the name of an existing file shows "That Name Is Being Used", and both
        // files keep their contents.
        m_prompter->inputs << std::optional<QString>("tune.mid");
        item("mnuWebsiteRenameItem")->trigger();
        QCOMPARE(m_prompter->messages, (QStringList{"Enter the File's New Name", "That Name Is Being Used"}));
        QCOMPARE(m_prompter->inputTitles, QStringList{"Renaming The File"});
        QCOMPARE(m_prompter->inputDefaults, QStringList{"page.htm"});
        QCOMPARE(readFileBytes(path("page.htm")), QByteArray("<p>x</p>"));
        QCOMPARE(readFileBytes(path("tune.mid")), QByteArray("MThd"));
        QVERIFY(entries(files()).contains("page.htm"));

        m_prompter->messages.clear();
        // sub does not exist in the site, so the rename fails and "Cannot Rename File" is the last
        // message.
        m_prompter->inputs << std::optional<QString>("sub/page.htm");
        item("mnuWebsiteRenameItem")->trigger();
        QCOMPARE(m_prompter->messages.last(), QStringLiteral("Cannot Rename File"));

        // Cancel, then an empty answer: nothing happens.
        m_prompter->messages.clear();
        // A cancelled prompt and then an empty answer: the two triggers add only their two prompts
        // and leave page.htm in place.
        m_prompter->inputs << std::nullopt << std::optional<QString>("");
        item("mnuWebsiteRenameItem")->trigger();
        item("mnuWebsiteRenameItem")->trigger();
        QCOMPARE(m_prompter->messages.size(), 2);
        QVERIFY(QFileInfo::exists(path("page.htm")));

        // A free name moves the contents to index.htm, and the list swaps the old entry for the
        // new one.
        m_prompter->inputs << std::optional<QString>("index.htm");
        item("mnuWebsiteRenameItem")->trigger();
        QCOMPARE(readFileBytes(path("index.htm")), QByteArray("<p>x</p>"));
        QVERIFY(entries(files()).contains("index.htm"));
        QVERIFY(!entries(files()).contains("page.htm"));
    }

    void deleteAsksFirst()
    {
        QVERIFY(select("page.htm"));
        // No keeps the file. The question text is padded with leading spaces and titled "Delete
        // File".
        m_prompter->answers << Prompter::No;
        item("mnuWebsiteDeleteItem")->trigger();
        QCOMPARE(m_prompter->messages, QStringList{"                 Proceed?"});
        QCOMPARE(m_prompter->titles, QStringList{"Delete File"});
        QVERIFY(QFileInfo::exists(path("page.htm")));

        m_prompter->answers << Prompter::Yes;
        item("mnuWebsiteDeleteItem")->trigger();
        QVERIFY(!QFileInfo::exists(path("page.htm")));
        QVERIFY(!entries(files()).contains("page.htm"));

        // Gone behind the list's back: the delete fails and says so.
        QVERIFY(select("tune.mid"));
        // The file is removed behind the list, so the list still selects it while the delete
        // fails.
        QVERIFY(QFile::remove(path("tune.mid")));
        m_prompter->messages.clear();
        m_prompter->answers << Prompter::Yes;
        item("mnuWebsiteDeleteItem")->trigger();
        QCOMPARE(m_prompter->messages.last(), QStringLiteral("Cannot Delete File"));

        // A file its owner marked read-only, as the properties call it, is refused too.
        QVERIFY(select("logo.gif"));
        // Mode 0444 clears every write bit of the file, while the folder stays writable. chmod
        // returns 0 on success.
        QCOMPARE(::chmod(QFile::encodeName(path("logo.gif")).constData(), 0444), 0);
        m_prompter->messages.clear();
        m_prompter->answers << Prompter::Yes;
        item("mnuWebsiteDeleteItem")->trigger();
        // The question is still asked first, and the refusal follows the Yes.
        QCOMPARE(m_prompter->messages, (QStringList{"                 Proceed?", "Cannot Delete File"}));
        QVERIFY(QFileInfo::exists(path("logo.gif")));
        QVERIFY(entries(files()).contains("logo.gif"));
    }

    void propertiesOfTheSelectedFile()
    {
        QVERIFY(select("logo.gif"));
        QString shown;
        const QString opened = modalOpenedBy([&] { item("mnuPropertiesItem")->trigger(); }, [&](QWidget &dialog) {
            auto &view = static_cast<propform &>(dialog);
            // Label4 shows the file name and Label7 the width read from the GIF. Command1 is
            // clicked to end the dialog.
            shown = view.Label4->text() + u' ' + view.Label7->text();
            view.Command1->click();
        });
        QCOMPARE(opened, QStringLiteral("propform"));
        QCOMPARE(shown, QStringLiteral("logo.gif Width: 120"));
    }

    void folderCommands()
    {
        QVERIFY(item("popDirectoryItems")->isVisible());
        // The new-folder prompt has an empty title and an empty default, and the new folder shows
        // up in Dir1.
        m_prompter->inputs << std::optional<QString>("images");
        item("popDirectoryItems")->trigger();
        QCOMPARE(m_prompter->messages, QStringList{"Enter Name of New Directory"});
        QCOMPARE(m_prompter->inputTitles, QStringList{QString()});
        QCOMPARE(m_prompter->inputDefaults, QStringList{QString()});
        QVERIFY(QFileInfo(path("images")).isDir());
        QVERIFY(entries(m_window->Dir1).contains("images"));
        // An existing folder ends the command quietly.
        m_prompter->inputs << std::optional<QString>("images");
        item("popDirectoryItems")->trigger();
        QCOMPARE(m_prompter->messages.size(), 2);

        // A file and a folder created behind the pane stay unlisted until popDirectoryRefresh
        // reloads both lists.
        QVERIFY(writeFileBytes(path("late.htm"), "x"));
        QVERIFY(QDir(m_site->path()).mkdir("later"));
        QVERIFY(!entries(files()).contains("late.htm"));
        item("popDirectoryRefresh")->trigger();
        QVERIFY(entries(files()).contains("late.htm"));
        QVERIFY(entries(m_window->Dir1).contains("later"));
    }

    // The desktop's file manager gets the site drive; without one the command says so, as
    // the MS Apps menu does for a program that is missing.
    void findFileOpensTheSiteDrive_data()
    {
        // fileManager says whether the launcher reports a file manager, and starts whether
        // launching succeeds. opened says whether the site drive is expected to be handed over.
        QTest::addColumn<bool>("fileManager");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<bool>("opened");
        QTest::newRow("file manager") << true << true << true;
        QTest::newRow("none installed") << false << true << false;
        // The drive is still handed over here, yet the message appears because the start failed.
        QTest::newRow("does not start") << true << false << true;
    }
    void findFileOpensTheSiteDrive()
    {
        QFETCH(bool, fileManager);
        QFETCH(bool, starts);
        QFETCH(bool, opened);
        ScriptedLauncher launcher;
        launcher.hasProgram = fileManager;
        launcher.starts = starts;
        item("mnuFindFileItem")->trigger();
        // Only Drive1's drive goes to the launcher, and only when a file manager exists.
        QCOMPARE(launcher.opened, opened ? QStringList{m_window->Drive1->Drive()} : QStringList());
        // No program is started by name: the drive only goes through the launcher's open.
        QVERIFY(launcher.programs.isEmpty());
        QCOMPARE(m_prompter->messages, fileManager && starts
                                           ? QStringList()
                                           : QStringList{"This Windows Application is not installed on your computer"});
    }

    void thumbnailButtonHandsThePictureToTheImageDialog()
    {
        RichTextPane *pane = m_running->pane();
        QStringList seen;
        const int steps = ModalSteps()
            .then<frmThumbnail>([&](frmThumbnail &browser) {
                // The browser loads in the background, so the grid is read only after isLoading
                // turns false. Its single column stands for logo.gif.
                QVERIFY(QTest::qWaitFor([&browser] { return !browser.isLoading(); }));
                // logo.gif only: the PNG is no thumbnail picture
                seen << browser.objectName() << QString::number(browser.Grid1->columnCount());
                // Command1 hands the picture to frmGraphics, which comes up as the second modal
                // step with Text1 set to logo.gif.
                browser.Command1->click();
            })
            .then<frmGraphics>([&](frmGraphics &picture) {
                seen << picture.objectName() << picture.Text1->text();
                QTest::keyClick(picture.Text1, Qt::Key_Return);
            })
            .run([this] { m_window->Picture11->command93(SiteToolButton::Thumbnails)->click(); });
        // run returns how many dialogs were handled: the browser and then the image dialog.
        QCOMPARE(steps, 2);
        QCOMPARE(seen, (QStringList{"frmThumbnail", "1", "frmGraphics", "logo.gif"}));
        QCOMPARE(pane->Text(), QStringLiteral("<img src=\"logo.gif\" />"));
        // The main window must be enabled again once both dialogs are gone.
        QVERIFY(m_window->isEnabled());
    }

    void retrieverButtonCopiesIntoTheSite()
    {
        QTemporaryDir elsewhere;
        QVERIFY(writeFileBytes(elsewhere.filePath("new.htm"), "<p>new</p>"));
        // The window is shown and activated because the focus checks at the end need an active
        // window.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        files()->setFocus(); // where a user last clicked
        QStringList paneFiles;
        const int steps = ModalSteps()
            .then<frmFileTransfer>([&](frmFileTransfer &retriever) {
                QVERIFY(retriever.Dir1->setPath(elsewhere.path()));
                // Row 0 is new.htm, the only file in the other folder. Command1 copies it into the
                // site.
                retriever.File1->setListIndex(0);
                retriever.Command1->click();
                // The pane's list is taken while the retriever is still open, which shows that the
                // copy refreshed it at once.
                paneFiles = entries(files());
                retriever.Command2->click();
            })
            .run([this] { m_window->Picture11->command93(SiteToolButton::FileRetriever)->click(); });
        QCOMPARE(steps, 1);
        QCOMPARE(m_prompter->messages, QStringList{"File Copied!"});
        QCOMPARE(readFileBytes(path("new.htm")), QByteArray("<p>new</p>"));
        QVERIFY(paneFiles.contains("new.htm"));
        // Done hands the keyboard back to the document.
        RichTextPane *document = m_window->ActiveForm()->Text1;
        QCOMPARE(m_window->focusWidget(), document);
        // Focus only moves into the document once the window is active, and that may come later,
        // hence QTRY_VERIFY.
        m_window->activateWindow();
        QTRY_VERIFY(document->hasFocus());
    }

private:
    // A failed QVERIFY here returns from this helper only, but the test is still marked failed.
    void openSiteFileFromList(const QString &name)
    {
        QVERIFY(select(name));
        QTest::keyClick(files(), Qt::Key_Return);
    }
};

// QTEST_MAIN runs every private slot, with init and cleanup around each one. The moc include is
// needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TstSiteCommands)
#include "tst_sitecommands.moc"
