#include "files/filewrite.h"
#include "site/dirlist.h"
#include "site/filecopy.h"
#include "site/filelist.h"
#include "site/frmfiletransfer.h"
#include "site/frmthumbnail.h"
#include "site/thumbnails.h"
#include "support/controls.h"
#include "support/files.h"
#include "support/gifimage.h"
#include "support/patience.h"
#include "support/pictures.h"
#include "support/scriptedprompter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The thumbnail browser and the file retriever on real temporary folders: a source folder
// "from" and the site folder "site".
class TstSiteTools : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedPrompter> m_prompter;

    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    QString site() const { return path("site"); }
    QString from() const { return path("from"); }

    static bool select(FileList *list, const QString &name)
    {
        list->setListIndex(int(entries(list).indexOf(name)));
        return list->FileName() == name;
    }
    // A browser on the site folder whose thumbnails have all been read.
    std::unique_ptr<frmThumbnail> loadedBrowser(bool documentOpen = true)
    {
        auto browser = std::make_unique<frmThumbnail>(site(), [documentOpen] { return documentOpen; });
        QSignalSpy finished(browser.get(), &frmThumbnail::loadingFinished);
        if (browser->isLoading() && !finished.wait(PatienceMs))
            return nullptr;
        return browser;
    }
    static QString cell(const frmThumbnail &browser, int row, int column)
    {
        return browser.Grid1->item(row, column)->text();
    }
    static QSize thumbnailSize(const frmThumbnail &browser, int column)
    {
        return browser.Grid1->item(frmThumbnail::PictureRow, column)->data(Qt::UserRole).value<QPixmap>().size();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir(m_dir->path()).mkdir("site"));
        QVERIFY(QDir(m_dir->path()).mkdir("from"));
        m_prompter = std::make_unique<ScriptedPrompter>();
    }
    void cleanup()
    {
        m_prompter.reset();
        m_dir.reset();
    }

    // --- thumbnails -------------------------------------------------------------------------

    void scaling_data()
    {
        QTest::addColumn<QSizeF>("natural"); // twips
        QTest::addColumn<int>("divisions");
        QTest::addColumn<QSizeF>("drawn");
        QTest::newRow("wide, five steps") << QSizeF(3000, 1500) << 5 << QSizeF(1862.76, 931.38);
        QTest::newRow("tall, five steps") << QSizeF(1500, 3000) << 5 << QSizeF(931.38, 1862.76);
        QTest::newRow("small keeps its size") << QSizeF(100, 50) << 0 << QSizeF(100, 50);
        QTest::newRow("exactly the limit") << QSizeF(2000, 2000) << 0 << QSizeF(2000, 2000);
        QTest::newRow("just over") << QSizeF(2001, 10) << 1 << QSizeF(1819.09, 9.09);
        QTest::newRow("ten times the limit") << QSizeF(20000, 100) << 25 << QSizeF(1845.91, 9.23);
        QTest::newRow("empty") << QSizeF(0, 0) << 0 << QSizeF(0, 0);
    }

    void scaling()
    {
        QFETCH(QSizeF, natural);
        QFETCH(QSizeF, drawn);
        const ThumbnailScale scale = thumbnailScale(natural);
        QTEST(scale.divisions, "divisions");
        QVERIFY2(qAbs(scale.twips.width() - drawn.width()) < 0.01 && qAbs(scale.twips.height() - drawn.height()) < 0.01,
                 qPrintable(QStringLiteral("%1 x %2").arg(scale.twips.width()).arg(scale.twips.height())));
    }

    void pixelSizesAndTexts()
    {
        QCOMPARE(thumbnailPixelSize(QSize(200, 100)), QSize(124, 62));
        QCOMPARE(thumbnailPixelSize(QSize(7, 3)), QSize(7, 3));
        QCOMPARE(thumbnailPixelSize(QSize(5000, 1)), QSize(122, 1)); // a sliver stays visible
        QCOMPARE(thumbnailSizeText(1234, QSize(200, 100)), QStringLiteral("1234 bytes\n200 by 100 pixels"));
    }

    void picturesOfTheFolder()
    {
        for (const char *name : {"b.gif", "A.JPG", "c.bmp", "d.jpeg", "e.png", "f.htm", "g.gif.bak"})
            QVERIFY(writeFileBytes(path(QStringLiteral("site/") + name), "x"));
        QVERIFY(QDir(site()).mkdir("folder.gif"));
        QCOMPARE(thumbnailPictureNames(site()), (QStringList{"A.JPG", "b.gif", "c.bmp", "d.jpeg", "g.gif.bak"}));
    }

    void browserShowsEveryReadablePicture()
    {
        QVERIFY(writeGif(path("site/big.gif"), 200, 100));
        QVERIFY(QImage(7, 3, QImage::Format_RGB32).save(path("site/small.bmp"), "BMP"));
        QVERIFY(writeFileBytes(path("site/damaged.jpg"), "not a picture at all"));
        QVERIFY(writeFileBytes(path("site/page.htm"), "<p></p>"));

        const auto browser = loadedBrowser();
        QVERIFY(browser);
        QCOMPARE(browser->windowTitle(), QStringLiteral("Thumbnail Browser"));
        QCOMPARE(browser->Grid1->rowCount(), 3);
        QCOMPARE(browser->Grid1->columnCount(), 3); // big.gif, damaged.jpg, small.bmp
        const qint64 gifBytes = QFileInfo(path("site/big.gif")).size();
        const qint64 bmpBytes = QFileInfo(path("site/small.bmp")).size();

        QCOMPARE(cell(*browser, frmThumbnail::NameRow, 0), QStringLiteral("big.gif"));
        QCOMPARE(cell(*browser, frmThumbnail::SizeRow, 0), QStringLiteral("%1 bytes\n200 by 100 pixels").arg(gifBytes));
        QCOMPARE(thumbnailSize(*browser, 0), QSize(124, 62));
        // The damaged picture leaves its column empty and the rest is built.
        QCOMPARE(cell(*browser, frmThumbnail::NameRow, 1), QString());
        QCOMPARE(cell(*browser, frmThumbnail::SizeRow, 1), QString());
        QVERIFY(thumbnailSize(*browser, 1).isEmpty());
        QCOMPARE(cell(*browser, frmThumbnail::NameRow, 2), QStringLiteral("small.bmp"));
        QCOMPARE(cell(*browser, frmThumbnail::SizeRow, 2), QStringLiteral("%1 bytes\n7 by 3 pixels").arg(bmpBytes));
        QCOMPARE(thumbnailSize(*browser, 2), QSize(7, 3));
    }

    // Pictures the toolkit will not hold whole are drawn at the thumbnail's size; those
    // that cannot be drawn at all still show their name and size from their header.
    void largePicturesShowTheirNameAndSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("JPEG of 8000 x 6000") << "camera.jpg" << whiteJpeg(8000, 6000) << QSize(8000, 6000) << true;
        QTest::newRow("GIF of 9000 x 9000, its first hundred rows sent")
            << "scan.gif" << encodeGif(9000, 9000, QByteArray(900000, '\1'), {qRgb(0, 0, 0), qRgb(9, 99, 199)})
            << QSize(9000, 9000) << true;
        QTest::newRow("bitmap of 7000 x 5000") << "plan.bmp" << monoBitmap(7000, 5000) << QSize(7000, 5000) << true;
        QTest::newRow("bitmap too large to draw")
            << "huge.bmp" << monoBitmap(30000, 20000, 4096) << QSize(30000, 20000) << false;
        QTest::newRow("GIF damaged after its header")
            << "broken.gif" << encodeGif(640, 480, QByteArray(64, '\0'), {qRgb(0, 0, 0), qRgb(1, 1, 1)}).left(13) + "??"
            << QSize(640, 480) << false;
    }
    void largePicturesShowTheirNameAndSize()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, natural);
        QFETCH(bool, drawn);
        QVERIFY(writeFileBytes(path("site/" + name), bytes));

        const auto browser = loadedBrowser();
        QVERIFY(browser);
        QCOMPARE(cell(*browser, frmThumbnail::NameRow, 0), name);
        QCOMPARE(cell(*browser, frmThumbnail::SizeRow, 0),
                 QStringLiteral("%1 bytes\n%2 by %3 pixels").arg(bytes.size()).arg(natural.width()).arg(natural.height()));
        QCOMPARE(thumbnailSize(*browser, 0), drawn ? thumbnailPixelSize(natural) : QSize(0, 0));
        if (name == "scan.gif") {
            // Drawn from what the file holds: its first rows, the rest left clear.
            const QImage thumbnail = browser->Grid1->item(frmThumbnail::PictureRow, 0)->data(Qt::UserRole).value<QPixmap>().toImage();
            QCOMPARE(thumbnail.pixel(0, 0), qRgb(9, 99, 199));
            QCOMPARE(qAlpha(thumbnail.pixel(0, thumbnail.height() - 1)), 0);
        }
        // Insert offers it as any other picture.
        browser->Command1->click();
        QCOMPARE(browser->chosenPicture(), name);
    }

    void insertChoosesTheCurrentPicture()
    {
        QVERIFY(writeGif(path("site/a.gif"), 4, 4));
        QVERIFY(writeFileBytes(path("site/b.jpg"), "damaged"));
        QVERIFY(writeGif(path("site/c.gif"), 4, 4));

        // Right after loading the last picture is current.
        auto browser = loadedBrowser();
        QVERIFY(browser);
        browser->Command1->click();
        QCOMPARE(browser->result(), int(QDialog::Accepted));
        QCOMPARE(browser->chosenPicture(), QStringLiteral("c.gif"));

        // A click makes a column current; a double-click inserts it.
        browser = loadedBrowser();
        QVERIFY(browser);
        browser->show();
        QTableWidget *grid = browser->Grid1;
        const QPoint first = grid->visualItemRect(grid->item(frmThumbnail::NameRow, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(browser->chosenPicture(), QStringLiteral("a.gif"));
        QVERIFY(browser->isHidden());

        // The damaged picture's column holds nothing to insert.
        browser = loadedBrowser();
        QVERIFY(browser);
        browser->Grid1->setCurrentCell(frmThumbnail::PictureRow, 1);
        browser->Command1->click();
        QCOMPARE(browser->chosenPicture(), QString());
        QVERIFY(m_prompter->messages.isEmpty());

        // Without a document the browser says so and stays.
        browser = loadedBrowser(false);
        QVERIFY(browser);
        browser->show();
        browser->Command1->click();
        QCOMPARE(m_prompter->messages, QStringList{"No Document Open"});
        QCOMPARE(browser->chosenPicture(), QString());
        QVERIFY(browser->isVisible());
    }

    void emptyFolderHasNoColumns()
    {
        QVERIFY(writeFileBytes(path("site/page.htm"), "<p></p>"));
        const auto browser = loadedBrowser();
        QVERIFY(browser);
        QCOMPARE(browser->Grid1->columnCount(), 0);
        browser->show();
        browser->Command1->click(); // nothing to insert: nothing happens
        QVERIFY(browser->isVisible());
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void closingWhileLoadingStopsTheReader()
    {
        for (int i = 0; i < 40; ++i)
            QVERIFY(writeGif(path(QStringLiteral("site/p%1.gif").arg(i)), 300, 300));
        auto browser = std::make_unique<frmThumbnail>(site(), [] { return true; });
        QVERIFY(browser->isLoading());
        browser.reset(); // must neither hang nor deliver to the closed form
        QCoreApplication::processEvents();
    }

    // --- file retriever --------------------------------------------------------------------

    void copyRules_data()
    {
        QTest::addColumn<QString>("source"); // under the temporary folder
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("copied");
        QTest::newRow("new file") << "from/a.htm" << "site/a.htm" << true;
        QTest::newRow("replaces a file") << "from/a.htm" << "site/old.htm" << true;
        QTest::newRow("onto itself") << "from/a.htm" << "from/a.htm" << false;
        QTest::newRow("onto itself by another spelling") << "from/a.htm" << "site/../from/a.htm" << false;
        QTest::newRow("onto a link back to itself") << "from/a.htm" << "site/link.htm" << false;
        QTest::newRow("onto another hard link of itself") << "from/a.htm" << "site/hard.htm" << false;
        QTest::newRow("missing source") << "from/none.htm" << "site/none.htm" << false;
        QTest::newRow("source is a folder") << "from/sub" << "site/sub" << false;
        QTest::newRow("a folder stands at the target") << "from/a.htm" << "site/sub" << false;
        QTest::newRow("missing target folder") << "from/a.htm" << "site/nowhere/a.htm" << false;
    }

    void copyRules()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(bool, copied);
        QVERIFY(writeFileBytes(path("from/a.htm"), "new"));
        QVERIFY(writeFileBytes(path("site/old.htm"), "old"));
        QVERIFY(QDir(from()).mkdir("sub"));
        QVERIFY(QDir(site()).mkdir("sub"));
        QVERIFY(QFile::link(path("from/a.htm"), path("site/link.htm")));
        QCOMPARE(::link(QFile::encodeName(path("from/a.htm")).constData(), QFile::encodeName(path("site/hard.htm")).constData()), 0);
        const QByteArray before = readFileBytes(path(target));
        const bool existed = QFileInfo::exists(path(target));
        const auto siteEntries = [this] { return QDir(site()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
        const QStringList entriesBefore = siteEntries();

        QCOMPARE(copyFileReplacing(path(source), path(target)), copied);
        QCOMPARE(readFileBytes(path("from/a.htm")), QByteArray("new"));
        QCOMPARE(readFileBytes(path(target)), copied ? readFileBytes(path(source)) : before);
        QVERIFY(QFileInfo(path("site/sub")).isDir());
        // Nothing but the copy itself appears: no temporary file is left behind.
        QStringList expected = entriesBefore;
        if (copied && !existed)
            expected << QFileInfo(target).fileName();
        expected.sort();
        QCOMPARE(siteEntries(), expected);
    }

    // The copy gets the source's permission bits less the umask, as a shell copy does; a
    // target with another hard link is written in place, so that name sees the copy too;
    // a target its owner marked read-only is refused.
    void copyKeepsModeAndLinks_data()
    {
        QTest::addColumn<uint>("sourceMode");
        QTest::addColumn<QString>("target"); // new, replaced, linked, read-only
        QTest::newRow("private file, new") << 0600u << "new";
        QTest::newRow("script, new") << 0755u << "new";
        QTest::newRow("private file over a public one") << 0600u << "replaced";
        QTest::newRow("script over a linked file") << 0755u << "linked";
        QTest::newRow("over a read-only file") << 0644u << "read-only";
    }
    void copyKeepsModeAndLinks()
    {
        QFETCH(uint, sourceMode);
        QFETCH(QString, target);
        const QString source = path("from/a.htm");
        const QString copy = path("site/a.htm");
        QVERIFY(writeFileBytes(source, "new text"));
        QCOMPARE(::chmod(QFile::encodeName(source).constData(), sourceMode), 0);
        if (target != "new") {
            QVERIFY(writeFileBytes(copy, "old"));
            QCOMPARE(::chmod(QFile::encodeName(copy).constData(), target == "read-only" ? 0444 : 0644), 0);
        }
        if (target == "linked")
            QCOMPARE(::link(QFile::encodeName(copy).constData(), QFile::encodeName(path("other.htm")).constData()), 0);

        const bool copied = target != "read-only";
        QCOMPARE(copyFileReplacing(source, copy), copied);
        QCOMPARE(readFileBytes(copy), copied ? QByteArray("new text") : QByteArray("old"));
        QCOMPARE(fileMode(copy), copied ? sourceMode & ~processUmask() : 0444u);
        if (target == "linked")
            QCOMPARE(readFileBytes(path("other.htm")), QByteArray("new text"));
        QCOMPARE(QDir(site()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.htm"});
    }

    void retrieverCopiesIntoTheSite()
    {
        QVERIFY(writeFileBytes(path("from/a.htm"), "fresh"));
        QVERIFY(writeFileBytes(path("from/b.htm"), "b"));
        QVERIFY(writeFileBytes(path("site/a.htm"), "stale"));
        frmFileTransfer retriever(from(), site());
        QCOMPARE(retriever.windowTitle(), QStringLiteral("File Retriever"));
        QCOMPARE(retriever.Dir1->Path(), from());
        // The source list starts in the site folder, where the site pane stands.
        QCOMPARE(retriever.File1->Path(), site());
        QCOMPARE(retriever.File2->Path(), site());
        QVERIFY(retriever.Dir1->setPath(from()));
        QCOMPARE(retriever.File1->Path(), from());
        QSignalSpy copiedSpy(&retriever, &frmFileTransfer::fileCopied);

        // Overwriting replaces the content without a question.
        QVERIFY(select(retriever.File1, "a.htm"));
        retriever.Command1->click();
        QCOMPARE(m_prompter->messages, QStringList{"File Copied!"});
        QCOMPARE(readFileBytes(path("site/a.htm")), QByteArray("fresh"));
        QCOMPARE(copiedSpy.size(), 1);

        // A double-click copies too, and the site list shows the new file.
        retriever.show();
        QListWidgetItem *b = retriever.File1->item(int(entries(retriever.File1).indexOf("b.htm")));
        const QPoint at = retriever.File1->visualItemRect(b).center();
        QTest::mouseClick(retriever.File1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(retriever.File1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(readFileBytes(path("site/b.htm")), QByteArray("b"));
        QCOMPARE(entries(retriever.File2), (QStringList{"a.htm", "b.htm"}));
        QCOMPARE(copiedSpy.size(), 2);

        // No selection.
        m_prompter->messages.clear();
        retriever.File1->setListIndex(-1);
        retriever.Command1->click();
        QCOMPARE(m_prompter->messages, QStringList{"Cannot Copy File!"});
        QCOMPARE(copiedSpy.size(), 2);
    }

    void retrieverKeepsAFileCopiedOntoItself()
    {
        QVERIFY(writeFileBytes(path("site/a.htm"), "mine"));
        frmFileTransfer retriever(site(), site());
        QVERIFY(select(retriever.File1, "a.htm"));
        retriever.Command1->click();
        QCOMPARE(m_prompter->messages, QStringList{"Cannot Copy File!"});
        QCOMPARE(readFileBytes(path("site/a.htm")), QByteArray("mine"));
        QCOMPARE(entries(retriever.File2), QStringList{"a.htm"});
    }

    void retrieverFolderFailures()
    {
        const QString root = m_dir->path();
        frmFileTransfer retriever(from(), site());
        retriever.setVolumeSource([root] {
            return QList<SiteVolume>{{"/", "", true}, {root + "/from/locked", "", false}};
        });
        // A folder that is not there on a working volume: nothing said, nothing moved.
        QVERIFY(!retriever.Dir1->setPath(path("from/gone")));
        QVERIFY(m_prompter->messages.isEmpty());
        QCOMPARE(retriever.Dir1->Path(), from());
        // An unready device says so.
        QVERIFY(!retriever.Dir1->setPath(path("from/locked")));
        QCOMPARE(m_prompter->messages, QStringList{"Device Not Ready"});
        QCOMPARE(retriever.File1->Path(), site());
    }
};

QTEST_MAIN(TstSiteTools)
#include "tst_sitetools.moc"
