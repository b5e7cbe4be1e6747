/*
 * Checks the site pane's file operations on a fresh temporary folder for each test, and the
 * properties dialog built from a folder and a file name. Free functions are tested directly:
 * sorting a name into a kind, renaming, deleting, making folders, and turning files into attribute
 * bits and bits into text. The dialog tests write files with chosen contents and read back its
 * labels, scroll ranges and visible controls. The last test drives its buttons with a scripted
 * prompter and launcher.
 */
#include "site/fileproperties.h"
#include "site/propform.h"
#include "site/siteoperations.h"
#include "support/files.h"
#include "support/gifimage.h"
#include "support/pictures.h"
#include "support/scriptedlauncher.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

// Lets SiteFileKind values go in a test data column.
Q_DECLARE_METATYPE(SiteFileKind)

// What the site pane does with its files, on a real temporary folder, and the properties view.
class TstSiteOperations : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_site;

    QString path(const QString &name) const { return m_site->filePath(name); }

private slots:
    void init()
    {
        // A new folder for each test replaces the previous one, so no file carries over.
        m_site = std::make_unique<QTemporaryDir>();
        QVERIFY(m_site->isValid());
    }

    void fileKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("documentOpen");
        QTest::addColumn<SiteFileKind>("kind");
        QTest::newRow("picture") << "logo.gif" << true << SiteFileKind::Picture;
        QTest::newRow("picture, any case") << "LOGO.GIF" << true << SiteFileKind::Picture;
        QTest::newRow("picture, no document") << "logo.gif" << false << SiteFileKind::Other;
        QTest::newRow("sound") << "tune.mid" << true << SiteFileKind::Sound;
        // Case is ignored, and a sound ending counts even when more of the name follows it.
        QTest::newRow("sound, ending anywhere") << "tune.WAV.bak" << true << SiteFileKind::Sound;
        QTest::newRow("sound, no document") << "tune.mid" << false << SiteFileKind::Other;
        // A name beginning "caching", in any case, is a preview copy whether or not a document is
        // open.
        QTest::newRow("preview copy") << "caching.htm" << true << SiteFileKind::PreviewFile;
        QTest::newRow("preview copy, any case") << "Caching.CSS" << false << SiteFileKind::PreviewFile;
        QTest::newRow("document") << "page.htm" << false << SiteFileKind::Document;
        // For a.gif.htm the picture check wins while a document is open. With none open, pictures
        // do not apply, and the .htm ending makes it a document.
        QTest::newRow("picture before document") << "a.gif.htm" << true << SiteFileKind::Picture;
        QTest::newRow("picture name without document opens it") << "a.gif.htm" << false << SiteFileKind::Document;
        QTest::newRow("other") << "notes.doc" << true << SiteFileKind::Other;
    }

    void fileKinds()
    {
        QFETCH(QString, name);
        QFETCH(bool, documentOpen);
        const QStringList images = {".bmp", ".jpg", ".gif", ".png", ".wrl"};
        const QStringList documents = {".css", ".htm", ".html", ".txt"};
        // Only picture and document endings are passed in; sounds are recognised without a list.
        QTEST(siteFileKind(name, documentOpen, images, documents), "kind");
    }

    void renameNeverReplaces()
    {
        QVERIFY(writeFileBytes(path("a.htm"), "A"));
        QVERIFY(writeFileBytes(path("b.htm"), "B"));
        // An existing target and the file's own name both count as in use, and neither file is
        // touched.
        QCOMPARE(renameSiteFile(m_site->path(), "a.htm", "b.htm"), RenameOutcome::NameInUse);
        QCOMPARE(renameSiteFile(m_site->path(), "a.htm", "a.htm"), RenameOutcome::NameInUse);
        QCOMPARE(readFileBytes(path("a.htm")), QByteArray("A"));
        QCOMPARE(readFileBytes(path("b.htm")), QByteArray("B"));
        // A link pointing nowhere is a name in use too.
        QVERIFY(QFile::link(path("gone"), path("dangling.htm")));
        QCOMPARE(renameSiteFile(m_site->path(), "a.htm", "dangling.htm"), RenameOutcome::NameInUse);

        // A name with a folder in it would move the file elsewhere.
        QVERIFY(QDir(m_site->path()).mkdir("sub"));
        QCOMPARE(renameSiteFile(m_site->path(), "a.htm", "sub/a.htm"), RenameOutcome::Failed);
        QCOMPARE(renameSiteFile(m_site->path(), "a.htm", "../a.htm"), RenameOutcome::Failed);
        QVERIFY(QFileInfo::exists(path("a.htm")));

        // A missing source is a failure, not a name clash.
        QCOMPARE(renameSiteFile(m_site->path(), "missing.htm", "new.htm"), RenameOutcome::Failed);
        QCOMPARE(renameSiteFile(m_site->path(), "a.htm", "index.htm"), RenameOutcome::Renamed);
        QCOMPARE(readFileBytes(path("index.htm")), QByteArray("A"));
        QVERIFY(!QFileInfo::exists(path("a.htm")));
    }

    void deleteAndNewFolder()
    {
        QVERIFY(writeFileBytes(path("a.htm"), "A"));
        QVERIFY(deleteSiteFile(m_site->path(), "a.htm"));
        QVERIFY(!QFileInfo::exists(path("a.htm")));
        // A second delete of the same name reports false.
        QVERIFY(!deleteSiteFile(m_site->path(), "a.htm"));
        // A file its owner marked read-only stays, though root could delete it; a link to
        // it is no such file.
        QVERIFY(writeFileBytes(path("kept.htm"), "K"));
        QCOMPARE(::chmod(QFile::encodeName(path("kept.htm")).constData(), 0444), 0);
        QVERIFY(!deleteSiteFile(m_site->path(), "kept.htm"));
        QCOMPARE(readFileBytes(path("kept.htm")), QByteArray("K"));
        QVERIFY(QFile::link(path("kept.htm"), path("link.htm")));
        QVERIFY(deleteSiteFile(m_site->path(), "link.htm"));
        QVERIFY(QFileInfo::exists(path("kept.htm")));

        QVERIFY(createSiteFolder(m_site->path(), "images"));
        QVERIFY(QFileInfo(path("images")).isDir());
        // An existing folder and a nested path both fail, and the nested one is not created along
        // the way.
        QVERIFY(!createSiteFolder(m_site->path(), "images"));
        QVERIFY(!createSiteFolder(m_site->path(), "images/inner"));
        QVERIFY(!QFileInfo::exists(path("images/inner")));
        // A folder is never deleted as a file.
        QVERIFY(!deleteSiteFile(m_site->path(), "images"));
        QVERIFY(QFileInfo(path("images")).isDir());
    }

    void attributeLines_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("line");
        // Zero bits give "Normal " with its trailing space. Each word is followed by a space and
        // the words are joined with ", ", so two words read "Archive , Hidden ".
        QTest::newRow("none") << 0 << "Normal ";
        QTest::newRow("archive and hidden") << (ArchiveAttribute | HiddenAttribute) << "Archive , Hidden ";
        QTest::newRow("all words") << (ArchiveAttribute | HiddenAttribute | SystemAttribute)
                                   << "Archive , Hidden , System File ";
        // Read-only adds no word and, when alone, leaves the line empty rather than "Normal ".
        QTest::newRow("read-only alone") << int(ReadOnlyAttribute) << "";
        QTest::newRow("read-only hidden") << (ReadOnlyAttribute | HiddenAttribute) << "Hidden ";
    }

    void attributeLines()
    {
        QFETCH(int, bits);
        QTEST(attributeLine(bits), "line");
    }

    void attributesOfRealFiles()
    {
        QVERIFY(writeFileBytes(path("plain.txt"), "x"));
        // A leading dot is what marks a file hidden here, and owner-read permission alone sets
        // only the read-only bit.
        QVERIFY(writeFileBytes(path(".hidden"), "x"));
        QCOMPARE(fileAttributeBits(QFileInfo(path("plain.txt"))), 0);
        QCOMPARE(fileAttributeBits(QFileInfo(path(".hidden"))), int(HiddenAttribute));
        QVERIFY(QFile::setPermissions(path("plain.txt"), QFileDevice::ReadOwner));
        QCOMPARE(fileAttributeBits(QFileInfo(path("plain.txt"))), int(ReadOnlyAttribute));
    }

    void pictureProperties()
    {
        // 300 by 200 fits inside the viewport, so both scroll ranges stay empty.
        QVERIFY(writeGif(path("small.gif"), 300, 200));
        propform view(m_site->path(), "small.gif");
        QCOMPARE(view.windowTitle(), QStringLiteral("Properties"));
        QCOMPARE(view.Label4->text(), QStringLiteral("small.gif"));
        QCOMPARE(view.Label5->text(), QString::number(QFileInfo(path("small.gif")).size()) + " Bytes");
        QVERIFY(!view.Label6->text().isEmpty());
        QCOMPARE(view.lblattrib->text(), QStringLiteral("Normal "));
        QCOMPARE(view.Label7->text(), QStringLiteral("Width: 300"));
        QCOMPARE(view.Label8->text(), QStringLiteral("Height: 200"));
        // Label9 and the play button are shown only for files that are not pictures.
        QVERIFY(!view.Label9->isVisibleTo(&view));
        QVERIFY(!view.cmdPlaySound->isVisibleTo(&view));
        // Smaller than the viewport: nothing to scroll.
        QCOMPARE(view.HScroll1->maximum(), 0);
        QCOMPARE(view.VScroll1->maximum(), 0);
        QCOMPARE(view.HScroll1->minimum(), 0);
    }

    void largePictureScrollsToItsEdges()
    {
        // Far wider than a 16-bit range of twips would hold.
        QVERIFY(writeGif(path("wide.GIF"), 4000, 900));
        propform view(m_site->path(), "wide.GIF");
        // Each range is how far the picture overhangs the viewport, so a width of 4000 gives 4000
        // minus ViewportWidth.
        QCOMPARE(view.HScroll1->maximum(), 4000 - propform::ViewportWidth);
        QCOMPARE(view.VScroll1->maximum(), 900 - propform::ViewportHeight);
        view.HScroll1->setValue(view.HScroll1->maximum());
        view.VScroll1->setValue(view.VScroll1->maximum());
        // At the far end, the image's right and bottom edges line up with the last pixel of its
        // frame; back at zero, its left edge meets the frame's.
        QCOMPARE(view.Image1->geometry().right(), view.Picture1->width() - 1);
        QCOMPARE(view.Image1->geometry().bottom(), view.Picture1->height() - 1);
        view.HScroll1->setValue(0);
        QCOMPARE(view.Image1->x(), 0);
    }

    // A picture too large to hold whole is previewed scaled down to what the view holds;
    // one that cannot be drawn still gives its size. Either way it is a picture.
    void largePicturesKeepTheirSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("preview"); // 0 x 0 when not drawn
        // Both scaled previews keep their shape: 3344/8000 and 2508/6000 are both 0.418, and
        // 3426/7000 and 2447/5000 are both about 0.489.
        QTest::newRow("JPEG of 8000 x 6000") << "camera.jpg" << whiteJpeg(8000, 6000) << QSize(8000, 6000)
                                             << QSize(3344, 2508);
        QTest::newRow("bitmap of 7000 x 5000") << "plan.bmp" << monoBitmap(7000, 5000) << QSize(7000, 5000)
                                               << QSize(3426, 2447);
        QTest::newRow("bitmap too large to draw") << "huge.bmp" << monoBitmap(30000, 20000, 4096)
                                                  << QSize(30000, 20000) << QSize(0, 0);
    }
    void largePicturesKeepTheirSize()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, natural);
        QFETCH(QSize, preview);
        QVERIFY(writeFileBytes(path(name), bytes));
        propform view(m_site->path(), name);
        QVERIFY(!view.Label9->isVisibleTo(&view));
        QCOMPARE(view.Label7->text(), QStringLiteral("Width: %1").arg(natural.width()));
        QCOMPARE(view.Label8->text(), QStringLiteral("Height: %1").arg(natural.height()));
        QCOMPARE(view.Image1->pixmap().size(), preview);
        // The scroll ranges follow the preview, not the natural size, and clamp at zero, so the
        // undrawn bitmap gets none.
        QCOMPARE(view.HScroll1->maximum(), std::max(preview.width() - propform::ViewportWidth, 0));
        QCOMPARE(view.VScroll1->maximum(), std::max(preview.height() - propform::ViewportHeight, 0));
    }

    void filesThatAreNoPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("playable");
        QTest::newRow("text") << "notes.txt" << QByteArray("hello") << false;
        QTest::newRow("wav") << "ding.wav" << QByteArray("RIFF") << true;
        // Only the .wav ending is playable; .wave is not.
        QTest::newRow("wave is not played") << "ding.wave" << QByteArray("RIFF") << false;
        QTest::newRow("MIDI, upper case") << "TUNE.MID" << QByteArray("MThd") << true;
        // Judged by contents: a .gif name holding text is not a picture.
        QTest::newRow("gif name, no picture inside") << "fake.gif" << QByteArray("text") << false;
    }

    void filesThatAreNoPictures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QVERIFY(writeFileBytes(path(name), bytes));
        propform view(m_site->path(), name);
        QCOMPARE(view.Label5->text(), QString::number(bytes.size()) + " Bytes");
        // Every file here gets the not-a-picture label, no picture frame and no size lines.
        QVERIFY(view.Label9->isVisibleTo(&view));
        QCOMPARE(view.Label9->text(), QStringLiteral("Not A Web Image"));
        QVERIFY(!view.Picture1->isVisibleTo(&view));
        QCOMPARE(view.Label7->text(), QString());
        QTEST(view.cmdPlaySound->isVisibleTo(&view), "playable");
    }

    void playOpensTheDesktopPlayer()
    {
        ScriptedPrompter prompter;
        ScriptedLauncher launcher;
        QVERIFY(writeFileBytes(path("ding.wav"), "RIFF"));
        propform view(m_site->path(), "ding.wav");
        // The keyboard starts on OK: Enter closes the view and starts no player.
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QCOMPARE(QApplication::focusWidget(), view.Command1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Enter on OK accepts and hides the view, and the launcher was not asked to open anything.
        QVERIFY(!view.isVisible());
        QCOMPARE(view.result(), int(QDialog::Accepted));
        QVERIFY(launcher.opened.isEmpty());

        // The play button still works after the view is hidden. It hands the file's full path to
        // the launcher and shows no message.
        view.cmdPlaySound->click();
        QCOMPARE(launcher.opened, QStringList{path("ding.wav")});
        QVERIFY(prompter.messages.isEmpty());

        // With the launcher made to fail, the click shows this message instead.
        launcher.starts = false;
        view.cmdPlaySound->click();
        QCOMPARE(prompter.messages, QStringList{"This Windows Application is not installed on your computer"});
    }
};

QTEST_MAIN(TstSiteOperations)
#include "tst_siteoperations.moc"
