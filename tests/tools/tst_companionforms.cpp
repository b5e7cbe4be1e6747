#include "support/modalsteps.h"
#include "support/runningmainwindow.h"
#include "support/scriptedlauncher.h"

#include "editor/previewfolders.h"
#include "shell/menutree.h"
#include "markup/referencetree.h"
#include "site/filelist.h"
#include "tools/lessonpages.h"
#include "tools/colorswatch.h"
#include "tools/dtdcredits.h"
#include "tools/frmabout.h"
#include "tools/orbiter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// The VRML scene generator and the about box as a user meets them in the running program.
class TstCompanionForms : public QObject, MainWindowCases
{
    Q_OBJECT

    std::unique_ptr<ScriptedLauncher> m_launcher;

    // Presses a button by its access key and waits for the press to land.
    static bool press(Orbiter &d, QPushButton *button, Qt::Key key)
    {
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(&d, key, Qt::AltModifier);
        return clicked.wait(5000);
    }

    static bool addPlanet(Orbiter &d, const QString &caption, const QString &url)
    {
        d.Text1->setFocus();
        QTest::keyClicks(d.Text1, caption);
        QTest::keyClicks(d.Text2, url);
        return press(d, d.Command2, Qt::Key_A);
    }

private slots:
    void init()
    {
        startMainWindow();
        m_launcher = std::make_unique<ScriptedLauncher>();
        QFile::remove(Orbiter::previewPath());
    }
    void cleanup()
    {
        m_launcher.reset();
        stopMainWindow();
    }

    // The tutorial submenu lists the lessons in order, each showing its own page through
    // the desktop's browser (documents here have no preview pane); the bug report item
    // shows the contact page. The pages are written to the program's cache folder, never
    // into the site folder (the user's home, until another is picked).
    void helpPages()
    {
        QTemporaryDir site;
        m_window->File2->setPath(site.path());
        const QString page = builtInPagePath();
        QVERIFY(isInProgramCache(page));
        const QList<QAction *> items = m_window->menus().menu("mnuTutorialItem")->actions();
        QCOMPARE(items.size(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(items[i]->objectName(), QStringLiteral("mnuLessonItem(%1)").arg(i));
            QCOMPARE(items[i]->text(), lessonCaption(i + 1));
            QVERIFY(items[i]->isEnabled());
            items[i]->trigger();
            QCOMPARE(fileBytes(page), (lessonPage(i + 1) + "\r\n").toUtf8());
            QCOMPARE(m_launcher->opened.size(), i + 1);
            QCOMPARE(m_launcher->opened.last(), page);
        }
        // The same page again at a second call.
        items[0]->trigger();
        QCOMPARE(fileBytes(page), (lessonPage(1) + "\r\n").toUtf8());

        m_window->menus().action("mnuBugReportItem")->trigger();
        QCOMPARE(fileBytes(page), (contactPage() + "\r\n").toUtf8());
        QCOMPARE(m_launcher->opened.size(), 8);
        QVERIFY(m_prompter->messages.isEmpty());
        QCOMPARE(QDir(site.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void openersShowTheForms()
    {
        for (const MenuName name : {MenuName("mnuVRMLItem"), MenuName("popGraphicsSoundItem(5)")}) {
            QAction *item = m_window->menus().action(name);
            QVERIFY2(item->isEnabled(), name.latin1());
            QVERIFY(withModalDialog<Orbiter>(item, [](Orbiter &d) {
                QCOMPARE(d.windowTitle(), "VRML Orbiter (Sitemap Construction)");
                QVERIFY(d.List1->isVisible() && !d.List2->isVisible());
                QCOMPARE(d.txtTarget->currentText(), "_self");
                QCOMPARE(d.Command5->text(), "Exit");
                d.Command5->click();
            }));
        }
        // The about box opens with its texts read across, without scrolling sideways, and
        // closes from the keyboard.
        QVERIFY(withModalDialog<frmAbout>(m_window->menus().action("mnuAboutItem"), [](frmAbout &d) {
            QCOMPARE(d.windowTitle(), "About...");
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            for (const QPlainTextEdit *text : {d.Text3, d.Text2})
                QVERIFY2(!text->horizontalScrollBar()->isVisible(), qPrintable(text->objectName()));
            QTest::keyClick(&d, Qt::Key_Return);
            QVERIFY(!d.isVisible());
        }));
    }

    void planetList()
    {
        Orbiter d(*m_window, m_window);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));

        d.Command2->click(); // no caption: nothing happens
        QCOMPARE(d.List1->count(), 0);
        QVERIFY(addPlanet(d, "Home", ""));
        QVERIFY(addPlanet(d, "News", "news.htm"));
        QVERIFY(addPlanet(d, "Mail", "mailto:me@example.com"));
        QCOMPARE(d.List1->count(), 3);
        QCOMPARE(d.List2->count(), 3);
        QCOMPARE(d.List2->item(1)->text(), "news.htm");
        QVERIFY(d.Text1->text().isEmpty() && d.Text2->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), d.Text1);

        // Delete takes the selected planet out of both lists, and nothing without a selection.
        d.List1->setCurrentRow(1);
        QVERIFY(press(d, d.Command3, Qt::Key_D));
        QCOMPARE(d.List1->count(), 2);
        QCOMPARE(d.List1->item(1)->text(), "Mail");
        QCOMPARE(d.List2->item(1)->text(), "mailto:me@example.com");
        d.List1->clearSelection();
        d.Command3->click();
        QCOMPARE(d.List1->count(), 2);

        const OrbiterScene scene = d.scene();
        QCOMPARE(scene.planets.size(), 2);
        QCOMPARE(scene.planets.at(0).caption, "Home");
        QVERIFY(scene.planets.at(0).url.isEmpty());
        QCOMPARE(scene.planets.at(1).url, "mailto:me@example.com");
    }

    void colorSwatches()
    {
        Orbiter d(*m_window, m_window);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.lblPlanetColor->color(), 0xFFFF80u);

        m_prompter->colorAnswers.enqueue(0x0000FFu);
        QTest::mouseClick(d.lblPlanetColor, Qt::LeftButton);
        QCOMPARE(d.lblPlanetColor->color(), 0x0000FFu);
        // A cancelled colour dialog changes nothing; the dialog opens on the last colour picked.
        m_prompter->colorAnswers.enqueue(std::nullopt);
        QTest::mouseClick(d.lblSunColor, Qt::LeftButton);
        QCOMPARE(d.lblSunColor->color(), 0x00FFFFu);
        // The keyboard reaches a swatch too.
        m_prompter->colorAnswers.enqueue(0x00FF00u);
        d.lblTextColor->setFocus();
        QTest::keyClick(d.lblTextColor, Qt::Key_Space);
        QCOMPARE(d.lblTextColor->color(), 0x00FF00u);
        QCOMPARE(m_prompter->colorStarts, (QList<ColorValue>{0, 0x0000FF, 0x0000FF}));

        const OrbiterScene scene = d.scene();
        QCOMPARE(scene.planetColor, 0x0000FFu);
        QCOMPARE(scene.sunColor, 0x00FFFFu);
        QCOMPARE(scene.textColor, 0x00FF00u);
    }

    void saveFile()
    {
        QTemporaryDir dir;
        Orbiter d(*m_window, m_window);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));

        d.Command4->click(); // no planet: no picker
        QVERIFY(m_prompter->pickers.isEmpty());

        QVERIFY(addPlanet(d, "Say \"hi\"", "a.htm"));
        d.txtTarget->setFocus();
        d.txtTarget->lineEdit()->selectAll();
        QTest::keyClicks(d.txtTarget, "_pa"); // typed text stays as typed
        QTest::keyClicks(d.Text3, "Welcome");
        d.Command4->click(); // picker cancelled: nothing written
        QCOMPARE(m_prompter->pickers, QStringList{"save " + m_window->siteFolder() + " VRML 2.0 File (*.wrl)|*.wrl"});

        const QString path = dir.filePath("site.wrl");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older world that is longer than the new one will be, and then some more text" + QByteArray(4000, 'x'));
        old.close();
        m_prompter->saveAnswers.enqueue(path);
        QVERIFY(press(d, d.Command4, Qt::Key_S));
        const QByteArray written = fileBytes(path);
        QCOMPARE(written, vrmlScene(d.scene()).toUtf8());
        QVERIFY(written.contains("parameter [ \"target=_pa\" ]\r\n"));
        QVERIFY(written.contains("string \"Say \\\"hi\\\" \"\r\n"));
        QVERIFY(written.contains("string \"Welcome\"\r\n"));
        QVERIFY(m_prompter->messages.isEmpty());

        // A folder where the file should go: the save fails and says so.
        QVERIFY(QDir().mkpath(dir.filePath("taken.wrl")));
        m_prompter->saveAnswers.enqueue(dir.filePath("taken.wrl"));
        d.Command4->click();
        QCOMPARE(m_prompter->messages, QStringList{"Cannot save file.  It may be locked or read-only."});
    }

    void preview()
    {
        Orbiter d(*m_window, m_window);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const QString path = Orbiter::previewPath();
        QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
        QVERIFY(path.endsWith("/tester.wrl"));

        d.Command1->click(); // no planet: nothing
        QVERIFY(!QFile::exists(path));
        QVERIFY(m_launcher->opened.isEmpty());

        QVERIFY(addPlanet(d, "Home", ""));
        QVERIFY(press(d, d.Command1, Qt::Key_P));
        QCOMPARE(fileBytes(path), vrmlScene(d.scene()).toUtf8());
        QCOMPARE(m_launcher->opened, QStringList{path});
        QVERIFY(m_launcher->programs.isEmpty());
        QVERIFY(m_prompter->messages.isEmpty());

        // Each preview writes the file again.
        QVERIFY(addPlanet(d, "News", ""));
        d.Command1->click();
        QCOMPARE(fileBytes(path), vrmlScene(d.scene()).toUtf8());
        QCOMPARE(m_launcher->opened.size(), 2);

        // No viewer registered: the world is written and the user told where, nothing started.
        m_launcher->hasProgram = false;
        d.Command1->click();
        QCOMPARE(m_launcher->opened.size(), 2);
        QCOMPARE(m_prompter->messages.size(), 1);
        QVERIFY(m_prompter->messages.at(0).contains(path));

        // The preview file cannot be written: said so, nothing opened.
        m_launcher->hasProgram = true;
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        d.Command1->click();
        QCOMPARE(m_launcher->opened.size(), 2);
        QCOMPARE(m_prompter->messages.size(), 2);
        QVERIFY(m_prompter->messages.at(1).startsWith("Cannot write the preview file"));
        QVERIFY(QDir(path).removeRecursively());
    }

    void aboutBox()
    {
        frmAbout d(m_window);
        QCOMPARE(d.Label1->text(), "Quorvane");
        QCOMPARE(d.Label3->text(), "Version X Release 2");
        QCOMPARE(d.Label4->text(), "ActiveX and VBScript are trademarks of Microsoft");
        QVERIFY(d.Label2->text().contains("Belmora"));
        QCOMPARE(d.Command1->text(), "&OK");

        // Every line of the system report has its value.
        const QStringList report = d.Text2->toPlainText().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(report.size(), 10);
        QCOMPARE(report.at(0), "--About Your System--");
        QVERIFY(report.at(5).startsWith("Total Physical Memory: ") && report.at(5).endsWith(" Megabytes"));
        QVERIFY(report.at(9).endsWith(" Hours"));
        for (const QString &line : report.mid(1))
            QVERIFY2(!line.section(u':', 1).trimmed().isEmpty(), qPrintable(line));

        // The credits: a heading between two rules, then each DTD's title over its own rule.
        const QStringList credits = d.Text3->toPlainText().split(u'\n');
        QCOMPARE(credits.at(0), QString(40, u'_'));
        QCOMPARE(credits.at(2), QString(40, u'_'));
        QStringList titles;
        for (int i = 1; i < credits.size(); ++i)
            if (credits.at(i) == QString(33, u'-'))
                titles << credits.at(i - 1);
        QCOMPARE(titles, (QStringList{"XHTML 1.0 DTD", "OpenEBook Document DTD", "OpenEBook Package DTD",
                                      "SMIL 1.0 DTD", "SVG 1.0 DTD", "WML 1.3", "X3D Compromise 0.79 DTD "}));
        // ... and under each the holders and authors read from the DTD beside the program.
        QCOMPARE(d.Text3->toPlainText(), dtdCredits(ReferenceTree::programDtdFolder()).replace("\r\n", "\n"));
        QVERIFY(credits.contains("Copyright (c) 2000 W3C (MIT, INRIA, Keio), All Rights Reserved."));

        // The maker's page opens in the desktop's browser.
        emit d.Label5->linkActivated(frmAbout::makerAddress());
        QCOMPARE(m_launcher->addresses, QStringList{frmAbout::makerAddress()});
    }

    // The maker's link is one stop of Tab and of Shift+Tab, never a place the keyboard sticks,
    // and Enter there follows it.
    void aboutLinkIsOneStopEachWay()
    {
        QVERIFY(withModalDialog<frmAbout>(m_window->menus().action("mnuAboutItem"), [this](frmAbout &d) {
            d.Label5->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), d.Label5);
            QTest::keyClick(d.Label5, Qt::Key_Backtab, Qt::ShiftModifier);
            QWidget *before = QApplication::focusWidget();
            QVERIFY(before && before != d.Label5);
            QTest::keyClick(before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d.Label5);
            QTest::keyClick(d.Label5, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != d.Label5);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), d.Label5);
            QTest::keyClick(d.Label5, Qt::Key_Return);
            QCOMPARE(m_launcher->addresses, QStringList{frmAbout::makerAddress()});
        }));
    }
};

QTEST_MAIN(TstCompanionForms)
#include "tst_companionforms.moc"
