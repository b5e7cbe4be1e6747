/*
 * Drives a shown SitePane over a freshly built temporary folder tree and checks how its drive,
 * folder and file lists, its buttons, its splitter bar and its hints behave. Before each test,
 * init builds the tree, shows the pane 800 pixels wide and points the folder list at the tree's
 * root; cleanup then destroys the pane, the prompter and the tree, in that order. Most tests
 * change one list and then read all three back, because the folder list drives the file list and
 * the drive list follows the folder list's volume. Messages the pane reports are read from the
 * prompter's messages list, and outward requests are caught with QSignalSpy on the pane's signals.
 */
#include "site/dirlist.h"
#include "site/drivelist.h"
#include "site/filelist.h"
#include "site/sitepane.h"
#include "support/controls.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The pane on a real folder tree:
//   A/inner/  b/  .hidden/  zeta.htm  Alpha.txt  beta.css  .secret
class TstSitePane : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Its messages list collects the text of each message shown during a test; it is rebuilt in
    // init, so each test starts with an empty list.
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<SitePane> m_pane;

    // With no argument this gives the tree's root; otherwise it gives a path inside the tree, for
    // example path("A/inner").
    QString path(const QString &relative = {}) const
    {
        return relative.isEmpty() ? m_dir->path() : m_dir->filePath(relative);
    }
    DirList *folders() const { return m_pane->dirList(); }
    FileList *files() const { return m_pane->fileList(); }
    DriveList *drives() const { return m_pane->driveList(); }

    // Opening for writing creates an empty file. If the open fails, QVERIFY records the failure
    // and returns from touch only, so the caller carries on.
    static void touch(const QString &file)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // "/" plus volumes at b (readable), gone (no such folder) and A (not ready).
    void useTestVolumes()
    {
        // The lambda captures root by value, so the volume list stays the same whenever the pane
        // asks for it. Each entry gives a path, a label and whether the volume is ready.
        const QString root = path();
        m_pane->setVolumeSource([root] {
            return QList<SiteVolume>{{"/", "", true},
                                     {root + "/b", "Stick", true},
                                     {root + "/gone", "", true},
                                     {root + "/A", "", false}};
        });
    }
    // A double click arrives after the first click's press and release.
    static void doubleClick(QListWidget *list, QListWidgetItem *item)
    {
        // Both clicks land on the centre of the item, in viewport coordinates, because the list
        // widget receives mouse events through its viewport.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Through the window, as the system delivers it, so it reaches the widget under the mouse.
    void moveMouse(const QPoint &panePos)
    {
        QTest::mouseMove(m_pane->windowHandle(), panePos);
    }
    QWidget *child(const QString &name) const
    {
        // Looks the widget up by object name anywhere under the pane. A miss logs the name and
        // returns null, so the caller's QVERIFY fails with that name in the log.
        auto *widget = m_pane->findChild<QWidget *>(name);
        if (!widget)
            qWarning("no widget %s", qPrintable(name));
        return widget;
    }

private slots:
    void init()
    {
        // Each test gets a new temporary folder, so files added or removed by one test never reach
        // the next.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QDir dir(path());
        // mkpath also creates the parent A for A/inner. The hidden folder .hidden and the hidden
        // file .secret are there to show that dot-entries stay out of both lists.
        for (const char *folder : {"A/inner", "b", ".hidden"})
            QVERIFY(dir.mkpath(folder));
        for (const char *file : {"zeta.htm", "Alpha.txt", "beta.css", ".secret"})
            touch(path(file));

        m_prompter = std::make_unique<ScriptedPrompter>();
        m_pane = std::make_unique<SitePane>();
        // The width is fixed so that the button grid and the list widths checked later do not
        // depend on the default window size.
        m_pane->resize(800, m_pane->height());
        m_pane->show();
        // Item rectangles, mouse positions and grabbed images are only meaningful once the window
        // is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
        // Every test starts with the folder list at the tree's root, and therefore with the file
        // list there too.
        QVERIFY(folders()->setPath(path()));
    }
    void cleanup()
    {
        // The pane goes first, then the prompter; the temporary folder, and with it the whole
        // tree, is deleted last.
        m_pane.reset();
        m_prompter.reset();
        m_dir.reset();
    }

    void folderListShowsAncestorsThenSortedSubfolders()
    {
        // Expected rows are "/" followed by each part of the root's path, then the subfolders. For
        // a root at /tmp/x that gives "/", "tmp", "x", "A", "b", and depth 3.
        QStringList expected{"/"};
        expected << path().split(u'/', Qt::SkipEmptyParts);
        const int depth = int(expected.size());
        // .hidden is left out. "A" comes before "b" after the ancestor rows.
        expected << "A" << "b";
        QCOMPARE(entries(folders()), expected);
        // Ancestors are indented by their position, so "/" is at 0 and "x" at 2 in the example;
        // the subfolders sit one level deeper, at depth.
        for (int i = 0; i < depth; ++i)
            QCOMPARE(folders()->item(i)->data(DirList::IndentRole).toInt(), i);
        QCOMPARE(folders()->item(depth)->data(DirList::IndentRole).toInt(), depth);
        QCOMPARE(folders()->item(depth)->data(DirList::PathRole).toString(), path("A"));
        // Two rows above the first subfolder is the root's parent, so each ancestor row carries
        // the full path to that folder.
        QCOMPARE(folders()->item(depth - 2)->data(DirList::PathRole).toString(), QFileInfo(path()).path());
        // The selected row is the current folder itself, the last ancestor row.
        QCOMPARE(folders()->currentRow(), depth - 1);

        QVERIFY(folders()->setPath("/"));
        QCOMPARE(folders()->item(0)->text(), QStringLiteral("/"));
        // At "/" every row below the first is a top-level folder whose stored path is "/" plus its
        // text, and no hidden folder ("/.something") is listed.
        for (int i = 1; i < folders()->count(); ++i) {
            const QString entry = folders()->item(i)->data(DirList::PathRole).toString();
            QVERIFY2(entry == "/" + folders()->item(i)->text(), qPrintable(entry));
            QVERIFY(!entry.startsWith("/."));
        }
    }

    void fileListFollowsTheFolderList()
    {
        QCOMPARE(files()->Path(), path());
        // .secret is left out. The sort ignores case: with strict character codes, "Alpha.txt"
        // would not sit where the refresh test later expects it, after "aaa.txt".
        QCOMPARE(entries(files()), QStringList({"Alpha.txt", "beta.css", "zeta.htm"}));

        // The trailing slash is dropped, so both lists report path("A"). A has only a folder in
        // it, so the file list is empty, and no message is shown.
        QVERIFY(folders()->setPath(path("A/")));
        QCOMPARE(folders()->Path(), path("A"));
        QCOMPARE(files()->Path(), path("A"));
        QCOMPARE(files()->count(), 0);
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void enterAndDoubleClickOpenAFolder()
    {
        // Return on the selected row opens it, just as a double click does further down.
        const QList<QListWidgetItem *> a = folders()->findItems("A", Qt::MatchExactly);
        QCOMPARE(a.size(), 1);
        folders()->setCurrentItem(a.first());
        QTest::keyClick(folders(), Qt::Key_Return);
        QCOMPARE(folders()->Path(), path("A"));
        QCOMPARE(files()->Path(), path("A"));

        const QList<QListWidgetItem *> inner = folders()->findItems("inner", Qt::MatchExactly);
        QCOMPARE(inner.size(), 1);
        doubleClick(folders(), inner.first());
        QCOMPARE(folders()->Path(), path("A/inner"));
        QCOMPARE(files()->Path(), path("A/inner"));
    }

    // Plain failures report "Cannot display directory."; paths on a volume that is not ready, or
    // whose root no longer exists, report "Device Not Ready." instead. These rows rely on the
    // volumes set up by useTestVolumes.
    void folderThatCannotBeListedLeavesBothLists_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "nope" << "Cannot display directory.";
        QTest::newRow("file as folder") << "zeta.htm" << "Cannot display directory.";
        QTest::newRow("volume not ready") << "A/missing" << "Device Not Ready.";
        QTest::newRow("volume root gone") << "gone/x" << "Device Not Ready.";
    }
    void folderThatCannotBeListedLeavesBothLists()
    {
        QFETCH(QString, target);
        QFETCH(QString, message);
        useTestVolumes();
        // Row 1 of the sorted file list is beta.css. Selecting it first shows that a failed move
        // keeps the file selection as well as the paths.
        files()->setListIndex(1);
        const QStringList folderEntries = entries(folders());

        // The failed setPath returns false and shows exactly one message. The folder rows, both
        // paths and the selected file stay as they were.
        QVERIFY(!folders()->setPath(path(target)));
        QCOMPARE(m_prompter->messages, QStringList{message});
        QCOMPARE(folders()->Path(), path());
        QCOMPARE(entries(folders()), folderEntries);
        QCOMPARE(files()->Path(), path());
        QCOMPARE(files()->FileName(), QStringLiteral("beta.css"));

        // Asking the file list directly fails the same way and keeps its three files.
        QVERIFY(!files()->setPath(path(target)));
        QCOMPARE(files()->Path(), path());
        QCOMPARE(files()->count(), 3);
    }

    void driveChangeMovesTheFolderList()
    {
        useTestVolumes();
        // The tree's root itself lies on "/", so that is the starting drive.
        QCOMPARE(drives()->Drive(), QStringLiteral("/"));

        // "bb" lies beside the volume "b", not on it.
        QVERIFY(drives()->setDrive(path("bb")));
        // setDrive still returns true, but the path belongs to "/", which is already the drive, so
        // the folder list stays at the root.
        QCOMPARE(drives()->Drive(), QStringLiteral("/"));
        QCOMPARE(folders()->Path(), path());

        // A path deeper inside volume b selects b, and the folder list moves to the volume's root,
        // path("b"), not to path("b/deeper").
        QVERIFY(drives()->setDrive(path("b/deeper")));
        QCOMPARE(drives()->Drive(), path("b"));
        QCOMPARE(folders()->Path(), path("b"));
        QCOMPARE(files()->Path(), path("b"));
        QVERIFY(m_prompter->messages.isEmpty());

        // The folder list moving to another volume takes the drive list along.
        QVERIFY(folders()->setPath(path()));
        QCOMPARE(drives()->Drive(), QStringLiteral("/"));
    }

    // chosenInList picks the volume from the drive combo box instead of calling setDrive, so both
    // ways of picking a volume are checked.
    void driveThatCannotBeReadFallsBack_data()
    {
        QTest::addColumn<QString>("volume");
        QTest::addColumn<bool>("chosenInList");
        QTest::newRow("root gone") << "gone" << false;
        QTest::newRow("not ready") << "A" << false;
        QTest::newRow("not ready, chosen in the list") << "A" << true;
    }
    void driveThatCannotBeReadFallsBack()
    {
        QFETCH(QString, volume);
        QFETCH(bool, chosenInList);
        useTestVolumes();
        // Moving the folder list to b also switches the drive to b, which gives a readable volume
        // to fall back to.
        QVERIFY(folders()->setPath(path("b")));
        QCOMPARE(drives()->Drive(), path("b"));

        if (chosenInList) {
            // The drive list's text for a volume is its full path, so findText can locate it.
            const int index = drives()->findText(path(volume));
            QVERIFY(index >= 0);
            drives()->setCurrentIndex(index);
        } else {
            QVERIFY(!drives()->setDrive(path(volume)));
        }
        // Exactly one message, this time without a trailing period. The drive, the folder list and
        // the file list all stay on b.
        QCOMPARE(m_prompter->messages, QStringList{"Device Not Ready"});
        QCOMPARE(drives()->Drive(), path("b"));
        QCOMPARE(folders()->Path(), path("b"));
        QCOMPARE(files()->Path(), path("b"));
    }

    void refreshKeepsTheSelectedFile()
    {
        // Index 1 is beta.css. After aaa.txt is added, the refresh must find the same name again,
        // now at index 2.
        files()->setListIndex(1);
        QCOMPARE(files()->FileName(), QStringLiteral("beta.css"));
        touch(path("aaa.txt"));
        files()->Refresh();
        // The case-insensitive sort puts "aaa.txt" before "Alpha.txt".
        QCOMPARE(entries(files()), QStringList({"aaa.txt", "Alpha.txt", "beta.css", "zeta.htm"}));
        QCOMPARE(files()->FileName(), QStringLiteral("beta.css"));
        QCOMPARE(files()->ListIndex(), 2);

        // Once the selected file is gone, Refresh clears the selection: no file name, and index
        // -1.
        QVERIFY(QFile::remove(path("beta.css")));
        files()->Refresh();
        QCOMPARE(files()->FileName(), QString());
        QCOMPARE(files()->ListIndex(), -1);
    }

    // File2 and Dir1 are the object names of the file and folder lists; Command44_0 is a button,
    // used to show that a right press elsewhere requests no menu.
    void rightPressOnAListRequestsItsMenu_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("websiteMenus");
        QTest::addColumn<int>("directoryMenus");
        QTest::newRow("File2 right") << "File2" << Qt::RightButton << 1 << 0;
        QTest::newRow("File2 left") << "File2" << Qt::LeftButton << 0 << 0;
        QTest::newRow("Dir1 right") << "Dir1" << Qt::RightButton << 0 << 1;
        QTest::newRow("Dir1 left") << "Dir1" << Qt::LeftButton << 0 << 0;
        QTest::newRow("button right") << "Command44_0" << Qt::RightButton << 0 << 0;
    }
    void rightPressOnAListRequestsItsMenu()
    {
        QFETCH(QString, list);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, websiteMenus);
        QFETCH(int, directoryMenus);
        QSignalSpy website(m_pane.get(), &SitePane::websiteMenuRequested);
        QSignalSpy directory(m_pane.get(), &SitePane::directoryMenuRequested);
        QWidget *target = child(list);
        QVERIFY(target);
        // A list takes its mouse events on its viewport, so the press is sent there. A button has
        // no viewport and gets the press itself.
        if (auto *view = qobject_cast<QAbstractScrollArea *>(target))
            target = view->viewport();
        const QPoint at(10, 8);

        // The menu is requested on the press. The signal carries the global position of the press
        // point: (10, 8) mapped from the viewport.
        QTest::mousePress(target, button, {}, at);
        QTest::mouseRelease(target, button, {}, at);
        QCOMPARE(website.count(), websiteMenus);
        QCOMPARE(directory.count(), directoryMenus);
        // This only matters in the rows where a signal fired; there, it is the spy that is
        // expected to hold one entry.
        const QSignalSpy &fired = websiteMenus ? website : directory;
        if (!fired.isEmpty())
            QCOMPARE(fired.first().first().toPoint(), target->mapToGlobal(at));
    }

    // The menu key (or Shift+F10) on a list brings up the same menu as the right button,
    // under the current entry, so the file commands need no mouse.
    void menuKeyOnAListRequestsItsMenu_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("websiteMenus");
        QTest::addColumn<int>("directoryMenus");
        QTest::newRow("File2") << "File2" << 1 << 0;
        QTest::newRow("Dir1") << "Dir1" << 0 << 1;
    }
    void menuKeyOnAListRequestsItsMenu()
    {
        QFETCH(QString, list);
        QFETCH(int, websiteMenus);
        QFETCH(int, directoryMenus);
        QSignalSpy website(m_pane.get(), &SitePane::websiteMenuRequested);
        QSignalSpy directory(m_pane.get(), &SitePane::directoryMenuRequested);
        auto *target = qobject_cast<QListWidget *>(child(list));
        QVERIFY(target);
        // Row 1 is used so that the menu's position depends on an entry's rectangle and not on the
        // list's top edge.
        QVERIFY(target->count() > 1);
        target->setCurrentRow(1);

        // A keyboard context event carries no useful position, so the pane must work out where the
        // menu goes from the current entry.
        QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(0, 0), target->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(target, &fromKeyboard);
        // The event is accepted, so it does not travel on to the pane or the window.
        QVERIFY(fromKeyboard.isAccepted());
        QCOMPARE(website.count(), websiteMenus);
        QCOMPARE(directory.count(), directoryMenus);
        const QSignalSpy &fired = websiteMenus ? website : directory;
        const QRect entry = target->visualItemRect(target->item(1));
        // The menu sits at the bottom-left corner of row 1, mapped from the viewport to global
        // coordinates.
        QCOMPARE(fired.first().first().toPoint(), target->viewport()->mapToGlobal(entry.bottomLeft()));

        // The right button's own context event adds no second menu.
        QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &fromMouse);
        // The menu count stays at 1 in total, because the right press has already asked for the
        // menu and this event adds nothing.
        QCOMPARE(website.count() + directory.count(), 1);
    }

    void enterAndDoubleClickActivateAFile()
    {
        QSignalSpy activated(m_pane.get(), &SitePane::fileActivated);
        // Index 2 is zeta.htm. Return and keypad Enter each activate it; a plain arrow key only
        // moves the selection.
        files()->setListIndex(2);
        QTest::keyClick(files(), Qt::Key_Return);
        QCOMPARE(activated.count(), 1);
        QTest::keyClick(files(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(activated.count(), 2);
        QTest::keyClick(files(), Qt::Key_Down);
        QCOMPARE(activated.count(), 2);

        // A double click on row 0 activates that file and also selects it, so FileName changes to
        // Alpha.txt.
        doubleClick(files(), files()->item(0));
        QCOMPARE(activated.count(), 3);
        QCOMPARE(files()->FileName(), QStringLiteral("Alpha.txt"));
    }

    // An empty file list that has the keyboard, by Tab or as its window opens, shows the focus
    // round its inside; it looks as before once the keyboard has gone on.
    void emptyFileListShowsTheFocus()
    {
        // Folder b holds no files, so the file list has no item to draw a focus rectangle on.
        QVERIFY(folders()->setPath(path("b")));
        QCOMPARE(files()->count(), 0);
        m_pane->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_pane.get()));
        folders()->setFocus(Qt::OtherFocusReason);
        // The grab taken while the folder list has focus is the look without focus, used for both
        // later comparisons.
        const QImage unfocused = files()->grab().toImage();
        QTest::keyClick(folders(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), files());
        QVERIFY2(files()->grab().toImage() != unfocused, "the empty list shows no focus mark");
        const QImage marked = files()->grab().toImage();
        // Shift+Tab moves the focus back, and the list must look exactly as it did before.
        QTest::keyClick(files(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!files()->hasFocus());
        QCOMPARE(files()->grab().toImage(), unfocused);
        // With the keyboard-focus-change attribute turned off, focus given because the window
        // became active must still show the same mark as focus reached by Tab.
        m_pane->setAttribute(Qt::WA_KeyboardFocusChange, false);
        files()->setFocus(Qt::ActiveWindowFocusReason);
        QCOMPARE(files()->grab().toImage(), marked);
    }

    void mouseOverShowsHints_data()
    {
        QTest::addColumn<QString>("target");
        // A null hint means the widget must send no hint signal at all while the mouse is over it.
        QTest::addColumn<QVariant>("hint"); // null: none shown
        QTest::newRow("Command93_2") << "Command93_2" << QVariant("Transfers Files to an FTP Directory");
        QTest::newRow("Command93_3") << "Command93_3" << QVariant("Previews all the fonts installed on the PC");
        QTest::newRow("Command44_2") << "Command44_2" << QVariant("Saves the document");
        QTest::newRow("Command44_9") << "Command44_9" << QVariant();
        QTest::newRow("File2") << "File2" << QVariant("The files in the web site directory.");
        QTest::newRow("Dir1") << "Dir1" << QVariant("The Directory Listbox");
        QTest::newRow("TreeView1") << "TreeView1" << QVariant();
    }
    void mouseOverShowsHints()
    {
        QFETCH(QString, target);
        QFETCH(QVariant, hint);
        QSignalSpy hints(m_pane.get(), &SitePane::hint);
        // The strip under the lists is the pane's own background.
        moveMouse(QPoint(child("File2")->geometry().center().x(), m_pane->height() - 1));
        // Mouse moves reach the widget through the event loop, so the check waits until the signal
        // arrives.
        QTRY_VERIFY(!hints.isEmpty());
        QCOMPARE(hints.last().first().toString(), QString());
        hints.clear();

        QWidget *widget = child(target);
        QVERIFY(widget);
        moveMouse(widget->mapTo(m_pane.get(), widget->rect().center()));
        if (hint.isNull()) {
            // A second move over the same widget gives any late hint a chance to arrive before the
            // check for none.
            moveMouse(widget->mapTo(m_pane.get(), widget->rect().center() + QPoint(1, 1)));
            QVERIFY2(hints.isEmpty(), qPrintable(hints.isEmpty() ? QString() : hints.last().first().toString()));
        } else {
            QTRY_VERIFY(!hints.isEmpty());
            QCOMPARE(hints.last().first().toString(), hint.toString());
        }
    }

    void buttonGridOrderAndClicks()
    {
        // Three rows of five buttons in the order they appear on screen, left to right and top to
        // bottom; the number after the underscore is each button's index within its own group.
        const QStringList rows[] = {
            {"Command44_5", "Command44_0", "Command44_1", "Command44_2", "Command44_3"},
            {"Command44_9", "Command93_0", "Command93_2", "Command93_3", "Command93_1"},
            {"Command44_10", "Command44_6", "Command44_4", "Command44_7", "Command44_8"},
        };
        QSignalSpy clicked44(m_pane.get(), &SitePane::command44Clicked);
        QSignalSpy clicked93(m_pane.get(), &SitePane::command93Clicked);
        // Positions are measured from the top-left button, Command44_5. Each cell is 25 by 34
        // pixels, so Command93_2, in row 1 and column 3, sits at origin plus (75, 34).
        const QPoint origin = child("Command44_5")->pos();
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 5; ++column) {
                const QString name = rows[row][column];
                auto *button = qobject_cast<QPushButton *>(child(name));
                QVERIFY2(button, qPrintable(name));
                QCOMPARE(button->geometry(), QRect(origin + QPoint(column * 25, row * 34), QSize(25, 34)));

                const int index = name.section(u'_', 1).toInt();
                const bool is44 = name.startsWith("Command44");
                // Each group's accessor returns the same button for that index.
                QCOMPARE(is44 ? m_pane->command44(index) : m_pane->command93(index), button);
                QTest::mouseClick(button, Qt::LeftButton);
                QSignalSpy &spy = is44 ? clicked44 : clicked93;
                QCOMPARE(spy.count(), 1);
                // A click sends only its own group's signal, carrying the button's index;
                // takeFirst empties the spy, so the next check proves nothing else was sent.
                QCOMPARE(spy.takeFirst().first().toInt(), index);
                QVERIFY(clicked44.isEmpty() && clicked93.isEmpty());
            }
        }
    }

    // A button that cannot be used must look it: its icon fades, black lines included (the
    // style's own greying keeps black black, so the printer looked usable).
    void iconButtonsFadeWhenDisabled()
    {
        // The strongest stroke of a picture: how far its most opaque, darkest pixel stands out.
        const auto strongest = [](const QPixmap &pixmap) {
            // Each pixel's darkness, 255 minus its grey value, is scaled by its opacity. An opaque
            // black pixel scores 255 and a transparent one 0; the picture's score is its highest
            // pixel.
            const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            int ink = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    ink = std::max(ink, qAlpha(pixel) * (255 - qGray(pixel)) / 255);
                }
            }
            return ink;
        };
        int icons = 0;
        for (QPushButton *button : m_pane->findChildren<QPushButton *>()) {
            const QIcon icon = button->icon();
            if (icon.isNull())
                continue;
            ++icons;
            // Both pictures are taken at the button's own icon size, so they are the size actually
            // drawn.
            const int normal = strongest(icon.pixmap(button->iconSize(), QIcon::Normal));
            const int disabled = strongest(icon.pixmap(button->iconSize(), QIcon::Disabled));
            // The faded icon's strongest stroke must be at most half of the normal one's, for
            // example 255 normal allows at most 127 disabled, and the normal icon must have some
            // ink at all.
            QVERIFY2(normal > 0 && disabled * 2 <= normal,
                     qPrintable(QStringLiteral("%1: %2 -> %3").arg(button->objectName()).arg(normal).arg(disabled)));
        }
        // Buttons without an icon are skipped; exactly eleven of the pane's buttons have one.
        QCOMPARE(icons, 11);
    }

    void splitterBarReportsDragsInTwips()
    {
        QWidget *bar = child("Picture2");
        QVERIFY(bar);
        QSignalSpy dragged(m_pane.get(), &SitePane::splitterDragged);
        // A drag with the right button must report nothing.
        QTest::mouseMove(bar, QPoint(20, 2));
        QTest::mousePress(bar, Qt::RightButton, {}, QPoint(20, 2));
        QTest::mouseMove(bar, QPoint(20, 1));
        QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(20, 1));
        QVERIFY(dragged.isEmpty());

        // The signal carries the pointer's height in the bar, in twips at 15 per pixel, plus
        // whether the drag has ended. A move to y -10 reports -150, a move to 3 reports 45, and
        // the release at 3 reports 45 again with true.
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, 2));
        QTest::mouseMove(bar, QPoint(20, -10));
        QTest::mouseMove(bar, QPoint(20, 3));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(20, 3));
        QCOMPARE(dragged.count(), 3);
        const QList<QVariantList> expected{{-150, false}, {45, false}, {45, true}};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(dragged[i], expected[i]);
    }

    void listsRefitToThePaneHeight()
    {
        // Two heights show that the layout follows the pane each time, not just once.
        for (const int twips : {1500, 3000}) {
            m_pane->setHeightTwips(twips);
            // One pixel is 15 twips, so 1500 twips gives a pane 100 pixels high, and reading the
            // height back returns the twips that were set.
            QCOMPARE(m_pane->height(), twips / 15);
            QCOMPARE(m_pane->heightTwips(), twips);
            const QRect drive = child("Drive1")->geometry();
            const QRect dir = child("Dir1")->geometry();
            const QRect file = child("File2")->geometry();
            const QRect tree = child("TreeView1")->geometry();
            // The splitter bar is a 5-pixel strip across the top of the pane.
            QCOMPARE(child("Picture2")->geometry(), QRect(0, 0, m_pane->width(), 5));
            QCOMPARE(drive.width(), 180);
            QCOMPARE(dir.width(), 180);
            QCOMPARE(file.width(), 153);
            // The folder list starts one pixel below the drive list. The file list and the tree
            // follow side by side with no gap, and the tree fills the width that is left.
            QCOMPARE(dir.topLeft(), drive.bottomLeft() + QPoint(0, 1));
            QCOMPARE(file.left(), dir.right() + 1);
            QCOMPARE(tree.left(), file.right() + 1);
            QCOMPARE(tree.right(), m_pane->width() - 1);
            // Each list ends two pixels above the pane's bottom edge, whatever height was set.
            for (const QRect &list : {dir, file, tree})
                QCOMPARE(list.bottom(), m_pane->height() - 2);
        }
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, calling init before it
// and cleanup after it; the data slots feed their rows to the test of the same name.
QTEST_MAIN(TstSitePane)
#include "tst_sitepane.moc"
