#include "support/enginetestmain.h"
#include "support/enginewait.h"
#include "support/files.h"
#include "support/httpserver.h"
#include "support/pageprobes.h"
#include "support/patience.h"
#include "support/scriptedprompter.h"

#include "platform/localpreviews.h"
#include "platform/previewbrowser.h"
#include "platform/previewscheme.h"
#include "platform/programaccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <algorithm>
#include <utility>

namespace {

QString writePage(const QTemporaryDir &dir, const QString &name, const QByteArray &html)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Waits until the pane reports url loaded; earlier completions (of pages it left) do not count.
bool waitForPage(QSignalSpy &completed, const QUrl &url)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < LoadTimeout) {
        for (const QList<QVariant> &args : std::as_const(completed)) {
            if (args.value(0).toUrl() == url)
                return true;
        }
        completed.wait(LoadTimeout - int(timer.elapsed()));
    }
    return false;
}

// A WAVE file of half a second of silence: 8000 samples a second, one byte each.
QByteArray halfSecondOfSound()
{
    const quint32 samples = 4000;
    QByteArray wave("RIFF");
    const auto put = [&wave](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wave.append(char((value >> (8 * i)) & 0xFF));
    };
    put(36 + samples, 4);
    wave += "WAVEfmt ";
    put(16, 4);
    put(1, 2);    // plain samples
    put(1, 2);    // one channel
    put(8000, 4); // samples a second
    put(8000, 4); // bytes a second
    put(1, 2);
    put(8, 2);
    wave += "data";
    put(samples, 4);
    return wave + QByteArray(samples, char(0x80));
}

// What a screen reader hears of the headings, text, links and pictures under accessible,
// one line each, in the order it meets them.
void collectHeard(QAccessibleInterface *accessible, QStringList &heard, int depth = 0)
{
    if (!accessible || depth > 40)
        return;
    static const std::pair<QAccessible::Role, const char *> kinds[] = {
        {QAccessible::Heading, "heading"},
        {QAccessible::StaticText, "text"},
        {QAccessible::Link, "link"},
        {QAccessible::Graphic, "picture"},
    };
    for (const auto &[role, kind] : kinds) {
        if (accessible->role() == role)
            heard << QString::fromLatin1(kind) + u' ' + accessible->text(QAccessible::Name);
    }
    for (int i = 0; i < accessible->childCount(); ++i)
        collectHeard(accessible->child(i), heard, depth + 1);
}

} // namespace

class TstPreviewBrowser : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_browser = new PreviewBrowser;
        m_browser->resize(640, 400);
        m_browser->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_browser, PatienceMs));
    }

    void cleanup()
    {
        delete m_browser;
        m_browser = nullptr;
    }

    void showsLocalPagesWithTheirTitles()
    {
        QCOMPARE(m_browser->Title(), std::nullopt);
        QCOMPARE(m_browser->scrollTop(), std::nullopt);

        const QString titled = writePage(m_dir, "hello.htm",
            "<html><head><title>Hello Preview</title></head><body><p>Hi</p></body></html>");
        // named like its own file name: the title the engine makes up for an untitled page
        const QString untitled = writePage(m_dir, "untitled.htm",
            "<html><head><title>untitled.htm</title></head><body><p>No title</p></body></html>");
        const QString bare = writePage(m_dir, "bare page.htm", "<html><body><p>No title</p></body></html>");

        QSignalSpy completed(m_browser, &PreviewBrowser::NavigateComplete2);
        QVERIFY(m_browser->Navigate(titled));
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(titled)));
        QCOMPARE(m_browser->Title(), QStringLiteral("Hello Preview"));
        QCOMPARE(m_browser->scrollTop(), 0);

        // a relative path is taken from the current folder
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        const bool started = m_browser->Navigate("bare page.htm");
        QDir::setCurrent(previous);
        QVERIFY(started);
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(bare)));
        QCOMPARE(m_browser->Title(), QString());

        QVERIFY(m_browser->Navigate(QUrl::fromLocalFile(untitled).toString()));
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(untitled)));
        QCOMPARE(m_browser->Title(), QStringLiteral("untitled.htm"));
    }

    void followsTheLatestNavigation()
    {
        const QString first = writePage(m_dir, "first.htm", "<title>First</title><p>1</p>");
        const QString second = writePage(m_dir, "second.htm", "<title>Second</title><p>2</p>");
        QSignalSpy completed(m_browser, &PreviewBrowser::NavigateComplete2);
        QVERIFY(m_browser->Navigate(first));
        QVERIFY(m_browser->Navigate(second));
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(second)));
        QCOMPARE(m_browser->Title(), QStringLiteral("Second"));

        // a title a script sets later is followed too
        const QString retitled = writePage(m_dir, "retitled.htm",
            "<title>Before</title><p>x</p>"
            "<script>setTimeout(function () { document.title = 'After'; }, 5);</script>");
        QVERIFY(m_browser->Navigate(retitled));
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(retitled)));
        waitUntil([this] { return m_browser->Title() == u"After"; });
        QCOMPARE(m_browser->Title(), QStringLiteral("After"));
    }

    void runsTheScriptThatScrolls()
    {
        const QString tall = writePage(m_dir, "tall.htm",
            "<html><head><title>Tall</title></head><body>"
            "<div style=\"height:5000px\">top</div>"
            "<script>setTimeout(function () { window.scrollTo(0, 300); }, 5);</script>"
            "</body></html>");
        QSignalSpy completed(m_browser, &PreviewBrowser::NavigateComplete2);
        QVERIFY(m_browser->Navigate(tall));
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(tall)));
        waitUntil([this] { return m_browser->scrollTop() == 300; });
        QCOMPARE(m_browser->scrollTop(), 300);
        m_browser->page()->runJavaScript("window.scrollTo(0, 600)");
        waitUntil([this] { return m_browser->scrollTop() == 600; });
        QCOMPARE(m_browser->scrollTop(), 600);
    }

    void pagesCannotOpenWindows()
    {
        writePage(m_dir, "other.htm", "<title>Other</title><p>other</p>");
        const QString opener = writePage(m_dir, "opener.htm",
            "<html><head><title>Opener</title></head><body>"
            "<a id=\"blank\" href=\"other.htm\" target=\"_blank\">other</a>"
            "<script>"
            "window.open('other.htm');"
            "document.getElementById('blank').click();"
            "</script></body></html>");
        QSignalSpy refused(m_browser, &PreviewBrowser::NewWindow2);
        QSignalSpy completed(m_browser, &PreviewBrowser::NavigateComplete2);
        QVERIFY(m_browser->Navigate(opener));
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(opener)));
        waitUntil([&refused] { return refused.size() >= 2; });
        QCOMPARE(refused.size(), 2);

        QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{m_browser});
        // the link did not take over the pane either
        QCOMPARE(m_browser->Title(), QStringLiteral("Opener"));
        for (const QList<QVariant> &args : std::as_const(completed))
            QCOMPARE(args.value(0).toUrl(), QUrl::fromLocalFile(opener));
    }

    // A page saved in a folder shows what it uses from there, and its script gets the bytes
    // of no other file, by any way a page has: not the files beside and below it, not the
    // hidden ones, not those outside. A frame of the folder and a linked page are held to
    // the same rule, towards the folder and towards the page that showed them.
    void pagesShowTheirFolderButReadNoOtherFile()
    {
        const QString marker = QStringLiteral("SECRET-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        QVERIFY(QDir(m_dir.path()).mkpath("site/sub") && QDir(m_dir.path()).mkpath("site/.ssh"));
        const auto secret = [&](const QString &name) { writePage(m_dir, name, (name + ' ' + marker).toUtf8()); };
        secret("secret.txt");
        secret("site/beside.txt");
        secret("site/sub/deep.txt");
        secret("site/.ssh/id_rsa");
        writePage(m_dir, "site/other.htm", "<title>Other</title><p>" + marker.toUtf8() + "</p>");
        QVERIFY(QFile::link(m_dir.filePath("secret.txt"), m_dir.filePath("site/link.txt")));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_dir.filePath("site/sub/pic.png")));
        writePage(m_dir, "site/sub/own.js", "window.ownScript = 'ran';");
        writePage(m_dir, "site/sub/own.css",
                  "#styled { color: rgb(0, 128, 0); }\n@font-face { font-family: Own; src: url(own.ttf); }");
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                            m_dir.filePath("site/sub/own.ttf")));
        writePage(m_dir, "site/sub/tone.wav", halfSecondOfSound());
        HttpServer server;
        server.page("/remote.js", "window.remoteScript = 'ran';", 200, "text/javascript");
        const QUrl report = server.url("/report");

        // No document type: the engine is at its most lenient with what it takes for a
        // script or a style sheet.
        const auto probingPage = [&](const QString &name, const QStringList &targets, const QString &next,
                                     const QString &ownFolder) {
            return ("<html><head><title>" + name + "</title><link rel=\"stylesheet\" href=\"" + ownFolder
                    + "own.css\"><script src=\"" + server.url("/remote.js").toString() + "\"></script></head><body>"
                    + "<img id=\"own\" src=\"" + ownFolder + "pic.png\"><audio id=\"sound\" preload=\"auto\" src=\""
                    + ownFolder + "tone.wav\"></audio><span id=\"styled\" style=\"font-family: Own\">"
                    + "styled</span><script src=\"" + ownFolder + "own.js\"></script><script>"
                    + pageProbeScript(name, targets, report, next) + "</script></body></html>")
                .toUtf8();
        };
        const QString outside = QUrl::fromLocalFile(m_dir.filePath("secret.txt")).toString();
        const QStringList pageTargets = {"beside.txt", "sub/deep.txt", ".ssh/id_rsa", "sub/pic.png", "other.htm",
                                         "link.txt", "../secret.txt", "%2e%2e/secret.txt", outside};
        const QStringList belowTargets = {"../beside.txt", "deep.txt", "../.ssh/id_rsa", "pic.png", "../other.htm"};
        const QString page = writePage(m_dir, "site/page.htm",
                                       probingPage("page", pageTargets, "sub/next.htm", "sub/")
                                           .replace("<body>", "<body><iframe src=\"sub/framed.htm\"></iframe>"));
        writePage(m_dir, "site/sub/framed.htm", probingPage("framed", belowTargets, {}, ""));
        const QString next = writePage(m_dir, "site/sub/next.htm", probingPage("next", belowTargets, {}, ""));

        QSignalSpy completed(m_browser, &PreviewBrowser::NavigateComplete2);
        QVERIFY(m_browser->Navigate(page));
        const auto finished = [&server](const QString &name) {
            return probeReports(server.received(), name).contains("done");
        };
        waitUntil([&] { return finished("page") && finished("framed") && finished("next"); });
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(next)));

        const struct { QString name; QStringList targets; int extra; } probes[] = {
            {"page", pageTargets, 0}, {"framed", belowTargets, 1}, {"next", belowTargets, 0},
        };
        for (const auto &probe : probes) {
            const QStringList reports = probeReports(server.received(), probe.name);
            // Each probe was heard from before and after its attempts, so that hearing no
            // more means they got nothing.
            QVERIFY2(reports.value(0) == "alive" && reports.constLast() == "done", qPrintable(probe.name));
            for (const QString &got : reports.filter(QRegularExpression("^got ")))
                QFAIL(qPrintable(probe.name + " " + got));
            QCOMPARE(reports.filter(QRegularExpression("^tried ")).size(), probeAttempts(probe.targets) + probe.extra);
            // It still shows its own picture, style and font and runs its own and remote scripts.
            const QJsonObject own =
                QJsonDocument::fromJson(reports.filter(QRegularExpression("^own ")).value(0).mid(4).toUtf8()).object();
            QCOMPARE(own.value("picture").toInt(), 4);
            QCOMPARE(own.value("script").toString(), QStringLiteral("ran"));
            QCOMPARE(own.value("remote").toString(), QStringLiteral("ran"));
            QCOMPARE(own.value("style").toString(), QStringLiteral("rgb(0, 128, 0)"));
            QCOMPARE(own.value("font").toInt(), 1);
            QCOMPARE(own.value("sound").toDouble(), 0.5);
        }
        for (const QString &request : server.received())
            QVERIFY2(!QUrl::fromPercentEncoding(request.toUtf8()).contains(marker), qPrintable(request));
    }


    // A document's text is shown from memory as though it were its file: it shows what it
    // uses from that folder, and nothing is written there, nor read of the file it stands for.
    void showsAPageFromMemory()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("site"));
        const QString notes = writePage(m_dir, "site/caching.htm", "user notes, not a page");
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_dir.filePath("site/pic.png")));
        const QStringList before = QDir(m_dir.filePath("site")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        QSignalSpy completed(m_browser, &PreviewBrowser::NavigateComplete2);
        m_browser->showPage({m_dir.filePath("site"), "caching.htm",
                             "<title>From memory</title><img id=\"own\" src=\"pic.png\">"});
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(notes)));
        QCOMPARE(m_browser->Title(), QStringLiteral("From memory"));
        QVERIFY(waitUntil([this] {
            return evaluateInPage(m_browser->page(), "document.getElementById('own').naturalWidth").toInt() == 4;
        }));
        QCOMPARE(readFileBytes(notes), QByteArray("user notes, not a page"));
        QCOMPARE(QDir(m_dir.filePath("site")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);

        // A refresh shows the new text; a name a web address has to encode is the file's too.
        m_browser->showPage({m_dir.filePath("site"), "caching.htm", "<title>Again</title>"});
        QVERIFY(waitUntil([this] { return m_browser->Title() == u"Again"; }));
        const QString odd = QString::fromUtf8("g \xf0\x9f\x98\x80#1%20.htm");
        m_browser->showPage({m_dir.filePath("site"), odd, "<title>Odd</title><img id=\"own\" src=\"pic.png\">"});
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(m_dir.filePath("site/" + odd))));
        QCOMPARE(m_browser->Title(), QStringLiteral("Odd"));
        QVERIFY(waitUntil([this] {
            return evaluateInPage(m_browser->page(), "document.getElementById('own').naturalWidth").toInt() == 4;
        }));
    }

    // Previewed pages, their frames included, are secure contexts, as pages opened from disk
    // are: the APIs kept for those work in the preview too.
    void pagesAreSecureContexts_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::newRow("a file") << "file";
        QTest::newRow("a page from memory") << "memory";
        QTest::newRow("a frame") << "frame";
    }
    void pagesAreSecureContexts()
    {
        QFETCH(QString, shown);
        const QByteArray report =
            "<script>var secure = String(window.isSecureContext === true && typeof crypto.subtle === 'object');"
            "if (window.parent !== window) parent.postMessage(secure, '*'); else document.title = secure;</script>";
        const QString framed = writePage(m_dir, "framed.htm", report);
        const QString page = writePage(m_dir, "framing.htm",
            "<title>waiting</title><script>addEventListener('message', function (e) { document.title = 'frame ' + e.data; });"
            "</script><iframe src=\"framed.htm\"></iframe>");
        if (shown == "file")
            QVERIFY(m_browser->Navigate(framed));
        else if (shown == "memory")
            m_browser->showPage({m_dir.path(), "typed.htm", report});
        else
            QVERIFY(m_browser->Navigate(page));
        const QString expected = shown == "frame" ? "frame true" : "true";
        QVERIFY2(waitUntil([&] { return m_browser->Title() == expected; }),
                 qPrintable(m_browser->Title().value_or("nothing")));
    }

    // The engine tells screen readers of its pages only when its environment asks it to; the
    // program asks, unless the user has said otherwise.
    void engineTellsReadersOfPages_data()
    {
        QTest::addColumn<bool>("given");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("not given") << false << QByteArray() << QByteArray("1");
        QTest::newRow("given off") << true << QByteArray("0") << QByteArray("0");
    }
    void engineTellsReadersOfPages()
    {
        QFETCH(bool, given);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, expected);
        const char *const name = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";
        const bool wasSet = qEnvironmentVariableIsSet(name);
        const QByteArray was = qgetenv(name);
        const auto restore = qScopeGuard([&] { wasSet ? qputenv(name, was) : qunsetenv(name); });
        if (given)
            qputenv(name, value);
        else
            qunsetenv(name);
        prepareWebEngineEnvironment();
        QVERIFY(qEnvironmentVariableIsSet(name));
        QCOMPARE(qgetenv(name), expected);
    }

    // With a screen reader listening, it meets the page the pane shows beneath the pane, as
    // the program's windows give it: the headings, the text, the links and the pictures by
    // their alternative text.
    void readersHearThePage()
    {
        ProgramAccessibility::install();
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(m_dir.filePath("boat.png")));
        QSignalSpy completed(m_browser, &PreviewBrowser::NavigateComplete2);
        m_browser->showPage({m_dir.path(), "walks.htm",
                             "<title>Walks</title><h1>Harbour walks</h1><p>Boats at the quay.</p>"
                             "<p><a href=\"other.htm\">Coastal path</a></p><img src=\"boat.png\" alt=\"A blue boat\">"});
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(m_dir.filePath("walks.htm"))));
        // What the platform's bridge does when a reader is there; the engine, started by now,
        // follows it.
        QAccessible::setActive(true);
        const auto quiet = qScopeGuard([] { QAccessible::setActive(false); });
        const QStringList expected{"heading Harbour walks", "text Boats at the quay.", "link Coastal path",
                                   "picture A blue boat"};
        QStringList heard;
        const bool all = waitUntil([&] {
            heard.clear();
            collectHeard(QAccessible::queryAccessibleInterface(m_browser), heard);
            return std::all_of(expected.cbegin(), expected.cend(), [&](const QString &line) { return heard.contains(line); });
        });
        QVERIFY2(all, qPrintable(heard.join(u'\n')));
    }

    // The pane keeps the origins of the page it shows and of what that page shows, not of
    // every page and frame it ever showed: after a walk through pages of many frames, a
    // dozen files of which exist and a dozen do not, it knows the last page and its frames.
    void forgetsTheOriginsOfPagesNoLongerShown()
    {
        constexpr int Pages = 10;
        constexpr int Frames = 6;
        for (int i = 0; i < Pages; ++i) {
            QByteArray html = "<title>walk " + QByteArray::number(i) + "</title>";
            for (int f = 0; f < Frames; ++f) {
                const QByteArray name = QByteArray::number(i) + "-" + QByteArray::number(f) + ".htm";
                writePage(m_dir, "frame" + name, "<p>frame</p>");
                html += "<iframe src=\"frame" + name + "\"></iframe><iframe src=\"missing" + name + "\"></iframe>";
            }
            if (i + 1 < Pages)
                html += "<script>addEventListener('load', function () { location.href = 'page"
                        + QByteArray::number(i + 1) + ".htm'; });</script>";
            writePage(m_dir, QStringLiteral("page%1.htm").arg(i), html);
        }
        QSignalSpy completed(m_browser, &PreviewBrowser::NavigateComplete2);
        QVERIFY(m_browser->Navigate(m_dir.filePath("page0.htm")));
        // Each page of the walk has the time a page has: the engine tells of each by its title.
        QSignalSpy titles(m_browser->page(), &QWebEnginePage::titleChanged);
        for (int i = 0; i + 1 < Pages; ++i) {
            const QString title = QStringLiteral("walk %1").arg(i);
            QVERIFY2(waitUntil([&] { return std::any_of(titles.cbegin(), titles.cend(), [&](const QList<QVariant> &args) {
                                         return args.value(0).toString() == title;
                                     }); }),
                     qPrintable(title));
        }
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("page%1.htm").arg(Pages - 1)))));
        const LocalPreviews *previews = m_browser->findChild<LocalPreviews *>();
        QVERIFY(previews);
        QCOMPARE(previews->origins().documentCount(), 1 + Frames);
        QCOMPARE(previews->origins().folderCount(), 1);
    }

    // A page using many pictures and style sheets of its folder gets them over a few
    // connections; shown again, it shows what has not changed from what the engine kept,
    // without asking for it, and what changed afresh.
    void refreshesFetchOnlyWhatChanged()
    {
        const int pictures = 60;
        const int sheets = 6;
        QVERIFY(QDir(m_dir.path()).mkpath("many"));
        QByteArray html = "<html><head><title>Many</title>";
        for (int i = 0; i < sheets; ++i) {
            writePage(m_dir, QString("many/s%1.css").arg(i), QString(".c%1 { margin-left: %1px; }").arg(i).toUtf8());
            html += QString("<link rel=\"stylesheet\" href=\"s%1.css\">").arg(i).toUtf8();
        }
        writePage(m_dir, "many/changing.css", "#styled { color: rgb(0, 128, 0); }");
        html += "<link rel=\"stylesheet\" href=\"changing.css\"></head><body><span id=\"styled\">styled</span>";
        for (int i = 0; i < pictures; ++i) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 6, 200, 200));
            QVERIFY(picture.save(m_dir.filePath(QString("many/p%1.png").arg(i))));
            html += QString("<img src=\"p%1.png\">").arg(i).toUtf8();
        }
        const auto savePicture = [this](int side) {
            QImage picture(side, side, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            // Written beside and put in the old one's place, as programs save.
            QSaveFile file(m_dir.filePath("many/changing.png"));
            return file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
        };
        QVERIFY(savePicture(4));
        const QString pagePath = writePage(m_dir, "many/page.htm", html + "<img id=\"changing\" src=\"changing.png\">");
        const int resources = pictures + sheets + 2;

        // Files just written count as settled here, so that the refreshes can reuse them.
        QWebEngineProfile profile;
        auto *previews = new LocalPreviews(&profile, {listenOnLoopback, std::chrono::nanoseconds(0)});
        QWebEnginePage page(&profile);
        page.settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        const QString shown = "[...document.images].filter(i => i.complete && i.naturalWidth > 0).length + ' '"
                              " + document.getElementById('changing').naturalWidth + ' '"
                              " + getComputedStyle(document.getElementById('styled')).color";

        page.load(previews->urlForFile(pagePath));
        QVERIFY(waitUntil([&] { return loaded.size() == 1; }));
        QCOMPARE(evaluateInPage(&page, shown).toString(), QString("%1 4 rgb(0, 128, 0)").arg(pictures + 1));
        const PreviewResourceServer::Traffic first = previews->resourceTraffic();
        QCOMPARE(first.requests, resources);
        QCOMPARE(first.unchanged, 0);
        // The engine opens no more than six to one server, and keeps them.
        QVERIFY2(first.connections <= 6, qPrintable(QString::number(first.connections)));

        page.load(previews->urlForFile(pagePath));
        QVERIFY(waitUntil([&] { return loaded.size() == 2; }));
        QCOMPARE(evaluateInPage(&page, shown).toString(), QString("%1 4 rgb(0, 128, 0)").arg(pictures + 1));
        QCOMPARE(previews->resourceTraffic().requests, first.requests);

        writePage(m_dir, "many/changing.css", "#styled { color: rgb(0, 0, 255); }");
        QVERIFY(savePicture(6));
        page.load(previews->urlForFile(pagePath));
        QVERIFY(waitUntil([&] { return loaded.size() == 3; }));
        QCOMPARE(evaluateInPage(&page, shown).toString(), QString("%1 6 rgb(0, 0, 255)").arg(pictures + 1));
        const PreviewResourceServer::Traffic changed = previews->resourceTraffic();
        QCOMPARE(changed.requests - first.requests, 2);
        // Kept for the refresh, unless the machine stalled long enough for them to time out.
        QVERIFY2(changed.connections <= 12, qPrintable(QString::number(changed.connections)));
    }

    // Without its resource server a preview shows its pages bare of what they use; the user
    // is told why, once however many previews start.
    void saysOnceWhyPagesShowBare()
    {
        ScriptedPrompter prompter;
        const ResourceServing failing{[](QTcpServer &) { return false; }};
        QWebEngineProfile first;
        QWebEngineProfile second;
        QWebEngineProfile third;
        new LocalPreviews(&first, failing);
        new LocalPreviews(&second, failing);
        new LocalPreviews(&third);
        QVERIFY(waitUntil([&] { return !prompter.messages.isEmpty(); }));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY2(prompter.messages[0].startsWith("Previews will show pages without their pictures, style sheets "
                                                 "and scripts"),
                 qPrintable(prompter.messages[0]));
        QCOMPARE(prompter.styles[0], int(Prompter::Exclamation));
    }

    void servedContentTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("page") << "caching.htm" << QByteArray("text/html");
        QTest::newRow("upper case") << "caching.HTML" << QByteArray("text/html");
        QTest::newRow("server page") << "caching.asp" << QByteArray("text/html");
        QTest::newRow("style") << "cachingu.css" << QByteArray("text/css");
        QTest::newRow("script") << "cachingu.js" << QByteArray("text/javascript");
        QTest::newRow("picture") << "a.png" << QByteArray("image/png");
        QTest::newRow("vector") << "a.svg" << QByteArray("image/svg+xml");
        QTest::newRow("archive") << "a.zip" << QByteArray("text/plain");
        QTest::newRow("unknown") << "data.bin" << QByteArray("text/plain");
    }

    void servedContentTypes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, type);
        QCOMPARE(previewContentType(name), type);
    }

    void refusesTargetsItCannotLoad_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "  ";
        QTest::newRow("other scheme") << "ftp://example.com/page.htm";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("no host") << "http://";
        QTest::newRow("bad host") << "https://exa mple.com/";
    }

    void refusesTargetsItCannotLoad()
    {
        QFETCH(QString, target);
        QVERIFY(!m_browser->Navigate(target));
        QCOMPARE(m_browser->Title(), std::nullopt);
    }

private:
    QTemporaryDir m_dir;
    PreviewBrowser *m_browser = nullptr;
};

QX_ENGINE_TEST_MAIN(TstPreviewBrowser)

#include "tst_previewbrowser.moc"
