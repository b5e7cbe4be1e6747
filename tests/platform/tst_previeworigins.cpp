#include "support/files.h"

#include "platform/previeworigins.h"
#include "platform/previewresourceserver.h"

#include <QDir>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using Use = PreviewOrigins::Use;
using Route = PreviewOrigins::Route;

Q_DECLARE_METATYPE(PreviewOrigins::Use)

namespace {

// A folder holding a page, a file beside it, one in a subfolder, hidden ones and links.
class Site
{
public:
    Site()
    {
        const QDir dir(m_root.path());
        dir.mkpath("site/sub");
        dir.mkpath("site/.ssh");
        dir.mkpath("other");
        writeFileBytes(path("outside.txt"), "OUTSIDE");
        writeFileBytes(path("site/page.htm"), "<p>page</p>");
        writeFileBytes(path("site/beside.txt"), "BESIDE");
        writeFileBytes(path("site/sub/deep.txt"), "DEEP");
        writeFileBytes(path("site/.ssh/id_rsa"), "KEY");
        writeFileBytes(path("site/.profile"), "PROFILE");
        writeFileBytes(path("other/page.htm"), "<p>other</p>");
        QFile::link(path("outside.txt"), path("site/out.txt"));
        QFile::link(path("site/.ssh/id_rsa"), path("site/key.txt"));
        QFile::link(path("site/sub/deep.txt"), path("site/deeplink.txt"));
    }
    QString path(const QString &name) const { return m_root.filePath(name); }
    QString folder() const { return path("site"); }

private:
    QTemporaryDir m_root;
};

// What a request for path sent to a running resource server gets back: the status line's
// code and the body, with the given extra header lines.
struct Answer
{
    int status = 0;
    QByteArray head;
    QByteArray body;
};

Answer ask(quint16 port, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    QByteArray received;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        received += socket.readAll();
    received += socket.readAll();
    const qsizetype end = received.indexOf("\r\n\r\n");
    Answer answer;
    answer.head = received.left(end);
    answer.body = end < 0 ? QByteArray() : received.mid(end + 4);
    answer.status = received.mid(9, 3).toInt();
    return answer;
}

// The address of a page's origin, as the engine gives a request's initiator.
QUrl originOf(const QUrl &page)
{
    return QUrl(page.adjusted(QUrl::RemovePath).toString() + "/");
}

// The resource server's address of the folder of page, ending in "/".
QString resourceBase(PreviewOrigins &origins, const QUrl &page)
{
    const QUrl any = origins.route(Use::Resource, originOf(page).resolved(QUrl("x")), originOf(page)).target;
    return any.toString().chopped(1);
}

} // namespace

// Which address each request of a previewed page goes to, which file each address serves,
// and the resource server that serves them, without the browser engine.
class TstPreviewOrigins : public QObject
{
    Q_OBJECT

private slots:
    void confinedFileServesOnlyTheFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("served"); // relative to the folder; empty: nothing
        QTest::newRow("file") << "/page.htm" << "page.htm";
        QTest::newRow("subfolder") << "/sub/deep.txt" << "sub/deep.txt";
        QTest::newRow("encoded") << "/sub%2Fdeep.txt" << "sub/deep.txt";
        QTest::newRow("link inside") << "/deeplink.txt" << "sub/deep.txt";
        QTest::newRow("up") << "/../outside.txt" << "";
        QTest::newRow("encoded up") << "/%2e%2e/outside.txt" << "";
        QTest::newRow("up from below") << "/sub/..%2f..%2foutside.txt" << "";
        QTest::newRow("link outside") << "/out.txt" << "";
        QTest::newRow("hidden folder") << "/.ssh/id_rsa" << "";
        QTest::newRow("hidden, encoded") << "/%2essh/id_rsa" << "";
        QTest::newRow("hidden file") << "/.profile" << "";
        QTest::newRow("link into hidden") << "/key.txt" << "";
        QTest::newRow("missing") << "/none.txt" << "";
        QTest::newRow("folder") << "/sub" << "";
        QTest::newRow("nul") << "/page.htm%00.txt" << "";
    }
    void confinedFileServesOnlyTheFolder()
    {
        QFETCH(QString, path);
        QFETCH(QString, served);
        Site site;
        const std::optional<QString> file = confinedFile(site.folder(), path);
        if (served.isEmpty())
            QCOMPARE(file, std::nullopt);
        else
            QCOMPARE(file, QFileInfo(site.path("site/" + served)).canonicalFilePath());
    }

    // A page's document address names its file; the scheme serves nothing else without the
    // key, and nothing hidden or outside with it.
    void documentAddressesServeTheirOwnFile()
    {
        Site site;
        PreviewOrigins origins;
        const QUrl page = origins.documentUrl(site.path("site/page.htm"));
        QCOMPARE(page.scheme(), QStringLiteral("qxpreview"));
        QCOMPARE(page.path(), QStringLiteral("/page.htm"));
        QCOMPARE(origins.fileForUrl(page), site.path("site/page.htm"));
        QCOMPARE(origins.documentUrl(site.path("site/page.htm")), page);
        // Another folder's page is another origin.
        QVERIFY(origins.documentUrl(site.path("other/page.htm")).host() != page.host());

        const QString real = QFileInfo(site.path("site/page.htm")).canonicalFilePath();
        QCOMPARE(origins.documentRequestFile(page, false), real);
        QUrl beside = page;
        beside.setPath("/beside.txt");
        QCOMPARE(origins.documentRequestFile(beside, false), std::nullopt);
        QCOMPARE(origins.documentRequestFile(beside, true), QFileInfo(site.path("site/beside.txt")).canonicalFilePath());
        beside.setPath("/.ssh/id_rsa");
        QCOMPARE(origins.documentRequestFile(beside, true), std::nullopt);
        QUrl unknown = page;
        unknown.setHost("unknown");
        QCOMPARE(origins.documentRequestFile(unknown, true), std::nullopt);
        QCOMPARE(origins.fileForUrl(unknown), std::nullopt);
    }

    void requestsGoWhereTheirUseAllows_data()
    {
        QTest::addColumn<Use>("use");
        QTest::addColumn<QString>("address");   // "page:" or "res:" and a path, or an absolute one
        QTest::addColumn<QString>("initiator"); // "page", "frame", "other folder", "none", "web"
        QTest::addColumn<QString>("expected");  // "pass", "keyed", "block", or where a redirect goes

        // A document comes under an origin of its own file, wherever the address pointed.
        QTest::newRow("the page itself") << Use::Document << "page:/page.htm" << "none" << "pass";
        QTest::newRow("a link") << Use::Document << "page:/sub/deep.txt" << "page" << "document sub/deep.txt";
        QTest::newRow("a link, its query kept") << Use::Document << "page:/beside.txt?a=1" << "page"
                                                << "document beside.txt?a=1";
        QTest::newRow("a frame of the server") << Use::Document << "res:/beside.txt" << "page" << "document beside.txt";
        QTest::newRow("a hidden document") << Use::Document << "page:/.ssh/id_rsa" << "page" << "block";
        QTest::newRow("a linked page") << Use::Page << "page:/sub/deep.txt" << "page" << "document sub/deep.txt";
        QTest::newRow("the page shown") << Use::Page << "page:/page.htm" << "none" << "pass";
        // A missing file gets no origin: its address only tells the engine nothing is there.
        QTest::newRow("a missing frame") << Use::Document << "page:/none.htm" << "page" << "missing none.htm";
        QTest::newRow("a missing page") << Use::Page << "page:/sub/none.htm?a" << "page" << "missing sub/none.htm?a";
        QTest::newRow("a folder") << Use::Document << "page:/sub" << "page" << "missing sub";
        // What a page uses comes from the resource server, with the key.
        QTest::newRow("a picture") << Use::Resource << "page:/sub/deep.txt" << "page" << "resource sub/deep.txt";
        QTest::newRow("a picture, its query kept") << Use::Resource << "page:/beside.txt?v=2" << "page"
                                                   << "resource beside.txt?v=2";
        QTest::newRow("on the server") << Use::Resource << "res:/beside.txt" << "page" << "keyed";
        QTest::newRow("asked by a frame") << Use::Resource << "page:/beside.txt" << "frame" << "resource beside.txt";
        QTest::newRow("hidden") << Use::Resource << "page:/.ssh/id_rsa" << "page" << "block";
        QTest::newRow("hidden on the server") << Use::Resource << "res:/.ssh/id_rsa" << "page" << "block";
        QTest::newRow("for another folder's page") << Use::Resource << "res:/beside.txt" << "other folder" << "block";
        QTest::newRow("for a web page") << Use::Resource << "res:/beside.txt" << "web" << "block";
        QTest::newRow("with no page") << Use::Resource << "page:/beside.txt" << "none" << "block";
        // A font stays with the origin of the page that uses it.
        QTest::newRow("a font") << Use::Font << "page:/sub/deep.txt" << "page" << "keyed";
        QTest::newRow("a font of a style sheet") << Use::Font << "res:/sub/deep.txt" << "page" << "page sub/deep.txt";
        QTest::newRow("a font for a frame") << Use::Font << "page:/sub/deep.txt" << "frame" << "frame sub/deep.txt";
        QTest::newRow("a hidden font") << Use::Font << "page:/.ssh/id_rsa" << "page" << "block";
        // Reading by script gets nothing from either address.
        QTest::newRow("reading the page") << Use::Reading << "page:/page.htm" << "page" << "block";
        QTest::newRow("reading the server") << Use::Reading << "res:/beside.txt" << "page" << "block";
        // Other addresses are none of these rules' business.
        QTest::newRow("the web") << Use::Reading << "http://example.com/x" << "page" << "pass";
        QTest::newRow("another local server") << Use::Reading << "http://127.0.0.1:1/x" << "page" << "pass";
        QTest::newRow("an unknown page") << Use::Document << "qxpreview://unknown/x" << "page" << "block";
    }
    void requestsGoWhereTheirUseAllows()
    {
        QFETCH(Use, use);
        QFETCH(QString, address);
        QFETCH(QString, initiator);
        QFETCH(QString, expected);
        Site site;
        PreviewOrigins origins;
        origins.setResourcePort(4242);
        const QUrl page = origins.documentUrl(site.path("site/page.htm"));
        const QString pageBase = originOf(page).toString().chopped(1);
        const QUrl frame = origins.route(Use::Document, QUrl(pageBase + "/sub/deep.txt"), originOf(page)).target;
        const QUrl otherFolder = origins.documentUrl(site.path("other/page.htm"));
        const QString resources = resourceBase(origins, page);
        QVERIFY(resources.startsWith("http://127.0.0.1:4242/"));
        const auto at = [&](const QString &text) {
            if (text.startsWith("page:"))
                return QUrl(pageBase + text.mid(5));
            if (text.startsWith("res:"))
                return QUrl(resources + text.mid(5));
            return QUrl(text);
        };
        const QHash<QString, QUrl> initiators = {
            {"page", originOf(page)}, {"frame", originOf(frame)}, {"other folder", originOf(otherFolder)},
            {"none", QUrl()}, {"web", QUrl("http://example.com/")},
        };

        const Route route = origins.route(use, at(address), initiators.value(initiator));
        if (expected == "pass" || expected == "keyed") {
            QCOMPARE(route.action, Route::Pass);
            QCOMPARE(route.keyed, expected == "keyed");
            return;
        }
        if (expected == "block") {
            QCOMPARE(route.action, Route::Block);
            return;
        }
        QCOMPARE(route.action, Route::Redirect);
        const QString kind = expected.section(' ', 0, 0);
        const QString file = expected.section(' ', 1);
        const QUrl target = route.target;
        if (kind == "missing") {
            QCOMPARE(target.scheme(), QStringLiteral("qxpreview"));
            QCOMPARE(target.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority), "/" + file);
            QCOMPARE(origins.route(use, target, initiators.value(initiator)).action, Route::Pass);
            QCOMPARE(origins.documentRequestFile(target, true), std::nullopt);
            QCOMPARE(origins.fileForUrl(target), std::nullopt);
            // Every missing file goes the same way.
            const QUrl other = origins.route(use, at("page:/other-missing.htm"), initiators.value(initiator)).target;
            QCOMPARE(other.host(), target.host());
            return;
        }
        if (kind == "resource") {
            QCOMPARE(target.toString(), resources + file);
        } else if (kind == "document") {
            // The file's own origin: not the page's, and the one every link to it reaches.
            QCOMPARE(target.scheme(), QStringLiteral("qxpreview"));
            QVERIFY(target.host() != page.host());
            QCOMPARE(target.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority), "/" + file);
            QCOMPARE(origins.route(Use::Document, target, initiators.value(initiator)).action, Route::Pass);
            QCOMPARE(origins.fileForUrl(target), site.path("site/" + file.section('?', 0, 0)));
        } else {
            QCOMPARE(target.toString(), initiators.value(kind).toString() + file);
        }
    }


    // The text being previewed is served from memory under the address of a file in its
    // folder: its own origin, what it uses from that folder, links to its name showing it,
    // and nothing of a file of that name on the disk.
    void memoryPagesAreServedFromTheirFolder()
    {
        Site site;
        writeFileBytes(site.path("site/notes.htm"), "user notes, not a page");
        PreviewOrigins origins;
        origins.setResourcePort(4242);
        const QUrl disk = origins.documentUrl(site.path("site/page.htm"));
        const QUrl page = origins.pageUrl({site.folder() + "/", "notes.htm", "<p>edited</p>"});
        QCOMPARE(page.path(), QStringLiteral("/notes.htm"));
        QVERIFY(page.host() != disk.host());
        QCOMPARE(origins.pageBytes(page), QByteArray("<p>edited</p>"));
        QCOMPARE(origins.fileForUrl(page), site.path("site/notes.htm"));
        QCOMPARE(origins.route(Use::Page, page, QUrl()).action, Route::Pass);
        // The page's other addresses are those of its folder, and a link to its name from
        // another page of the folder shows it.
        QUrl beside = page;
        beside.setPath("/beside.txt");
        QCOMPARE(origins.pageBytes(beside), std::nullopt);
        QCOMPARE(origins.route(Use::Resource, beside, originOf(page)).target.toString(),
                 resourceBase(origins, disk) + "beside.txt");
        QUrl link = disk;
        link.setPath("/notes.htm");
        QCOMPARE(origins.route(Use::Document, link, originOf(disk)).target.host(), page.host());

        // Refreshed, it keeps its origin and shows the new text; another document's page
        // takes its place, and the old text goes.
        QCOMPARE(origins.pageUrl({site.folder(), "notes.htm", "<p>again</p>"}), page);
        QCOMPARE(origins.pageBytes(page), QByteArray("<p>again</p>"));
        const QUrl other = origins.pageUrl({site.path("other"), "page.htm", "<p>other</p>"});
        QVERIFY(other.host() != page.host());
        QCOMPARE(origins.pageBytes(page), std::nullopt);
        QCOMPARE(origins.route(Use::Page, page, QUrl()).action, Route::Block);
        // The name is the file's again.
        QVERIFY(origins.route(Use::Document, link, originOf(disk)).target.host() != page.host());
    }

    // A page shown lets go of the documents only the pages before it used, however many
    // pages follow each other: the origins kept are those of the page and what it shows.
    void originsOfPagesNoLongerShownAreForgotten()
    {
        Site site;
        const QDir dir(site.folder());
        for (int i = 0; i < 40; ++i)
            writeFileBytes(dir.filePath(QStringLiteral("p%1.htm").arg(i)), "<p>page</p>");
        PreviewOrigins origins;
        origins.setResourcePort(4242);
        const QUrl start = origins.documentUrl(site.path("site/page.htm"));
        QCOMPARE(origins.route(Use::Page, start, QUrl()).action, Route::Pass);
        origins.pageShown(start);
        const QUrl memory = origins.pageUrl({site.path("other"), "page.htm", "<p>kept</p>"});
        QUrl shown = start;
        for (int i = 0; i < 40; ++i) {
            // The page's frames, existing or not, then a link followed to the next page.
            for (int frame = 0; frame < 5; ++frame) {
                for (const QString &name : {QStringLiteral("p%1.htm"), QStringLiteral("none%1.htm")}) {
                    QUrl target = shown;
                    target.setPath("/" + name.arg((i + frame) % 40));
                    QVERIFY(origins.route(Use::Document, target, originOf(shown)).action != Route::Block);
                }
            }
            QUrl link = shown;
            link.setPath(QStringLiteral("/p%1.htm").arg(i));
            const Route followed = origins.route(Use::Page, link, originOf(shown));
            QCOMPARE(followed.action, Route::Redirect);
            QCOMPARE(origins.route(Use::Page, followed.target, originOf(shown)).action, Route::Pass);
            origins.pageShown(followed.target);
            shown = followed.target;
            // The page shown and the memory page; the frames came before the page.
            QCOMPARE(origins.documentCount(), 2);
            QCOMPARE(origins.folderCount(), 2);
            QCOMPARE(origins.fileForUrl(shown), dir.filePath(QStringLiteral("p%1.htm").arg(i)));
        }
        QCOMPARE(origins.fileForUrl(start), std::nullopt);
        QCOMPARE(origins.pageBytes(memory), QByteArray("<p>kept</p>"));

        // What the page shown uses after it has loaded stays until the next page is shown;
        // a page of the web leaves only the memory page.
        QUrl frame = shown;
        frame.setPath("/p3.htm");
        const QUrl framed = origins.route(Use::Document, frame, originOf(shown)).target;
        origins.pageShown(shown);
        QVERIFY(origins.fileForUrl(framed));
        QCOMPARE(origins.route(Use::Page, QUrl("http://example.com/"), QUrl()).action, Route::Pass);
        origins.pageShown(QUrl("http://example.com/"));
        QCOMPARE(origins.documentCount(), 1);
        QCOMPARE(origins.folderCount(), 1);
        QCOMPARE(origins.pageBytes(memory), QByteArray("<p>kept</p>"));
    }

    void rangesOfBytes_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        // of a file of 100 bytes
        QTest::newRow("none") << QByteArray() << int(ByteRange::Whole) << 0ll << 0ll;
        QTest::newRow("from, to") << QByteArray("bytes=10-19") << int(ByteRange::Part) << 10ll << 19ll;
        QTest::newRow("from") << QByteArray("bytes=90-") << int(ByteRange::Part) << 90ll << 99ll;
        QTest::newRow("to past the end") << QByteArray("bytes=90-500") << int(ByteRange::Part) << 90ll << 99ll;
        QTest::newRow("the last") << QByteArray("bytes=-30") << int(ByteRange::Part) << 70ll << 99ll;
        QTest::newRow("more than all") << QByteArray("bytes=-300") << int(ByteRange::Part) << 0ll << 99ll;
        QTest::newRow("past the end") << QByteArray("bytes=100-") << int(ByteRange::Unsatisfiable) << 0ll << 0ll;
        QTest::newRow("none of the last") << QByteArray("bytes=-0") << int(ByteRange::Unsatisfiable) << 0ll << 0ll;
        QTest::newRow("backwards") << QByteArray("bytes=20-10") << int(ByteRange::Whole) << 0ll << 0ll;
        QTest::newRow("several") << QByteArray("bytes=0-1,5-6") << int(ByteRange::Whole) << 0ll << 0ll;
        QTest::newRow("other unit") << QByteArray("lines=1-2") << int(ByteRange::Whole) << 0ll << 0ll;
        QTest::newRow("garbage") << QByteArray("bytes=x-y") << int(ByteRange::Whole) << 0ll << 0ll;
    }
    void rangesOfBytes()
    {
        QFETCH(QByteArray, header);
        QFETCH(int, kind);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        const ByteRange range = requestedRange(header, 100);
        QCOMPARE(int(range.kind), kind);
        if (kind == ByteRange::Part) {
            QCOMPARE(range.first, first);
            QCOMPARE(range.last, last);
        }
    }

    void requestHeads_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("valid");
        QTest::newRow("get") << QByteArray("GET /a/b HTTP/1.1\r\nHost: x\r\nRange: bytes=1-2") << true;
        QTest::newRow("no headers") << QByteArray("HEAD / HTTP/1.0") << true;
        QTest::newRow("no version") << QByteArray("GET /a") << false;
        QTest::newRow("absolute target") << QByteArray("GET http://x/a HTTP/1.1") << false;
        QTest::newRow("header without colon") << QByteArray("GET /a HTTP/1.1\r\nbroken") << false;
        QTest::newRow("not http") << QByteArray("hello") << false;
    }
    void requestHeads()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, valid);
        const std::optional<HttpRequestHead> request = parseRequestHead(head);
        QCOMPARE(request.has_value(), valid);
        if (valid && head.startsWith("GET")) {
            QCOMPARE(request->method, QByteArray("GET"));
            QCOMPARE(request->target, QByteArray("/a/b"));
            QCOMPARE(request->headers.value("range"), QByteArray("bytes=1-2"));
        }
    }

    // The resource server answers what the guard lets through, with the key, and nothing
    // to anyone else: no other method, nothing hidden, nothing outside.
    void resourceServerAnswersOnlyWithTheKey_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a file") << QByteArray("GET") << "sub/deep.txt" << true << QByteArray() << 200 << QByteArray("DEEP");
        QTest::newRow("with a query") << QByteArray("GET") << "beside.txt?v=1" << true << QByteArray() << 200
                                      << QByteArray("BESIDE");
        QTest::newRow("a part") << QByteArray("GET") << "beside.txt" << true << QByteArray("bytes=2-3") << 206
                                << QByteArray("SI");
        QTest::newRow("past the end") << QByteArray("GET") << "beside.txt" << true << QByteArray("bytes=9-") << 416
                                      << QByteArray();
        QTest::newRow("head") << QByteArray("HEAD") << "beside.txt" << true << QByteArray() << 200 << QByteArray();
        QTest::newRow("no key") << QByteArray("GET") << "beside.txt" << false << QByteArray() << 403 << QByteArray();
        QTest::newRow("post") << QByteArray("POST") << "beside.txt" << true << QByteArray() << 405 << QByteArray();
        QTest::newRow("hidden") << QByteArray("GET") << ".ssh/id_rsa" << true << QByteArray() << 404 << QByteArray();
        QTest::newRow("outside") << QByteArray("GET") << "../outside.txt" << true << QByteArray() << 404 << QByteArray();
        QTest::newRow("unknown folder") << QByteArray("GET") << "" << true << QByteArray() << 404 << QByteArray();
    }
    void resourceServerAnswersOnlyWithTheKey()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, file);
        QFETCH(bool, keyed);
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Site site;
        PreviewOrigins origins;
        PreviewResourceServer server(origins, nullptr);
        QVERIFY(server.port() != 0);
        origins.setResourcePort(server.port());
        const QUrl page = origins.documentUrl(site.path("site/page.htm"));
        const QString base = QUrl(resourceBase(origins, page)).path();
        const QByteArray target = file.isEmpty() ? "/unknown/beside.txt" : (base + file).toUtf8();
        QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (keyed)
            request += PreviewOrigins::KeyHeader + ": " + origins.key() + "\r\n";
        if (!range.isEmpty())
            request += "Range: " + range + "\r\n";

        // The server answers in this thread's event loop, the client waits in another.
        Answer answer;
        QThread *client = QThread::create([&] { answer = ask(server.port(), request + "\r\n"); });
        QSignalSpy finished(client, &QThread::finished);
        client->start();
        QVERIFY(finished.wait(20000));
        delete client;
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.body, body);
        QVERIFY2(answer.head.contains("Content-Security-Policy: sandbox"), answer.head.constData());
        QVERIFY(answer.head.contains("Cache-Control: no-store"));
        QVERIFY(!answer.head.contains("Access-Control-Allow-Origin"));
        if (method == "HEAD")
            QVERIFY(answer.head.contains("Content-Length: 6"));
    }
};

QTEST_GUILESS_MAIN(TstPreviewOrigins)

#include "tst_previeworigins.moc"
