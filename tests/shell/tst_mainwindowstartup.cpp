#include "support/files.h"
#include "support/runningmainwindow.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "editor/previewfolders.h"
#include "shell/mainwindowsettings.h"
#include "shell/mdiform1.h"
#include "shell/statuspanels.h"
#include "site/filelist.h"
#include "site/sitepane.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>

// The main window's start-up from the settings store and its exit, run on real windows.
class TstMainWindowStartup : public QObject, MainWindowCases
{
    Q_OBJECT

    // Starts (or starts again) on what the case has stored; tips, when given, hears whether
    // the start-up asks for the tips.
    MDIform1 *start(const QString &commandLine = {}, std::unique_ptr<QSignalSpy> *tips = nullptr)
    {
        startMainWindow(MainWindowStart()
                            .withFonts({"Serif", "Mono"})
                            .opening(commandLine)
                            .onStoredSettings()
                            .beforeLoading([tips](MDIform1 &window) {
                                if (tips)
                                    *tips = std::make_unique<QSignalSpy>(&window, &MDIform1::tipsRequested);
                            }));
        return m_window;
    }
    static SettingsStore &store() { return SettingsStore::instance(); }

private slots:
    void init() { TestSettings::clear(); }
    void cleanup() { stopMainWindow(); }

    void emptyStoreGivesFirstStartState()
    {
        std::unique_ptr<QSignalSpy> tips;
        auto w = start({}, &tips);

        QCOMPARE(w->Color1, 8388736u);
        QCOMPARE(w->Color2, 192u);
        QCOMPARE(w->Color3, 8388608u);
        QCOMPARE(w->Color4, 8421504u);
        QCOMPARE(w->Color5, 32768u);
        QCOMPARE(w->Color6, 6776628u);
        QCOMPARE(w->Fonter, QStringLiteral("8.5"));
        QCOMPARE(w->FonterName, QStringLiteral("Courier New"));
        QCOMPARE(w->RefreshRate, 7);
        QVERIFY(!w->mnuWrapItem()->isChecked());
        QCOMPARE(w->XMLQuotes, 0);
        QCOMPARE(w->XMLEmptySlash, 1);
        QCOMPARE(w->XMLCase, 1);
        QVERIFY(w->isMaximized());
        for (QWidget *bar : {w->Picture1, w->Picture14, w->Picture15, static_cast<QWidget *>(w->Picture11)})
            QVERIFY(!bar->isHidden());
        for (int i = 0; i < 4; ++i)
            QVERIFY(w->menus().action(MenuItems("mnuViewItem")[i])->isChecked());
        QCOMPARE(w->Picture11->heightTwips(), 2600);
        QCOMPARE(w->File2->Path(), QDir::cleanPath(QDir::homePath()));
        QCOMPARE(w->List4, QStringList({".bmp", ".jpg", ".gif", ".png", ".wrl"}));
        QCOMPARE(w->lstDocTypes.size(), 13);
        QCOMPARE(w->TabStrip2->tabText(6), QStringLiteral("Custom6"));
        QCOMPARE(w->RecentFiles, QStringList(4, QString()));
        QCOMPARE(w->documents().size(), 1);
        QCOMPARE(w->ActiveForm()->Caption(), QStringLiteral("New 1"));
        QVERIFY(w->ActiveForm()->isMaximized());
        QCOMPARE(w->NewNum, 1);
        QCOMPARE(w->Text5->text(), QStringLiteral("1"));
        QCOMPARE(tips->count(), 1);
        // The font cache is written at every start.
        QCOMPARE(store().read("QX", "Fonts", "Number", -1), QStringLiteral("2"));
        QCOMPARE(store().read("QX", "Fonts", "1", ""), QStringLiteral("Serif"));
    }

    void storedValuesAreTakenByExactText_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("check");

        QTest::newRow("ShowStart yes") << "QuorvaneX" << "Startup" << "ShowStart" << "yes" << "tips";
        QTest::newRow("ShowStart Yes") << "QuorvaneX" << "Startup" << "ShowStart" << "Yes" << "no tips";
        QTest::newRow("Picture1 False") << "QX" << "Previous" << "Picture1" << "False" << "toolbar hidden";
        QTest::newRow("Picture1 false") << "QX" << "Previous" << "Picture1" << "false" << "toolbar shown";
        QTest::newRow("Graphics Count 0") << "QuorvaneX" << "Graphics" << "Count" << "0" << "no image types";
        QTest::newRow("WindowState 0") << "QX" << "Previous" << "WindowState" << "0" << "normal";
        QTest::newRow("WindowState 2") << "QX" << "Previous" << "WindowState" << "2" << "maximised";
        QTest::newRow("WindowState x") << "QX" << "Previous" << "WindowState" << "x" << "maximised";
        QTest::newRow("WordWrap 1.0") << "QuorvaneX" << "Settings" << "WordWrap" << "1.0" << "wrap";
        QTest::newRow("WordWrap 2") << "QuorvaneX" << "Settings" << "WordWrap" << "2" << "no wrap";
        QTest::newRow("Tables x") << "QuorvaneX" << "Colors" << "Tables" << "x" << "default table colour";
        QTest::newRow("BackColor beyond 24 bits") << "QuorvaneX" << "Colors" << "BackColor" << "16777471"
                                                  << "white background";
        QTest::newRow("Fontsize 100000") << "QuorvaneX" << "Settings" << "Fontsize" << "100000" << "default font size";
        QTest::newRow("Fontsize 0") << "QuorvaneX" << "Settings" << "Fontsize" << "0" << "default font size";
        QTest::newRow("Pic11Height 1500") << "QX" << "Previous" << "Pic11Height" << "1500" << "pane 1500";
    }

    void storedValuesAreTakenByExactText()
    {
        QFETCH(QString, app);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, check);
        store().write(app, section, key, value);
        if (check == "normal") {
            store().write("QX", "Previous", "Left", "1500");
            store().write("QX", "Previous", "Top", "1800");
            store().write("QX", "Previous", "Width", "9000");
            store().write("QX", "Previous", "Height", "7500");
        }
        std::unique_ptr<QSignalSpy> tips;
        auto w = start({}, &tips);

        if (check == "tips")
            QCOMPARE(tips->count(), 1);
        else if (check == "no tips")
            QCOMPARE(tips->count(), 0);
        else if (check == "toolbar hidden")
            QVERIFY(w->Picture1->isHidden() && !w->menus().action("mnuViewItem(0)")->isChecked());
        else if (check == "toolbar shown")
            QVERIFY(!w->Picture1->isHidden());
        else if (check == "no image types")
            QVERIFY(w->List4.isEmpty());
        else if (check == "normal")
            QVERIFY(w->size() == QSize(600, 500) && !w->isMaximized());
        else if (check == "maximised")
            QVERIFY(w->isMaximized());
        else if (check == "wrap")
            QVERIFY(w->mnuWrapItem()->isChecked() && w->ActiveForm()->WordWrapper);
        else if (check == "no wrap")
            QVERIFY(!w->mnuWrapItem()->isChecked());
        else if (check == "default table colour")
            QCOMPARE(w->Color1, 8388736u);
        else if (check == "default font size") {
            QCOMPARE(w->Fonter, QStringLiteral("8.5"));
            QCOMPARE(w->ActiveForm()->Text1->Font().pointSizeF(), 8.5);
        } else if (check == "white background") {
            w->Smartcolor();
            QCOMPARE(w->ActiveForm()->Text1->BackColor(), 16777215u);
        } else if (check == "pane 1500")
            QCOMPARE(w->Picture11->heightTwips(), 1500);
        else
            QFAIL("unknown check");
    }

    void commandLineOpensTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("relative");

        QTest::newRow("existing file") << "Newsletter.htm" << true << false;
        QTest::newRow("missing file") << "missing.htm" << false << false;
        QTest::newRow("relative name") << "Newsletter.htm" << true << true;
    }

    void commandLineOpensTheFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(bool, relative);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<p>news</p>\n");
        }
        const QString saved = QDir::currentPath();
        if (relative)
            QDir::setCurrent(dir.path());
        std::unique_ptr<QSignalSpy> tips;
        auto w = start(relative ? name : path, &tips);
        QDir::setCurrent(saved);

        DocumentWindow *document = w->ActiveForm();
        if (exists) {
            QCOMPARE(document->Caption(), QFileInfo(path).absoluteFilePath());
            QCOMPARE(document->Text1->Text(), QStringLiteral("<p>news</p>\r\n"));
            // Opened documents come up coloured.
            QCOMPARE(CharFormat::color(document->Text1->formatAt(0)), w->Color5);
            QCOMPARE(CharFormat::color(document->Text1->formatAt(4)), 0u);
            QVERIFY(document->Saver);
            QVERIFY(!document->isNewDocument());
            QCOMPARE(tips->count(), 0);
        } else {
            QCOMPARE(document->Caption(), QStringLiteral("New 1"));
            QVERIFY(document->Text1->Text().isEmpty());
            QCOMPARE(tips->count(), 1);
        }
        QVERIFY(m_prompter->messages.isEmpty());
    }

    // A killed copy of the program left an unsaved document's preview folder in the cache:
    // the next start removes it, and keeps the folder of a preview still shown.
    void startRemovesWhatAKilledCopyLeft()
    {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        const QString left = cache + QStringLiteral("/quorvanex/unsaved-Kk1234");
        QVERIFY(QDir().mkpath(left));
        QVERIFY(writeFileBytes(left + QStringLiteral("/caching.htm"), "<p>left</p>"));
        UnsavedPreviewFolder shown;
        const QString kept = shown.path();
        QVERIFY(!kept.isEmpty());
        start();
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(QFileInfo(kept).isDir());
    }

    void exitWithAVetoKeepsTheProgramOpen()
    {
        auto w = start();
        DocumentWindow *first = w->ActiveForm();
        first->Text1->setText("one");
        first->Saver = false;
        DocumentWindow *second = w->newDocumentWindow();
        second->setCaption("New 2");
        second->Text1->setText("two");
        second->Saver = false;
        QCOMPARE(w->Text5->text(), QStringLiteral("2"));

        m_prompter->answers << Prompter::No << Prompter::Cancel;
        QVERIFY(!w->close());
        QCOMPARE(m_prompter->messages.size(), 2);
        QCOMPARE(w->documents().size(), 1);
        QCOMPARE(w->Text5->text(), QStringLiteral("1"));
        QCOMPARE(store().read("QX", "Previous", "WindowState", "absent"), QStringLiteral("absent"));
        QCOMPARE(store().read("QuorvaneX", "Direct", "FilePath", "absent"), QStringLiteral("absent"));
    }

    void exitWithNoDocumentSavesTheSettings()
    {
        auto w = start();
        w->RecentFiles[0] = QStringLiteral("/tmp/a.htm");
        w->mnuCloseAll_Click();
        QCOMPARE(w->Text5->text(), QStringLiteral("0"));
        QVERIFY(!w->menus().action("mnuCloseAll")->isEnabled());
        QVERIFY(w->close());
        QVERIFY(m_prompter->messages.isEmpty());
        QCOMPARE(store().read("QX", "Previous", "WindowState", "absent"), QStringLiteral("2"));
        QCOMPARE(store().read("QX", "Previous", "Picture11", "absent"), QStringLiteral("True"));
        QCOMPARE(store().read("QX", "Previous", "Pic11Height", "absent"), QStringLiteral("2600"));
        QCOMPARE(store().read("QX", "RecentFiles", "0", "absent"), QStringLiteral("/tmp/a.htm"));
        QCOMPARE(store().read("QuorvaneX", "Direct", "FilePath", "absent"), w->File2->Path());
    }

    void exitSaysWhenTheSettingsCannotBeSaved()
    {
        auto w = start();
        w->RecentFiles[0] = QStringLiteral("/tmp/a.htm");
        w->mnuCloseAll_Click();
        QSignalSpy notSaved(w, &MDIform1::settingsNotSaved);
        // A file where the settings folder should be.
        const QString folder = store().folder();
        const QString aside = folder + QStringLiteral(".aside");
        QVERIFY(QDir().rename(folder, aside));
        QVERIFY(writeFileBytes(folder, "in the way"));
        const bool closed = w->close();
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(aside, folder));

        QVERIFY(closed);
        QCOMPARE(m_prompter->messages, QStringList{QStringLiteral("Cannot save the settings in %1.").arg(folder)});
        QCOMPARE(notSaved.count(), 1);
    }

    // The window comes back where it was, not a frame's width further down and right.
    void placementSurvivesRestarts()
    {
        const QStringList keys{"Left", "Top", "Width", "Height"};
        const QStringList placed{"1500", "1800", "9000", "7500"};
        store().write("QX", "Previous", "WindowState", "0");
        for (int i = 0; i < keys.size(); ++i)
            store().write("QX", "Previous", keys[i], placed[i]);
        for (int run = 1; run <= 3; ++run) {
            auto w = start();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCOMPARE(w->pos(), QPoint(100, 120));
            QCOMPARE(w->size(), QSize(600, 500));
            QVERIFY(w->close());
            for (int i = 0; i < keys.size(); ++i)
                QCOMPARE(store().read("QX", "Previous", keys[i], ""), placed[i]);
        }
    }

    // A placement from a screen that is gone, or edited beyond every screen, must not open
    // the window where it cannot be reached; sizes below the window's least are raised.
    void placementOffEveryScreenComesBack_data()
    {
        QTest::addColumn<QStringList>("placed"); // Left, Top, Width, Height in twips

        QTest::newRow("far right") << QStringList{"99999999", "1500", "9000", "7500"};
        QTest::newRow("far above") << QStringList{"1500", "-99999999", "9000", "7500"};
        QTest::newRow("title bar above") << QStringList{"1500", "-3000", "9000", "7500"};
        QTest::newRow("left of the screen") << QStringList{"-20000", "1500", "9000", "7500"};
        QTest::newRow("negative size") << QStringList{"99999999", "-99999999", "-500", "-300"};
    }

    void placementOffEveryScreenComesBack()
    {
        QFETCH(QStringList, placed);
        const QStringList keys{"Left", "Top", "Width", "Height"};
        store().write("QX", "Previous", "WindowState", "0");
        for (int i = 0; i < keys.size(); ++i)
            store().write("QX", "Previous", keys[i], placed[i]);
        auto w = start();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(screen.contains(w->frameGeometry().topLeft()), qPrintable(QStringLiteral("at %1,%2")
                                                                              .arg(w->x()).arg(w->y())));
        QVERIFY(w->width() > 0 && w->height() > 0);
    }

    // A stored folder that is gone is skipped without a word, and the pane shows the home
    // folder; the steps that worked before a failure stand.
    void siteFoldersComeBackQuietly_data()
    {
        QTest::addColumn<QString>("directory"); // in the temporary folder; "" for the folder itself
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<QString>("shown");     // "home" for the home folder

        QTest::newRow("both there") << "" << "site" << "site";
        QTest::newRow("folder gone") << "gone" << "site" << "home";
        QTest::newRow("site folder gone") << "" << "gone" << "";
    }

    void siteFoldersComeBackQuietly()
    {
        QFETCH(QString, directory);
        QFETCH(QString, filePath);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("site"));
        const auto inDir = [&dir](const QString &name) { return QDir::cleanPath(dir.filePath(name)); };
        store().write("QuorvaneX", "Direct", "Drive", "/");
        store().write("QuorvaneX", "Direct", "Director", inDir(directory));
        store().write("QuorvaneX", "Direct", "FilePath", inDir(filePath));
        auto w = start();
        QCOMPARE(w->File2->Path(), shown == "home" ? QDir::cleanPath(QDir::homePath()) : inDir(shown));
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void windowMenuPicksDocumentsByTheirCaptions()
    {
        auto w = start();
        DocumentWindow *first = w->ActiveForm();
        DocumentWindow *second = w->newDocumentWindow();
        second->setCaption(QStringLiteral("/tmp/R&D/a&b.htm"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));

        QMenu *menu = w->menus().menu("mnuWindow");
        const auto entries = [menu] {
            QList<QAction *> found;
            for (QAction *action : menu->actions()) {
                if (action->property("documentEntry").toBool() && !action->isSeparator())
                    found << action;
            }
            return found;
        };
        // Picked from the keyboard, with the focus in the site pane, as a user would.
        const auto pick = [&](int index) {
            w->File2->setFocus();
            menu->popup(w->mapToGlobal(QPoint(20, 20)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QCOMPARE(entries().size(), 2);
            menu->setActiveAction(entries()[index]);
            QTest::keyClick(menu, Qt::Key_Return);
            QTRY_VERIFY(menu->isHidden());
        };

        pick(0);
        QCOMPARE(entries()[0]->text(), QStringLiteral("&1 New 1"));
        QCOMPARE(entries()[1]->text(), QStringLiteral("&2 /tmp/R&&D/a&&b.htm"));
        QCOMPARE(w->ActiveForm(), first);
        QTRY_VERIFY(first->Text1->hasFocus());
        pick(0); // the document that is already active
        QTRY_VERIFY(first->Text1->hasFocus());
    }

    void closeAllStopsAtTheFirstVeto()
    {
        auto w = start();
        for (int i = 2; i <= 3; ++i) {
            DocumentWindow *d = w->newDocumentWindow();
            d->setCaption(QStringLiteral("New %1").arg(i));
            d->Text1->setText("text");
            d->Saver = false;
        }
        m_prompter->answers << Prompter::Cancel;
        w->mnuCloseAll_Click();
        QCOMPARE(w->documents().size(), 3);
        QCOMPARE(w->Text5->text(), QStringLiteral("3"));
        m_prompter->answers << Prompter::No << Prompter::No;
        w->mnuCloseAll_Click();
        QCOMPARE(w->Text5->text(), QStringLiteral("0"));
        QVERIFY(w->documents().isEmpty());
    }

    void splitterKeepsThePaneWithinLimits()
    {
        auto w = start();
        w->resize(800, 600); // 9000 twips high
        emit w->Picture11->splitterDragged(w->Picture11->heightTwips() + 500, false);
        QCOMPARE(w->Picture11->heightTwips(), 100);
        emit w->Picture11->splitterDragged(-20000, true);
        QCOMPARE(w->Picture11->heightTwips(), w->heightTwips() - 3000);
    }

    void smartcolorColoursTheRangeItIsGiven()
    {
        auto w = start();
        RichTextPane *pane = w->ActiveForm()->Text1;
        pane->setText("<p>x<b>y</b>");
        w->Smartcolor(4, 8);
        QCOMPARE(CharFormat::color(pane->formatAt(0)), 0u); // outside the range
        QCOMPARE(CharFormat::color(pane->formatAt(4)), w->Color5);
        QCOMPARE(pane->SelStart(), 8); // two constructs: before the closing tag
        w->Smartcolor();
        QCOMPARE(CharFormat::color(pane->formatAt(0)), w->Color5);
        QCOMPARE(w->StatusBar1->panelText(StatusPanel::Message), QString());
        QCOMPARE(w->MousePointer(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void hintsReachTheStatusBar()
    {
        auto w = start();
        emit w->Picture11->hint(QStringLiteral("Transfers Files to an FTP Directory"));
        QCOMPARE(w->StatusBar1->panelText(StatusPanel::Message), QStringLiteral("Transfers Files to an FTP Directory"));
        w->ActiveForm()->Text1->setText("ab\r\ncd");
        QCOMPARE(w->StatusBar1->panelText(StatusPanel::FileSize), QStringLiteral("6 bytes"));
        w->ActiveForm()->Text1->setSelStart(5);
        QCOMPARE(w->StatusBar1->panelText(StatusPanel::Line), QStringLiteral("2"));
    }
};

QTEST_MAIN(TstMainWindowStartup)
#include "tst_mainwindowstartup.moc"
