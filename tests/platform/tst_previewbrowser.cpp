#include "support/httpserver.h"

#include "platform/previewbrowser.h"
#include "platform/previewscheme.h"
#include "platform/webengineenvironment.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

namespace {

// The first start of the engine is slow on a small machine.
constexpr int LoadTimeout = 30000;

// Runs the event loop until condition holds or the time is up; the caller then compares, so
// a failure shows the value. (QTRY_* would wait twice as long again on failure and overrun
// the ctest timeout.)
template <typename Condition>
void waitUntil(Condition condition)
{
    (void)QTest::qWaitFor(condition, LoadTimeout);
}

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
        QVERIFY(QTest::qWaitForWindowExposed(m_browser));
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

    // A page reads the files of its folder and below, as from a web server, and no other
    // local file, whatever the address; remote resources still load.
    void confinesPagesToTheirFolder()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("site/sub"));
        writePage(m_dir, "secret.txt", "TOP SECRET");
        writePage(m_dir, "site/own.txt", "OWN");
        writePage(m_dir, "site/sub/deep.txt", "DEEP");
        writePage(m_dir, "site/sub/shade.png", "not a picture");
        QVERIFY(QFile::link(m_dir.filePath("secret.txt"), m_dir.filePath("site/link.txt")));
        HttpServer server;
        server.page("/remote.js", "window.remoteRan = 'yes';", 200, "text/javascript");

        const QString secret = QUrl::fromLocalFile(m_dir.filePath("secret.txt")).toString();
        const QByteArray page =
            "<html><head><title>Reading</title>"
            "<script src=\"" + server.url("/remote.js").toString().toUtf8() + "\"></script></head><body><script>"
            "function read(url) {"
            "  return new Promise(function (done) {"
            "    try {"
            "      var x = new XMLHttpRequest(); x.open('GET', url);"
            "      x.onload = function () { done(x.status === 200 ? x.responseText : 'status ' + x.status); };"
            "      x.onerror = function () { done('refused'); };"
            "      x.send();"
            "    } catch (e) { done('refused'); }"
            "  });"
            "}"
            "function readSync(url) {"
            "  try { var x = new XMLHttpRequest(); x.open('GET', url, false); x.send(); return x.responseText || 'empty'; }"
            "  catch (e) { return 'refused'; }"
            "}"
            "Promise.all(["
            "  read('own.txt'), read('sub/deep.txt'), read('../secret.txt'), read('%2e%2e/secret.txt'),"
            "  read('sub/..%2f..%2f..%2fsecret.txt'), read('link.txt'), read('" + secret.toUtf8() + "'),"
            "  Promise.resolve(readSync('" + secret.toUtf8() + "')), Promise.resolve(readSync('own.txt')),"
            "  Promise.resolve(window.remoteRan || 'no')"
            "]).then(function (r) { document.title = 'done|' + r.join('|'); });"
            "</script></body></html>";
        const QString path = writePage(m_dir, "site/page.htm", page);

        QSignalSpy completed(m_browser, &PreviewBrowser::NavigateComplete2);
        QVERIFY(m_browser->Navigate(path));
        QVERIFY(waitForPage(completed, QUrl::fromLocalFile(path)));
        waitUntil([this] { return m_browser->Title().value_or(QString()).startsWith(u"done|"); });
        const QStringList results = m_browser->Title().value_or(QString()).split(u'|');
        QCOMPARE(results.size(), 11);
        QCOMPARE(results[1], QStringLiteral("OWN"));
        QCOMPARE(results[2], QStringLiteral("DEEP"));
        for (int i = 3; i <= 8; ++i)
            QVERIFY2(!results[i].contains(u"SECRET"), qPrintable(QString::number(i) + ": " + results[i]));
        QCOMPARE(results[9], QStringLiteral("OWN"));
        QCOMPARE(results[10], QStringLiteral("yes"));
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

int main(int argc, char *argv[])
{
    prepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstPreviewBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_previewbrowser.moc"
