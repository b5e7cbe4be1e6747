/*
 * Pins down, as table-driven tests over pure functions, how preview file names are chosen, how
 * preview copies and private cache folders are made and removed, how the scroll-restoring script
 * is appended, how preview text is encoded, and how the document window's slider, editor and
 * preview rectangles follow a resize or a splitter move. Most tests feed fixed inputs and compare
 * with exact expected values, so each data row is also a worked example of the rule. Tests that
 * touch the cache point XDG_CACHE_HOME at a temporary folder and restore it afterwards.
 */
#include "support/files.h"

#include "editor/form16layout.h"
#include "editor/multipreview.h"
#include "editor/previewfolders.h"
#include "files/previewcopy.h"
#include "files/previewfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Turns every field of a layout into one string, so that a failed QCOMPARE in the layout tests
// prints all the rectangles and numbers of both sides instead of only saying they differ.
QString describe(const Form16Layout &l)
{
    const auto rect = [](const QRect &r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // Each chained arg fills the lowest-numbered markers still left, so the two-string calls take
    // %1 and %2, then %8 and %9, and %10 and %11 are reached last.
    return QStringLiteral("%1 slider%2 max %3 value %4 ticks %5/%6/%7 editor%8 preview%9 gutter %10 margin %11")
        .arg(l.stacked ? "stacked" : "side by side", rect(l.slider))
        .arg(l.sliderMax).arg(l.sliderValue).arg(l.tickFrequency).arg(l.largeChange).arg(l.smallChange)
        .arg(rect(l.editor), rect(l.preview))
        .arg(l.gutterLeft).arg(l.rightMargin);
}

// A window laid out once at 9000 x 6000 twips, split at the middle.
Form16Layout settledSideBySide()
{
    // These are the values the "side by side" layout row expects at 9000 x 6000: the slider spans
    // 9000 - 80 = 8920, the split sits at its middle 4460, and the preview starts 190 further at
    // 4650.
    Form16Layout l;
    l.editor = QRect(0, 300, 4460, 5295);
    l.preview = QRect(4650, 300, 4260, 5300);
    l.slider = QRect(0, 0, 8920, 300);
    l.sliderMax = 8920;
    l.sliderValue = 4460;
    l.gutterLeft = 4460;
    return l;
}

} // namespace

Q_DECLARE_METATYPE(Form16Layout)

// The preview file rule, the scroll-restoring block, the writing of preview files and the
// layout of the document window, as pure rules.
class TstPreviewRules : public QObject
{
    Q_OBJECT

private slots:
    void previewFiles_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("unsaved"); // the folder of an unsaved document's previews
        QTest::addColumn<QString>("path");
        // Rows with a saved caption ignore this folder; only captions without a path fall back to
        // it.
        const QString own = QStringLiteral("/cache/quorvanex/unsaved-a1");
        QTest::newRow("html page") << "/web/index.html" << own << "/web/caching.html";
        QTest::newRow("htm page") << "/web/index.htm" << own << "/web/caching.htm";
        QTest::newRow("style sheet") << "/web/style.css" << own << "/web/caching.css";
        // Judging by the rows, the caption's last four characters are kept: "u.js" of menu.js, and
        // "html" of page.shtml below, where the dot lies farther back than that.
        QTest::newRow("two-letter extension") << "/site/menu.js" << own << "/site/cachingu.js";
        QTest::newRow("upper case") << "/web/INDEX.HTML" << own << "/web/caching.HTML";
        // When the dot is the fifth character from the end, as in index.html, five characters are
        // kept instead.
        QTest::newRow("five after the dot") << "/web/page.shtml" << own << "/web/cachinghtml";
        QTest::newRow("no dot") << "/web/README" << own << "/web/caching.htm";
        // The dot here is in the folder, not the name, yet the last four characters "otes" are
        // still kept; the short name "xy" below gets caching.htm instead.
        QTest::newRow("dotted folder, long name") << "/my.site/notes" << own << "/my.site/cachingotes";
        QTest::newRow("dotted folder, short name") << "/my.site/xy" << own << "/my.site/caching.htm";
        QTest::newRow("file at the root") << "/index.htm" << own << "/caching.htm";
        // An empty private folder does not matter for a saved document, whose preview goes beside
        // it.
        QTest::newRow("saved, no private folder") << "/web/index.htm" << "" << "/web/caching.htm";
        QTest::newRow("new document") << "New 4" << own << own + "/caching.htm";
        QTest::newRow("new, folder with slash") << "New 12" << own + "/" << own + "/caching.htm";
        // The private folder is used as given, blanks and semicolons included.
        QTest::newRow("new, blank and semicolon") << "New 1" << "/a b;c" << "/a b;c/caching.htm";
        QTest::newRow("caption without a path") << "page.htm" << own << own + "/caching.htm";
        // Never a name relative to the current folder, nor one at the root.
        QTest::newRow("new, no private folder") << "New 3" << "" << "";
    }

    void previewFiles()
    {
        QFETCH(QString, caption);
        QFETCH(QString, unsaved);
        QFETCH(QString, path);
        QCOMPARE(previewFilePath(caption, unsaved), path);
    }


    void previewPageNames_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("saved page") << "/web/index.html" << "index.html";
        QTest::newRow("five after the dot") << "/web/page.shtml" << "page.shtml";
        // Unlike previewFilePath, the page name keeps the saved file's own name, a leading dot
        // included.
        QTest::newRow("hidden file") << "/web/.draft.htm" << ".draft.htm";
        QTest::newRow("new document") << "New 4" << "caching.htm";
        QTest::newRow("caption without a path") << "page.htm" << "caching.htm";
    }
    void previewPageNames()
    {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QCOMPARE(previewPageName(caption), name);
    }

    // A browser outside gets a copy of the program's own: under the name asked for when no
    // file has it, else under a name of its own beside it; what was there stays as it was.
    void previewCopiesTakeNoOtherFilesPlace_data()
    {
        // Each value sets up one kind of entry at caching.htm: nothing, a regular file, a folder,
        // a symbolic link to a file, or a link whose target does not exist.
        QTest::addColumn<QString>("there"); // what stands at caching.htm before
        QTest::newRow("nothing") << "";
        QTest::newRow("a file of the user's") << "file";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a link to a file") << "link";
        QTest::newRow("a link leading nowhere") << "dangling";
    }
    void previewCopiesTakeNoOtherFilesPlace()
    {
        QFETCH(QString, there);
        QTemporaryDir dir;
        const QString wanted = dir.filePath("caching.htm");
        if (there == "file")
            QVERIFY(writeFileBytes(wanted, "user notes, not a page"));
        else if (there == "folder")
            QVERIFY(QDir(dir.path()).mkdir("caching.htm"));
        else if (there == "link")
            QVERIFY(writeFileBytes(dir.filePath("notes.txt"), "user notes") && QFile::link("notes.txt", wanted));
        else if (there == "dangling")
            QVERIFY(QFile::link("nowhere.txt", wanted));
        // QDir::System is needed so that a dangling symbolic link is listed at all; without it the
        // "dangling" row would compare two lists that both miss the link.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        {
            // The block limits the copy's lifetime, so the listing after it checks what is left
            // once the copy is destroyed.
            PreviewCopy copy;
            const std::optional<QString> written = copy.write(wanted, "<p>page</p>");
            QVERIFY(written);
            QCOMPARE(readFileBytes(*written), QByteArray("<p>page</p>"));
            if (there.isEmpty()) {
                QCOMPARE(*written, wanted);
            } else {
                QCOMPARE(QFileInfo(*written).absolutePath(), dir.path());
                // When the wanted name is taken, the copy must still land in the same folder,
                // under caching, a dot, six lower-case letters or digits, and the original
                // extension.
                QVERIFY2(QRegularExpression("^caching\\.[a-z0-9]{6}\\.htm$").match(QFileInfo(*written).fileName()).hasMatch(),
                         qPrintable(*written));
            }
        }
        // Gone with the copy; what was there is as it was.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
        if (there == "file")
            QCOMPARE(readFileBytes(wanted), QByteArray("user notes, not a page"));
        if (there == "link")
            QCOMPARE(readFileBytes(dir.filePath("notes.txt")), QByteArray("user notes"));
    }

    // Later copies are written over the program's own while it is as the program left it; one
    // changed meanwhile is someone's work, which stays, and the next copy takes another name.
    void previewCopiesReplaceOnlyTheirOwnFile()
    {
        QTemporaryDir dir;
        const QString wanted = dir.filePath("caching.html");
        auto copy = std::make_unique<PreviewCopy>();
        // Writing twice to the same wanted path reuses it as long as the file there still holds
        // what this copy wrote.
        QCOMPARE(copy->write(wanted, "first"), wanted);
        QCOMPARE(copy->write(wanted, "second, longer"), wanted);
        QCOMPARE(readFileBytes(wanted), QByteArray("second, longer"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"caching.html"});

        // Changing the file behind the copy's back makes it someone else's file from now on.
        QVERIFY(writeFileBytes(wanted, "edited by hand"));
        const std::optional<QString> next = copy->write(wanted, "third");
        // The third write must move to another name and keep the .html extension, and the
        // hand-edited file must stay untouched.
        QVERIFY(next && *next != wanted);
        QVERIFY(next->endsWith(".html"));
        QCOMPARE(readFileBytes(wanted), QByteArray("edited by hand"));
        // The copy the user edited is no longer the program's to remove; the new one is.
        copy.reset();
        // Only caching.html is left after the reset: the copy removed the file it made under its
        // own name but kept the edited one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"caching.html"});

        // A copy moved elsewhere (the document saved in another folder) leaves the old one.
        copy = std::make_unique<PreviewCopy>();
        QVERIFY(QDir(dir.path()).mkdir("moved"));
        // Writing to a new place removes the file left at the old place, which is what the next
        // check confirms.
        const QString first = *copy->write(dir.filePath("moved/caching.htm"), "a");
        QCOMPARE(copy->write(dir.filePath("caching.htm"), "b"), dir.filePath("caching.htm"));
        QVERIFY(!QFile::exists(first));
        copy.reset();
        QVERIFY(!QFile::exists(dir.filePath("caching.htm")));

        // A folder that cannot be written says why and leaves nothing.
        PreviewCopy failing;
        QString error;
        // The parent folder "missing" does not exist, so the write fails, fills the error text and
        // leaves the copy without a path.
        QCOMPARE(failing.write(dir.filePath("missing/caching.htm"), "x", &error), std::nullopt);
        QVERIFY(!error.isEmpty());
        QCOMPARE(failing.path(), QString());
    }

    void namesWithAPartOfTheirOwn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("named");
        QTest::newRow("page") << "/a/caching.htm" << "/a/caching.x1.htm";
        QTest::newRow("two-letter extension") << "/a/cachingu.js" << "/a/cachingu.x1.js";
        // The dot in the folder "a.b" is not taken as an extension, so the part goes at the end of
        // the name.
        QTest::newRow("no extension") << "/a.b/cachinghtml" << "/a.b/cachinghtml.x1";
        QTest::newRow("hidden, no extension") << "/a/.caching" << "/a/.caching.x1";
    }
    void namesWithAPartOfTheirOwn()
    {
        QFETCH(QString, path);
        QFETCH(QString, named);
        QCOMPARE(pathWithPart(path, "x1"), named);
    }

    void pagesAreShownFromTheGivenFolder()
    {
        QCOMPARE(pagePreviewPath("/home/ann/site"), QStringLiteral("/home/ann/site/caching.htm"));
        QCOMPARE(pagePreviewPath("/"), QStringLiteral("/caching.htm"));
        // An empty folder gives an empty path rather than one relative to the current folder.
        QCOMPARE(pagePreviewPath(""), QString());
    }

    // The built-in pages and each unsaved document's previews go into folders of the
    // program's cache that no one else can read and that hold nothing of the user's.
    void previewFoldersAreTheProgramsOwn()
    {
        QTemporaryDir home;
        const QByteArray previous = qgetenv("XDG_CACHE_HOME");
        // The cache is redirected into a temporary home so that the folders and their permissions
        // can be checked without touching the user's real cache.
        qputenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8());
        // The guard restores the variable even when a QVERIFY returns early, so later tests see
        // the environment unchanged.
        const auto restore = qScopeGuard([&previous] { qputenv("XDG_CACHE_HOME", previous); });
        const QString cache = home.filePath("cache/quorvanex");
        // Permissions must be exactly read, write and execute for the owner and nothing for group
        // or others; Qt reports the User bits alongside the Owner ones when the current user owns
        // the file.
        const auto ownerOnly = [](const QString &path) {
            return QFileInfo(path).isDir()
                   && QFile::permissions(path) == (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        };

        // Asking for the built-in page path is what creates the cache folder and its pages folder
        // checked on the next lines.
        QCOMPARE(builtInPagePath(), cache + "/pages/caching.htm");
        QVERIFY(ownerOnly(cache));
        QVERIFY(ownerOnly(cache + "/pages"));
        QVERIFY(isInProgramCache(builtInPagePath()));
        // A sibling folder whose name only starts like the cache folder must not count as inside
        // it.
        QVERIFY(!isInProgramCache(home.filePath("cache/quorvanex-other/caching.htm")));

        QString first;
        {
            UnsavedPreviewFolder one;
            UnsavedPreviewFolder two;
            first = one.path();
            QCOMPARE(QFileInfo(first).absolutePath(), cache);
            QVERIFY(ownerOnly(first));
            QCOMPARE(one.path(), first);
            // Two live documents get two different folders, and each one is empty when made.
            QVERIFY(two.path() != first);
            QCOMPARE(QDir(first).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
            // Made again when something has taken it away.
            QVERIFY(QDir(first).removeRecursively());
            QVERIFY(ownerOnly(one.path()));
        }
        // Once both documents are gone, their folders are gone too and only the pages folder
        // stays.
        QCOMPARE(QDir(cache).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"pages"});

        // A cache that cannot be made gives no folder, and so no preview file anywhere.
        QVERIFY(writeFileBytes(home.filePath("blocked"), "a file, not a folder"));
        // A regular file stands where the cache folder would have to be made, so making it fails
        // and both paths come back empty.
        qputenv("XDG_CACHE_HOME", home.filePath("blocked").toUtf8());
        UnsavedPreviewFolder none;
        QCOMPARE(none.path(), QString());
        QCOMPARE(builtInPagePath(), QString());
    }

    void scrollRestoringText()
    {
        // With scrolling asked for, the text gets a CRLF and then a script that scrolls to the
        // given offset 5 milliseconds after loading, each line ending in CRLF; without it, only
        // the CRLF is appended.
        QCOMPARE(previewText(u"<p>x</p>", true, 340),
                 QStringLiteral("<p>x</p>\r\n"
                                "<SCRIPT language=\"Javascript\">\r\n"
                                "setTimeout('ScrollStart()',5)\r\n"
                                "function ScrollStart() {\r\n"
                                "window.scrollTo(0,340)\r\n"
                                "}</SCRIPT>\r\n"));
        QCOMPARE(previewText(u"a{}", false, 340), QStringLiteral("a{}\r\n"));

        // Only pages get the block on a manual refresh.
        QVERIFY(manualRefreshRestoresScroll("caching.htm"));
        QVERIFY(manualRefreshRestoresScroll("caching.HTML"));
        QVERIFY(!manualRefreshRestoresScroll("caching.css"));
        // Only .htm and .html count as pages, in any case; .hta, though it starts the same, does
        // not.
        QVERIFY(!manualRefreshRestoresScroll("caching.hta"));
    }

    void scrollOffsetKept_data()
    {
        QTest::addColumn<std::optional<int>>("scrollTop");
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<int>("offset");
        // No scroll position yet gives offset 0.
        QTest::newRow("nothing shown yet") << std::optional<int>() << std::optional<QString>() << 0;
        QTest::newRow("a page") << std::optional<int>(420) << std::optional<QString>("Home") << 420;
        QTest::newRow("untitled page") << std::optional<int>(42) << std::optional<QString>("") << 42;
        // Only the manual's exact title resets the offset to 0; the same words in another case
        // keep the scroll position, as the next row shows.
        QTest::newRow("the manual") << std::optional<int>(900) << std::optional<QString>("Quorvane X Manual") << 0;
        QTest::newRow("manual, other case") << std::optional<int>(900) << std::optional<QString>("quorvane x manual")
                                            << 900;
    }

    void scrollOffsetKept()
    {
        QFETCH(std::optional<int>, scrollTop);
        QFETCH(std::optional<QString>, title);
        QFETCH(int, offset);
        QCOMPARE(restoredScrollOffset(scrollTop, title), offset);
    }

    void writesPreviewFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("caching.htm");
        // The default format writes UTF-8 and keeps CRLF line ends, so é becomes the two bytes C3
        // A9.
        QVERIFY(writePreviewFile(path, u"<p>caf\u00e9</p>\r\n", TextFileFormat()));
        QCOMPARE(readFileBytes(path), QByteArray("<p>caf\xc3\xa9</p>\r\n"));

        // The document's own encoding and line ends; the old preview is replaced whole.
        TextFileFormat latin;
        latin.encoding = TextFileFormat::Encoding::Windows1252;
        latin.lineEnd = TextFileFormat::LineEnd::Lf;
        // Windows-1252 encodes é as the single byte E9, and the Lf setting turns the CRLF into a
        // lone LF.
        QVERIFY(writePreviewFile(path, u"caf\u00e9\r\n", latin));
        QCOMPARE(readFileBytes(path), QByteArray("caf\xe9\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"caching.htm"});
    }

    void reportsPreviewFilesItCannotWrite()
    {
        QTemporaryDir dir;
        // A folder standing at the preview file's path makes the write fail.
        QVERIFY(QDir(dir.path()).mkdir("caching.htm"));
        QString error;
        QVERIFY(!writePreviewFile(dir.filePath("caching.htm"), u"x", TextFileFormat(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!writePreviewFile(dir.filePath("missing/caching.htm"), u"x", TextFileFormat(), &error));
        // No path (an unsaved document without its private folder) writes nothing, not even
        // in the current folder.
        const QString previous = QDir::currentPath();
        // The current folder is moved into the temporary folder so that a file written under a
        // relative or empty name would show up in the listing checked below.
        QVERIFY(QDir::setCurrent(dir.path()));
        const bool written = writePreviewFile(QString(), u"x", TextFileFormat(), &error);
        // The current folder is restored before QVERIFY, since a failing QVERIFY returns at once
        // and would leave it changed for the other tests.
        QDir::setCurrent(previous);
        QVERIFY(!written);
        QCOMPARE(error, NoPreviewFolder);
        // Nothing is left behind by the attempts.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QVERIFY(previewNotWrittenMessage("/s/caching.htm", "Is a directory").contains("/s/caching.htm"));
        // With no path, the message is the fixed prefix followed only by the reason.
        QCOMPARE(previewNotWrittenMessage("", NoPreviewFolder), "Cannot write the preview file: " + NoPreviewFolder);
    }

    void layout_data()
    {
        QTest::addColumn<Form16Layout>("before");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<Form16Layout>("after");

        // A default layout has a slider range of 100 and value 50, as this comment and the stacked
        // row's 25 -> 1375 scaling bear out.
        Form16Layout start; // as created: range 100, split at the middle
        start.editor = QRect(0, 0, 3000, 3000);
        start.preview = QRect(3000, 0, 3000, 3000);

        Form16Layout half = settledSideBySide();
        // At 9000 wide the slider range is 8920, and the steps follow from it: 8920 / 8 = 1115,
        // 8920 / 32 = 278.75 -> 279, 8920 / 64 = 139.375 -> 139.
        half.tickFrequency = 1115;
        half.largeChange = 279;
        half.smallChange = 139;
        // The wrap margin is the editor width less 500: 4460 - 500 = 3960.
        half.rightMargin = 3960;
        QTest::newRow("side by side") << start << 9000 << 6000 << true << false << half;

        // 780 high: the preview's height changes, the editing pane's does not.
        Form16Layout low = half;
        low.editor.setHeight(3000);
        // At 780 high the preview is 780 - 700 = 80 high, while at 6000 it was 5300; the editing
        // pane's height at 780 would not be positive, so it keeps its 3000.
        low.preview.setHeight(80);
        QTest::newRow("side by side, 780 high") << start << 9000 << 780 << true << false << low;
        Form16Layout lower = low;
        // At 700 high the preview's height would be 0, so it keeps the 3000 it had.
        lower.preview.setHeight(3000);
        QTest::newRow("side by side, 700 high") << start << 9000 << 700 << true << false << lower;

        // Max 81: 81 x 0.5 and 81 / 32 round to the even neighbour; the preview would be
        // negative, so it keeps its width and the gutter stays.
        Form16Layout narrow = start;
        narrow.slider = QRect(0, 0, 81, 300);
        narrow.sliderMax = 81;
        // 161 wide gives a range of 161 - 80 = 81, and half of it, 40.5, becomes 40.
        narrow.sliderValue = 40;
        narrow.tickFrequency = 10;
        narrow.largeChange = 3;
        narrow.smallChange = 1;
        narrow.editor = QRect(0, 300, 40, 195);
        narrow.preview = QRect(230, 300, 3000, 200);
        narrow.rightMargin = NoWrapMargin;
        QTest::newRow("side by side, too narrow") << start << 161 << 900 << true << false << narrow;

        Form16Layout atEnd = settledSideBySide();
        atEnd.sliderValue = atEnd.sliderMax;
        Form16Layout atEndAfter = atEnd;
        atEndAfter.slider.setWidth(9920);
        atEndAfter.sliderMax = atEndAfter.sliderValue = 9920;
        atEndAfter.tickFrequency = 1240;
        atEndAfter.largeChange = 310;
        atEndAfter.smallChange = 155;
        atEndAfter.editor = QRect(0, 300, 9920, 5295);
        // 10000 wide gives a range of 9920, and a slider at its end stays at its end. The editor
        // takes all 9920, the preview would start at 9920 + 190 = 10110 with no room left, so it
        // keeps its 4260 width.
        atEndAfter.preview = QRect(10110, 300, 4260, 5300);
        atEndAfter.rightMargin = 9420;
        QTest::newRow("side by side, split at the end") << atEnd << 10000 << 6000 << true << false << atEndAfter;

        QTest::newRow("minimised") << half << 2000 << 500 << true << true << half;

        Form16Layout stacked = start;
        stacked.stacked = true;
        stacked.sliderValue = 25;
        Form16Layout stackedAfter = stacked;
        // Stacked, the slider stands upright with a range of 6000 - 500 = 5500; the value 25 of
        // 100 becomes 5500 / 4 = 1375, and 5500 / 8 = 687.5 -> 688.
        stackedAfter.slider = QRect(0, 0, 300, 5500);
        stackedAfter.sliderMax = 5500;
        stackedAfter.sliderValue = 1375;
        stackedAfter.tickFrequency = 688;
        stackedAfter.largeChange = 172;
        stackedAfter.smallChange = 86;
        // The editor is 9000 - 700 = 8300 wide and as high as the slider value; the preview starts
        // 190 below it at 1565 and ends at 5600.
        stackedAfter.editor = QRect(300, 0, 8300, 1375);
        stackedAfter.preview = QRect(300, 1565, 8300, 4035);
        stackedAfter.gutterLeft = 8600;
        stackedAfter.rightMargin = 7800;
        QTest::newRow("stacked") << stacked << 9000 << 6000 << false << false << stackedAfter;

        // Below 550 twips nothing moves; minimised only the slider turns.
        Form16Layout turned = half;
        turned.stacked = true;
        QTest::newRow("stacked, too low") << half << 9000 << 540 << false << false << turned;
        QTest::newRow("stacked, minimised") << half << 9000 << 6000 << false << true << turned;

        Form16Layout slim = stackedAfter;
        // At 600 wide the editor width would not be positive, so it keeps 3000; the gutter then
        // sits at 3000 + 300 and the margin at 3000 - 500.
        slim.editor.setWidth(3000);
        slim.preview.setWidth(500);
        slim.gutterLeft = 3300;
        slim.rightMargin = 2500;
        QTest::newRow("stacked, narrower than 700") << stacked << 600 << 6000 << false << false << slim;
    }

    void layout()
    {
        QFETCH(Form16Layout, before);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, sideBySide);
        QFETCH(bool, minimised);
        QFETCH(Form16Layout, after);
        // Only the final layouts are compared; the last argument is passed the same way in every
        // row.
        QCOMPARE(describe(layoutForm16(before, width, height, sideBySide, minimised, true)), describe(after));
    }

    void splitter()
    {
        const Form16Layout settled = settledSideBySide();
        Form16Layout moved = settled;
        moved.sliderValue = 2000;
        moved.editor.setWidth(2000);
        // Moving the split to 2000 puts the preview at 2000 + 190 = 2190 and widens it to 8910 -
        // 2190 = 6720.
        moved.preview = QRect(2190, 300, 6720, 5300);
        moved.gutterLeft = 2000;
        moved.rightMargin = 1500;
        QCOMPARE(describe(moveForm16Splitter(settled, 9000, 6000, true, 2000, true)), describe(moved));

        // Past the point where the preview would vanish it grows by 280 instead, and the
        // wrap margin stays.
        Form16Layout end = moved;
        end.sliderValue = 8900;
        end.editor.setWidth(8900);
        // At 8900 the preview would start at 9090 with no room, so it grows from 6720 to 7000
        // instead of shrinking.
        end.preview = QRect(9090, 300, 7000, 5300);
        end.gutterLeft = 8900;
        QCOMPARE(describe(moveForm16Splitter(moved, 9000, 6000, true, 8900, true)), describe(end));

        Form16Layout stacked;
        stacked.stacked = true;
        stacked.editor = QRect(300, 0, 8300, 1375);
        stacked.preview = QRect(300, 1565, 8300, 4035);
        Form16Layout down = stacked;
        down.sliderValue = 3000;
        down.editor.setHeight(3000);
        // Stacked, the preview moves to 3000 + 190 = 3190 and keeps its bottom at 5600, so it is
        // 2410 high; the margin comes from the 8300 width.
        down.preview = QRect(300, 3190, 8300, 2410);
        down.rightMargin = 7800;
        QCOMPARE(describe(moveForm16Splitter(stacked, 9000, 6000, false, 3000, true)), describe(down));
        Form16Layout bottom = down;
        bottom.sliderValue = 5500;
        bottom.editor.setHeight(5500);
        // At 5500 the preview's height would fall to 5600 - 5690 < 0, so it grows by 280 from 2410
        // to 2690 instead.
        bottom.preview = QRect(300, 5690, 8300, 2690);
        QCOMPARE(describe(moveForm16Splitter(down, 9000, 6000, false, 5500, true)), describe(bottom));
    }

    void wrapMarginRule()
    {
        // A margin exists only for widths above 600 and is the width less 500: 601 gives 101, 600
        // gives none, and a false first argument always gives none.
        QCOMPARE(wrapMargin(true, 601), 101);
        QCOMPARE(wrapMargin(true, 600), NoWrapMargin);
        QCOMPARE(wrapMargin(false, 5000), NoWrapMargin);
        // This second form's editor leaves 190 at the right and 450 at the bottom of a 9000 x 6000
        // window.
        QCOMPARE(form26Editor(9000, 6000), QRect(0, 0, 8810, 5550));
    }

    // The multi-resolution preview's bars run over the part of each screen that does not
    // fit the viewport, in twips.
    void multiResolutionScrollRanges_data()
    {
        QTest::addColumn<QSize>("browser");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        // Across the four screens the ranges grow with the screen; the "beyond 16 bits" row, 4695
        // high and 0 down, shows the viewport's height.
        QTest::newRow("640 x 480") << multiPreviewScreen(0) << 2145 << 2505;
        QTest::newRow("800 x 600") << multiPreviewScreen(1) << 4545 << 4305;
        QTest::newRow("1024 x 768") << multiPreviewScreen(2) << 7905 << 6825;
        QTest::newRow("1280 x 1024") << multiPreviewScreen(3) << 11745 << 10665;
        QTest::newRow("smaller than the viewport") << QSize(6000, 3000) << 0 << 0;
        // The width's overflow past the viewport would exceed 32767, so the range is clamped to
        // the largest 16-bit signed value.
        QTest::newRow("beyond 16 bits") << QSize(50000, 4695) << 32767 << 0;
    }
    void multiResolutionScrollRanges()
    {
        QFETCH(QSize, browser);
        QFETCH(int, across);
        QFETCH(int, down);
        QCOMPARE(multiPreviewScrollRanges(browser), (ScrollRanges{across, down}));
    }
};

QTEST_GUILESS_MAIN(TstPreviewRules)

#include "tst_previewrules.moc"
