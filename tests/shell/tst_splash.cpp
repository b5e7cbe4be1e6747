/*
 * These tests drive the splash screen Start with a ManualClock whose timers fire only when run's
 * script says so. This checks how the animation, the start-up tasks and clicks decide when the
 * splash hands over. They also check startupFontNames and settleUseIE against a SettingsStore that
 * TestSettings clears before each test. A whole ProgramStart is run twice, from splash to main
 * window, covering the first-start question, the "Edit with" entry, the tips and the font cache.
 * Prompts go to a ScriptedPrompter that is made new for every test.
 */
#include "support/scriptedprompter.h"
#include "support/testenvironment.h"

#include "editor/form26.h"
#include "shell/didyouknow.h"
#include "shell/firststart.h"
#include "shell/mdiform1.h"
#include "shell/programstart.h"
#include "shell/splash.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <array>

namespace {

// Timers that fire only when the test says so, and only while the splash runs them.
class ManualClock final : public SplashClock
{
public:
    // One flag per timer, indexed by the Timer value. The splash switches them through setRunning.
    std::array<bool, 3> running{};

    void setRunning(Timer timer, bool on) override { running[timer] = on; }
    void fire(Timer timer)
    {
        // A stopped timer's fire is dropped, so ticks sent after the hand-over cannot move the
        // splash.
        if (running[timer])
            emit fired(timer);
    }
};

StartupSources sources(const QStringList &fonts, const QString &applicationsFolder)
{
    // The font source returns the given list each time it is called. The third value is the folder
    // where the "Edit with" entry is written.
    return {[fonts] { return fonts; }, QStringLiteral("/opt/Quorvane X/quorvanex"), applicationsFolder};
}

SettingsStore &store()
{
    // The shared store that every test writes to and reads from. init clears it through
    // TestSettings.
    return SettingsStore::instance();
}

} // namespace

// The splash's course, its start-up work and the first-start question, on the splash itself
// with hand-driven timers, and the whole start from splash to main window.
class TstSplash : public QObject
{
    Q_OBJECT

    TestSettings m_settings;
    // Recreated in init so that queued answers and recorded messages never carry over between
    // tests.
    std::unique_ptr<ScriptedPrompter> m_prompter;

    QString applicationsFolder() const { return m_settings.path() + QStringLiteral("/apps"); }

    // Runs a script of timer ticks and clicks: a = animation tick, s = start-up timer,
    // h = hand-over timer, c = click on whatever the splash shows; a digit repeats the next
    // letter that many times less one ("9a" is nine ticks).
    static void run(Start &splash, ManualClock &clock, const QString &script)
    {
        // Digits add up: "10a" sets repeat to 1 and then 10, giving ten ticks. Without digits,
        // qMax makes a letter run once. An unknown letter does nothing but resets the count.
        int repeat = 0;
        for (const QChar c : script) {
            if (c.isDigit()) {
                repeat = repeat * 10 + c.digitValue();
                continue;
            }
            for (int i = 0; i < qMax(repeat, 1); ++i) {
                switch (c.unicode()) {
                case 'a': clock.fire(SplashClock::timAnimation); break;
                case 's': clock.fire(SplashClock::Timer1); break;
                case 'h': clock.fire(SplashClock::Timer2); break;
                case 'c':
                    // A click lands on the title label while it is visible and on the X label once
                    // the animation has replaced it.
                    QTest::mouseClick(splash.lblmessage->isVisible() ? splash.lblmessage : splash.lblX,
                                      Qt::LeftButton);
                    break;
                }
            }
            repeat = 0;
        }
    }

    // Runs a start from the splash to the loaded main window, with the start-up tasks done
    // first and the animation played to its end.
    void startProgram(const QStringList &fonts, std::unique_ptr<ProgramStart> &start, QStringList &splashFonts)
    {
        // ProgramStart takes ownership of the clock, so a plain reference is kept to fire its
        // timers.
        auto clock = std::make_unique<ManualClock>();
        ManualClock &timers = *clock;
        start = std::make_unique<ProgramStart>(QString(), sources(fonts, applicationsFolder()), std::move(clock));
        // Both spies are attached before begin, so a hand-over during begin is not missed.
        QSignalSpy loaded(start.get(), &ProgramStart::mainWindowLoaded);
        QSignalSpy handOver(start->splash(), &Start::handedOver);
        // The splash deletes itself after the hand-over. QPointer turns null then instead of
        // dangling.
        QPointer<Start> splash = start->splash();
        start->begin();
        // Start-up tasks first, then 36 ticks, which the handover data show to be the last step,
        // then the hand-over timer.
        run(*splash, timers, "s36ah");
        QCOMPARE(loaded.count(), 1);
        // The second argument of handedOver carries the font names the splash passes on.
        splashFonts = handOver[0][1].toStringList();
        QTRY_VERIFY(splash.isNull());
    }

private slots:
    void init()
    {
        TestSettings::clear();
        // Removing the applications folder makes every test start without the "Edit with" entry.
        QDir(applicationsFolder()).removeRecursively();
        m_prompter = std::make_unique<ScriptedPrompter>();
    }
    void cleanup() { m_prompter.reset(); }

    void handOverFollowsAnimationAndTasks_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<int>("step");

        // Three ticks leave the title showing at step 3, with no tasks done yet.
        QTest::newRow("title only") << "3a" << false << 3;
        // With the tasks done, the hand-over timer still does nothing until the animation reaches
        // step 36: 10 + 10 ticks only gets to 20.
        QTest::newRow("tasks done, animation running") << "10as10ah" << false << 20;
        QTest::newRow("tasks before the animation's end") << "10as26ah" << true << 36;
        // 10 + 40 ticks stop at step 36, because the sequence does not go past its end.
        QTest::newRow("no tick past the end") << "10as40ah" << true << 36;
        QTest::newRow("animation ended before the tasks") << "40ash" << true << 36;
        // A click once the tasks are done ends the wait at once: the hand-over happens at step 12.
        QTest::newRow("click after the tasks") << "s12ach" << true << 12;
        // A click before the tasks pauses the animation: the 5 later ticks leave it at step 3, and
        // the hand-over does not happen.
        QTest::newRow("click before the tasks pauses") << "3ac5ash" << false << 3;
        // Once the tasks are done the paused animation runs again: 3 + 33 ticks reach step 36.
        QTest::newRow("paused animation resumes") << "3ac5as33ah" << true << 36;
        QTest::newRow("click on the title") << "sch" << true << 0;
    }

    void handOverFollowsAnimationAndTasks()
    {
        QFETCH(QString, script);
        QFETCH(bool, handedOver);
        QFETCH(int, step);
        // A stored Yes settles UseIE without a question, as in the "Yes kept" row, and the first
        // handedOver argument is then expected to be true.
        store().write("QX", "Extras", "UseIE", "Yes");
        auto clock = std::make_unique<ManualClock>();
        ManualClock &timers = *clock;
        Start splash(sources({"Mono"}, applicationsFolder()), std::move(clock));
        QSignalSpy handOver(&splash, &Start::handedOver);
        splash.Form_Load();

        run(splash, timers, script);

        QCOMPARE(splash.sequence().step(), step);
        QCOMPARE(handOver.count(), handedOver ? 1 : 0);
        QCOMPARE(splash.isVisible(), !handedOver);
        if (handedOver) {
            QCOMPARE(handOver[0][0].toBool(), true);
            QCOMPARE(handOver[0][1].toStringList(), QStringList{"Mono"});
            // After the hand-over every timer is switched off, so the script below fires nothing.
            QVERIFY(timers.running == (std::array<bool, 3>{}));
            run(splash, timers, "as10h"); // nothing runs any more
            QCOMPARE(handOver.count(), 1);
        }
    }

    void titleGivesWayToTheGrowingX()
    {
        auto clock = std::make_unique<ManualClock>();
        ManualClock &timers = *clock;
        Start splash(sources({}, applicationsFolder()), std::move(clock));
        splash.Form_Load();
        // Corner pixel (1, 1) is read from a grab of the splash to follow the diagonals being
        // drawn.
        QCOMPARE(splash.size(), QSize(335, 213));
        QCOMPARE(splash.objectName(), QStringLiteral("Start"));
        const QColor background(128, 128, 255);
        const auto corner = [&] { return splash.grab().toImage().pixelColor(1, 1); };

        // After five ticks the title is still up, and the corner shows the background.
        run(splash, timers, "5a");
        QVERIFY(splash.lblmessage->isVisible() && !splash.lblX->isVisible());
        QCOMPARE(corner(), background);

        // The sixth tick swaps the title labels for the X labels.
        run(splash, timers, "a");
        QVERIFY(!splash.lblmessage->isVisible() && !splash.Label1->isVisible());
        QVERIFY(splash.lblX->isVisible() && splash.lblX2->isVisible() && splash.Label2->isVisible());
        QCOMPARE(corner(), background); // the first diagonals are short

        // After 21 ticks in all, the diagonals have reached the corner and it turns black.
        run(splash, timers, "15a");
        QCOMPARE(corner(), QColor(Qt::black)); // they have grown past the edges
    }

    // Each family once, by its plain name: the platform names a family that several foundries
    // make with the foundry, and a cache of earlier starts may hold such names.
    void fontNamesComeFromTheCacheWhileTheCountHolds_data()
    {
        // number is the stored Fonts/Number; a null string leaves it unwritten. The cache names
        // are stored under the keys "0", "1" and so on.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("cache");

        const QStringList cached{"Arial", "Courier"};
        QTest::newRow("no cache") << QString() << QStringList{"B", "A"} << QStringList{"B", "A"} << cached;
        // The stored count 2 matches the two installed fonts, so the cached names win even though
        // they differ.
        QTest::newRow("same count, other fonts") << "2" << QStringList{"B", "A"} << cached << cached;
        QTest::newRow("one more font") << "2" << QStringList{"B", "A", "C"} << QStringList{"B", "A", "C"} << cached;
        QTest::newRow("one font less") << "2" << QStringList{"B"} << QStringList{"B"} << cached;
        // A count that is not a number falls back to the installed list.
        QTest::newRow("number not a number") << "x" << QStringList{"B", "A"} << QStringList{"B", "A"} << cached;
        // The count 3 matches, but the cache holds only two names, so the third comes back empty.
        QTest::newRow("names missing") << "3" << QStringList{"B", "A", "C"} << QStringList{"Arial", "Courier", ""}
                                       << cached;
        // The five tagged entries are four families: both C059 entries become one name, and the
        // bracket with the foundry is cut off each name.
        const QStringList tagged{"C059 [UKWN]", "Nimbus Sans [urw]", "C059 [urw]", "D050000L [URW ]", "Mono"};
        QTest::newRow("foundries, no cache") << QString() << tagged << QStringList{"C059", "Nimbus Sans", "D050000L", "Mono"}
                                             << cached;
        // Stored count 4 matches the four families, not the five raw entries, so the cache is
        // used.
        QTest::newRow("foundries counted once against the cache")
            << "4" << tagged << QStringList{"Arial", "Courier", "D050000L", "Mono"}
            << QStringList{"Arial", "Courier", "D050000L", "Mono"};
        // Stored count 5 equals the raw entries but not the four families, so the installed
        // families are used.
        QTest::newRow("a cache with foundries, counted as written")
            << "5" << tagged << QStringList{"C059", "Nimbus Sans", "D050000L", "Mono"} << tagged;
        QTest::newRow("a cache with foundries, of the same count")
            << "2" << QStringList{"Serif", "Sans"} << QStringList{"Serif", "Sans"}
            << QStringList{"Serif [urw]", "Sans [UKWN]"};
        // Families are matched regardless of letter case, and the first spelling is kept.
        QTest::newRow("a family in two letter cases") << QString() << QStringList{"Mono", "mono [x]", "MONO"}
                                                      << QStringList{"Mono"} << cached;
        // A bracket is removed only after a name, so text inside a name and a name that is only a
        // bracket stay as they are.
        QTest::newRow("brackets inside a name stay") << QString() << QStringList{"A [b] c", "[x]"}
                                                     << QStringList{"A [b] c", "[x]"} << cached;
    }

    void fontNamesComeFromTheCacheWhileTheCountHolds()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, installed);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, cache);
        if (!number.isNull())
            store().write("QX", "Fonts", "Number", number);
        for (int i = 0; i < cache.size(); ++i)
            store().write("QX", "Fonts", QString::number(i), cache[i]);

        QCOMPARE(startupFontNames(store(), installed), expected);
    }

    void firstStartQuestionSettlesUseIE_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("useIE");
        QTest::addColumn<QString>("kept");

        // A missing value asks, and the answer is stored as "Yes" or "No". Cancel counts as No.
        QTest::newRow("not asked yet, Yes") << QString() << int(Prompter::Yes) << true << true << "Yes";
        QTest::newRow("not asked yet, No") << QString() << int(Prompter::No) << true << false << "No";
        QTest::newRow("box closed") << QString() << int(Prompter::Cancel) << true << false << "No";
        QTest::newRow("unknown answer asks again") << "x" << int(Prompter::Yes) << true << true << "Yes";
        // Only the exact spellings "Yes" and "No" are kept. Any other value, even "yes", asks
        // again.
        QTest::newRow("other letter case asks again") << "yes" << int(Prompter::No) << true << false << "No";
        QTest::newRow("Yes kept") << "Yes" << int(Prompter::No) << false << true << "Yes";
        QTest::newRow("No kept") << "No" << int(Prompter::Yes) << false << false << "No";
    }

    void firstStartQuestionSettlesUseIE()
    {
        QFETCH(QString, stored);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, useIE);
        QFETCH(QString, kept);
        if (!stored.isNull())
            store().write("QX", "Extras", "UseIE", stored);
        // The answer is queued even in rows that do not ask; there it stays unused.
        m_prompter->answers << Prompter::Answer(answer);

        QCOMPARE(settleUseIE(store(), *m_prompter), useIE);

        QCOMPARE(m_prompter->messages, asked ? QStringList{firstStartQuestion()} : QStringList());
        if (asked)
            QCOMPARE(m_prompter->titles, QStringList{"Important"});
        QCOMPARE(store().read("QX", "Extras", "UseIE", ""), kept);
    }

    // First start, then second start: the question and the "Edit with" entry come once, the
    // main window opens with the chosen kind of document, and the fonts come from the cache
    // the first start left.
    void firstAndSecondStartOpenTheMainWindow()
    {
        const QString entry = applicationsFolder() + QStringLiteral("/quorvanex-edit-with.desktop");
        std::unique_ptr<ProgramStart> first;
        QStringList fonts;
        // The first start answers No, so the main window opens a Form26 document and UseIE is
        // stored as "No".
        m_prompter->answers << Prompter::No;
        startProgram({"Serif", "Mono"}, first, fonts);
        // A failed start leaves the window pointers unset, so the test stops before using them.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(fonts, QStringList({"Serif", "Mono"}));
        MDIform1 *window = first->mainWindow();
        QVERIFY(window && window->isVisible());
        QVERIFY(!window->UseIE);
        QVERIFY(qobject_cast<Form26 *>(window->ActiveForm()));
        QCOMPARE(m_prompter->messages, QStringList{firstStartQuestion()});
        QCOMPARE(store().read("QX", "Extras", "UseIE", ""), QStringLiteral("No"));
        // The first start records RegAdded and writes the desktop entry into the applications
        // folder.
        QCOMPARE(store().read("QX", "Extras", "RegAdded", ""), QStringLiteral("True"));
        QVERIFY(QFile::exists(entry));
        // The tips come up over the started program, modal, without holding the start-up.
        QTRY_VERIFY(window->findChild<Didyouknow *>() && window->findChild<Didyouknow *>()->isVisible());
        QCOMPARE(window->findChild<Didyouknow *>()->windowModality(), Qt::ApplicationModal);
        first.reset();
        // A different section turns the tips off for the second start, which the end checks by
        // finding no Didyouknow.
        store().write("QuorvaneX", "Startup", "ShowStart", "no");

        // With the entry removed, its absence afterwards shows that the second start does not
        // write it again.
        QFile::remove(entry);
        std::unique_ptr<ProgramStart> second;
        startProgram({"Other", "Names"}, second, fonts);
        if (QTest::currentTestFailed())
            return;
        // The installed "Other" and "Names" are two fonts, matching the two cached by the first
        // run, so the cached names come back in the main window's order.
        QCOMPARE(fonts, QStringList({"Mono", "Serif"})); // as the main window cached them
        QVERIFY(!second->mainWindow()->UseIE);
        // UseIE is already stored, so no second question is asked.
        QCOMPARE(m_prompter->messages.size(), 1);
        QVERIFY(!QFile::exists(entry));
        // The splash is gone only after the start-up's queued work, tips included, has run.
        QVERIFY(!second->mainWindow()->findChild<Didyouknow *>());
    }
};

QTEST_MAIN(TstSplash)
#include "tst_splash.moc"
