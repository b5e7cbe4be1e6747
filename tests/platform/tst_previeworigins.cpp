#include "support/files.h"
#include "support/patience.h"

#include "platform/previeworigins.h"
#include "platform/previewresourceserver.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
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

// An answer of the resource server: the status line's code, the head and the body.
struct Answer
{
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// What a client got on one connection to a resource server.
struct Exchange
{
    QList<Answer> answers;
    bool closed = false; // by the server, after the last answer
};

// Sends each round of requests on one connection at once, reading the answers to a round
// (by their length) before sending the next, and at the end waits for the server to close
// the connection when waitForClose. The server answers in this thread's event loop, the
// client waits in another.
Exchange exchange(quint16 port, const QList<QByteArrayList> &rounds, bool waitForClose)
{
    Exchange exchange;
    QThread *client = QThread::create([&] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(PatienceMs))
            return;
        QByteArray received;
        const auto readUntil = [&](const auto &complete) {
            while (!complete()) {
                if (!socket.waitForReadyRead(PatienceMs) && socket.bytesAvailable() == 0)
                    return false;
                received += socket.readAll();
            }
            return true;
        };
        for (const QByteArrayList &round : rounds) {
            socket.write(round.join());
            for (const QByteArray &request : round) {
                if (!readUntil([&] { return received.contains("\r\n\r\n"); }))
                    return;
                const qsizetype end = received.indexOf("\r\n\r\n");
                Answer answer;
                answer.head = received.left(end);
                answer.status = answer.head.mid(9, 3).toInt();
                static const QRegularExpression lengthLine("\r\nContent-Length: (\\d+)");
                const qsizetype length = request.startsWith("HEAD") || answer.status == 304
                                             ? 0
                                             : lengthLine.match(QString::fromLatin1(answer.head)).captured(1).toLongLong();
                if (!readUntil([&] { return received.size() >= end + 4 + length; }))
                    return;
                answer.body = received.mid(end + 4, length);
                received.remove(0, end + 4 + length);
                exchange.answers << answer;
            }
        }
        if (waitForClose)
            exchange.closed = socket.state() != QAbstractSocket::ConnectedState || socket.waitForDisconnected(PatienceMs);
    });
    QSignalSpy finished(client, &QThread::finished);
    client->start();
    if (!finished.wait(4 * PatienceMs))
        qFatal("the client did not finish");
    delete client;
    return exchange;
}

QByteArray request(const QByteArray &method, const QString &target, const QByteArray &headers = {})
{
    return method + ' ' + target.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

// The address of a page's origin, as the engine gives a request's initiator.
QUrl originOf(const QUrl &page)
{
    return QUrl(page.adjusted(QUrl::RemovePath).toString() + "/");
}

// address without the query item naming the state of its file.
QUrl withoutState(QUrl address)
{
    const QString query = address.query(QUrl::FullyEncoded);
    const qsizetype state = query.indexOf(QString::fromLatin1(PreviewOrigins::StateParameter + '='));
    if (state >= 0)
        address.setQuery(query.left(std::max<qsizetype>(0, state - 1)), QUrl::StrictMode);
    return address;
}

// The resource server's address of the folder of page, ending in "/".
QString resourceBase(PreviewOrigins &origins, const QUrl &page)
{
    const QUrl any = origins.route(Use::Resource, originOf(page).resolved(QUrl("x")), originOf(page)).target;
    return any.toString().chopped(1);
}

// A site served by a running resource server.
struct ServedSite
{
    explicit ServedSite(ResourceServing serving = {})
        : server(origins, std::move(serving), nullptr)
    {
        origins.setResourcePort(server.port());
        base = QUrl(resourceBase(origins, origins.documentUrl(site.path("site/page.htm")))).path();
    }
    // The target on the server of file, relative to the site's folder.
    QString target(const QString &file) const { return base + file; }
    // The header line with the program's key.
    QByteArray key() const { return PreviewOrigins::KeyHeader + ": " + origins.key() + "\r\n"; }

    Exchange exchange(const QList<QByteArrayList> &rounds, bool waitForClose)
    {
        return ::exchange(server.port(), rounds, waitForClose);
    }
    Answer get(const QString &target, const QByteArray &headers)
    {
        return exchange({{request("GET", target, headers)}}, false).answers.value(0);
    }

    Site site;
    PreviewOrigins origins;
    PreviewResourceServer server;
    QString base;
};

bool setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

QByteArray tagOf(const Answer &answer)
{
    static const QRegularExpression line("\r\nETag: ([^\r]*)");
    return line.match(QString::fromLatin1(answer.head)).captured(1).toLatin1();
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
            QCOMPARE(withoutState(target).toString(), resources + file);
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
        QCOMPARE(withoutState(origins.route(Use::Resource, beside, originOf(page)).target).toString(),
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

    // A picture's address names the state of its file, which the server answers as lasting
    // while the file is in that state and as it answers any other address once it has
    // changed; a file changed a moment ago is named in no state.
    void resourceAddressesNameTheStateOfTheirFile()
    {
        ServedSite served({listenOnLoopback, std::chrono::nanoseconds(0)});
        served.origins.setSettle(std::chrono::nanoseconds(0));
        const QUrl page = served.origins.documentUrl(served.site.path("site/page.htm"));
        const auto address = [&](const QString &file) {
            return served.origins.route(Use::Resource, originOf(page).resolved(QUrl(file)), originOf(page)).target;
        };
        const auto get = [&](const QUrl &target) {
            return served.get(target.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority), served.key());
        };
        const QUrl first = address("beside.txt?v=1");
        QCOMPARE(withoutState(first).toString(), resourceBase(served.origins, page) + "beside.txt?v=1");
        const Answer lasting = get(first);
        QCOMPARE(lasting.status, 200);
        QVERIFY2(lasting.head.contains("Cache-Control: max-age=31536000, immutable"), lasting.head.constData());
        QCOMPARE(first.query(), "v=1&state=" + tagInAddress(tagOf(lasting)));
        QCOMPARE(address("beside.txt?v=1"), first);
        // Without its state, or naming another, asked again each time.
        QVERIFY(get(withoutState(first)).head.contains("Cache-Control: no-cache"));
        QVERIFY(served.get(served.target("beside.txt?state=0-1-2-3-4"), served.key()).head.contains("no-cache"));

        QVERIFY(writeFileBytes(served.site.path("site/beside.txt"), "CHANGED"));
        const Answer changed = get(first);
        QCOMPARE(changed.body, QByteArray("CHANGED"));
        QVERIFY2(changed.head.contains("Cache-Control: no-cache"), changed.head.constData());
        const QUrl second = address("beside.txt?v=1");
        QVERIFY(second != first);
        QVERIFY(get(second).head.contains("Cache-Control: max-age=31536000, immutable"));

        served.origins.setSettle(std::chrono::hours(1));
        QCOMPARE(address("beside.txt?v=1"), withoutState(first));
    }

    // A document is shown under a new origin once a file whose resource address it used has
    // changed, so that the engine, which keeps what it got by the addresses the page used,
    // asks for everything anew; a change to a file it did not use leaves it where it is.
    void documentsShowingAChangedFileMoveToANewOrigin_data()
    {
        QTest::addColumn<bool>("fromMemory");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<bool>("moves");
        QTest::newRow("a file, a picture it shows") << false << "beside.txt" << true;
        QTest::newRow("a file, another file") << false << "sub/deep.txt" << false;
        QTest::newRow("from memory, a picture it shows") << true << "beside.txt" << true;
        QTest::newRow("from memory, another file") << true << "sub/deep.txt" << false;
    }
    void documentsShowingAChangedFileMoveToANewOrigin()
    {
        QFETCH(bool, fromMemory);
        QFETCH(QString, changed);
        QFETCH(bool, moves);
        Site site;
        PreviewOrigins origins;
        origins.setResourcePort(4242);
        origins.setSettle(std::chrono::nanoseconds(0));
        const auto show = [&] {
            return fromMemory ? origins.pageUrl({site.folder(), "notes.htm", "<img src=\"beside.txt\">"})
                              : origins.documentUrl(site.path("site/page.htm"));
        };
        const QUrl shown = show();
        QCOMPARE(origins.route(Use::Resource, originOf(shown).resolved(QUrl("beside.txt")), originOf(shown)).action,
                 Route::Redirect);
        QCOMPARE(show(), shown);

        QVERIFY(writeFileBytes(site.path("site/" + changed), "CHANGED"));
        const QUrl again = show();
        QCOMPARE(again.host() != shown.host(), moves);
        QCOMPARE(again.path(), shown.path());
        QCOMPARE(origins.fileForUrl(again), fromMemory ? site.path("site/notes.htm") : site.path("site/page.htm"));
        if (fromMemory)
            QCOMPARE(origins.pageBytes(again), QByteArray("<img src=\"beside.txt\">"));
        // Where it moved it stays, and links to its file lead there.
        QCOMPARE(show(), again);
        const QUrl neighbour = origins.documentUrl(site.path("site/beside.txt"));
        const Route link = origins.route(Use::Page, originOf(neighbour).resolved(QUrl(again.path().mid(1))), originOf(neighbour));
        QCOMPARE(link.action, Route::Redirect);
        QCOMPARE(link.target, again);
        if (moves)
            QCOMPARE(origins.fileForUrl(shown), std::nullopt);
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
        ServedSite served;
        const QString target = file.isEmpty() ? "/unknown/beside.txt" : served.target(file);
        QByteArray headers = keyed ? served.key() : QByteArray();
        if (!range.isEmpty())
            headers += "Range: " + range + "\r\n";

        const Exchange exchange = served.exchange({{request(method, target, headers)}}, !keyed);
        QCOMPARE(exchange.answers.size(), 1);
        const Answer &answer = exchange.answers[0];
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.body, body);
        QVERIFY2(answer.head.contains("Content-Security-Policy: sandbox"), answer.head.constData());
        QVERIFY(answer.head.contains("Cache-Control: no-cache"));
        QVERIFY(!answer.head.contains("Access-Control-Allow-Origin"));
        if (method == "HEAD")
            QVERIFY(answer.head.contains("Content-Length: 6"));
        // Whoever lacks the key is shown the door.
        QCOMPARE(exchange.closed, !keyed);
    }

    // The engine's next requests come on the connection it has: several sent at once are
    // answered in order, whatever each asks, and the connection stays for more until a
    // request ends it or one arrives that could be read two ways.
    void resourceServerKeepsConnections()
    {
        ServedSite served;
        const QByteArray key = served.key();
        const QList<QByteArrayList> rounds = {
            {request("GET", served.target("beside.txt"), key), request("HEAD", served.target("sub/deep.txt"), key),
             request("GET", served.target("beside.txt"), key + "Range: bytes=1-2\r\n"),
             request("GET", served.target("none.txt"), key), request("GET", served.target("sub/deep.txt"), key)},
            {request("GET", served.target("beside.txt"), key)},
            {request("GET", served.target("sub/deep.txt"), key + "Connection: close\r\n")},
        };
        const Exchange exchange = served.exchange(rounds, true);
        const QList<int> statuses = {200, 200, 206, 404, 200, 200, 200};
        const QByteArrayList bodies = {"BESIDE", "", "ES", "", "DEEP", "BESIDE", "DEEP"};
        QCOMPARE(exchange.answers.size(), statuses.size());
        for (qsizetype i = 0; i < statuses.size(); ++i) {
            QCOMPARE(exchange.answers[i].status, statuses[i]);
            QCOMPARE(exchange.answers[i].body, bodies[i]);
            QCOMPARE(exchange.answers[i].head.contains("Connection: close"), i == statuses.size() - 1);
        }
        QVERIFY(exchange.closed);
        QCOMPARE(served.server.traffic().connections, 1);
        QCOMPARE(served.server.traffic().requests, 7);

        // A request with a body, or one whose headers could be read two ways, ends the
        // connection: what follows would be taken for a request of its own.
        const QByteArray smuggled = request("GET", served.target("beside.txt"), key);
        const QByteArrayList ambiguous = {
            "Content-Length: 5\r\n", "Transfer-Encoding: chunked\r\n", "Content-Length: 0\r\nContent-Length: 5\r\n",
            "Content-Length : 5\r\n", " Content-Length: 5\r\n",
        };
        for (const QByteArray &headers : ambiguous) {
            const Exchange refused = served.exchange({{request("GET", served.target("beside.txt"), key + headers)
                                                       + smuggled}}, true);
            QCOMPARE(refused.answers.size(), 1);
            QCOMPARE(refused.answers[0].status, 400);
            QVERIFY2(refused.closed, headers.constData());
        }
    }

    // What has not changed since the engine got it is answered "unchanged", without its
    // bytes; whatever changed comes afresh, its new state named by a new tag.
    void resourceServerTellsWhatChanged()
    {
        ServedSite served({listenOnLoopback, std::chrono::nanoseconds(0)});
        const QByteArray key = served.key();
        const QString beside = served.target("beside.txt");
        const Answer first = served.get(beside, key);
        QCOMPARE(first.status, 200);
        const QByteArray tag = tagOf(first);
        QVERIFY2(!tag.isEmpty(), first.head.constData());

        QCOMPARE(served.get(beside, key + "If-None-Match: " + tag + "\r\n").status, 304);
        QCOMPARE(served.get(beside, key + "If-None-Match: \"other\", W/" + tag + "\r\n").status, 304);
        const Answer unchanged = served.get(beside, key + "If-None-Match: " + tag + "\r\n");
        QVERIFY(unchanged.body.isEmpty());
        QVERIFY(unchanged.head.contains("Content-Security-Policy: sandbox"));
        QCOMPARE(served.server.traffic().unchanged, 3);
        // Still behind the key.
        QCOMPARE(served.get(beside, "If-None-Match: " + tag + "\r\n").status, 403);

        // A part of an earlier state is never pieced together with this one.
        QCOMPARE(served.get(beside, key + "Range: bytes=1-2\r\nIf-Range: " + tag + "\r\n").status, 206);
        const Answer whole = served.get(beside, key + "Range: bytes=1-2\r\nIf-Range: \"old\"\r\n");
        QCOMPARE(whole.status, 200);
        QCOMPARE(whole.body, QByteArray("BESIDE"));

        // Rewritten in place to another size; replaced by another file of the same size and
        // the same time.
        const QString path = served.site.path("site/beside.txt");
        const QDateTime time = QFileInfo(path).lastModified();
        QVERIFY(writeFileBytes(path, "BESIDE, LONGER"));
        QVERIFY(setModified(path, time));
        const Answer rewritten = served.get(beside, key + "If-None-Match: " + tag + "\r\n");
        QCOMPARE(rewritten.status, 200);
        QCOMPARE(rewritten.body, QByteArray("BESIDE, LONGER"));
        const QByteArray rewrittenTag = tagOf(rewritten);
        QVERIFY(!rewrittenTag.isEmpty() && rewrittenTag != tag);

        QSaveFile replacement(path);
        QVERIFY(replacement.open(QIODevice::WriteOnly));
        replacement.write("REPLACED, SAME");
        QVERIFY(replacement.commit());
        QVERIFY(setModified(path, time));
        const Answer replaced = served.get(beside, key + "If-None-Match: " + rewrittenTag + "\r\n");
        QCOMPARE(replaced.status, 200);
        QCOMPARE(replaced.body, QByteArray("REPLACED, SAME"));
        QVERIFY(tagOf(replaced) != rewrittenTag);
    }

    // A file changed a moment ago could change again without its stamp showing it: it gets no
    // tag until it has been left alone a while, and so is always sent whole.
    void resourceServerTagsOnlySettledFiles()
    {
        qint64 now = 0;
        ResourceServing serving;
        serving.clock = [&now] { return now; };
        ServedSite served(serving);
        const QString path = served.site.path("site/beside.txt");
        QVERIFY(writeFileBytes(path, "JUST WRITTEN"));
        const std::optional<FileStamp> stamp = fileStamp(path);
        QVERIFY(stamp);
        const qint64 settled = std::max(stamp->modifiedNs, stamp->changedNs) + 2'000'000'000;

        now = settled - 1;
        const Answer answer = served.get(served.target("beside.txt"), served.key() + "If-None-Match: *\r\n");
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, QByteArray("JUST WRITTEN"));
        QVERIFY2(!answer.head.contains("ETag"), answer.head.constData());

        now = settled;
        const Answer later = served.get(served.target("beside.txt"), served.key() + "If-None-Match: *\r\n");
        QCOMPARE(later.status, 304);
        QVERIFY2(!tagOf(later).isEmpty(), later.head.constData());
    }

    void resourceTags_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("tagged");
        QTest::addColumn<bool>("sameTag");
        QTest::newRow("none") << "none" << true << true;
        QTest::newRow("another size") << "size" << true << false;
        QTest::newRow("another file in its place") << "inode" << true << false;
        QTest::newRow("another disk") << "device" << true << false;
        QTest::newRow("rewritten within the same second") << "modified" << true << false;
        QTest::newRow("rewritten, its time set back") << "changed" << true << false;
        QTest::newRow("changed a moment ago") << "recent" << false << false;
        QTest::newRow("modified in the future") << "future" << false << false;
        QTest::newRow("settled exactly") << "settled" << true << false;
    }
    void resourceTags()
    {
        QFETCH(QString, change);
        QFETCH(bool, tagged);
        QFETCH(bool, sameTag);
        const qint64 second = 1'000'000'000;
        const qint64 now = 1'800'000'000 * second;
        const qint64 settle = 2 * second;
        const FileStamp before{64769, 1234567, 300, now - 3600 * second, now - 3600 * second};
        FileStamp after = before;
        if (change == "size")
            after.size += 1;
        else if (change == "inode")
            after.inode += 1;
        else if (change == "device")
            after.device += 1;
        else if (change == "modified")
            after.modifiedNs = after.changedNs = before.modifiedNs + 4'000'000;
        else if (change == "changed")
            after.changedNs += 4'000'000;
        else if (change == "recent")
            after.changedNs = now - settle + 1;
        else if (change == "future")
            after.modifiedNs = now + 3600 * second;
        else if (change == "settled")
            after.modifiedNs = after.changedNs = now - settle;
        const std::optional<QByteArray> tag = resourceTag(after, now, settle);
        QCOMPARE(tag.has_value(), tagged);
        if (tagged) {
            QVERIFY(tag->startsWith('"') && tag->endsWith('"') && tag->size() > 2);
            QCOMPARE(*tag == resourceTag(before, now, settle), sameTag);
        }
    }

    void tagLists_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("matches");
        QTest::newRow("the tag") << QByteArray("\"a-1\"") << true;
        QTest::newRow("among others") << QByteArray("\"b\", \"a-1\" ,\"c\"") << true;
        QTest::newRow("weak") << QByteArray("W/\"a-1\"") << true;
        QTest::newRow("any") << QByteArray("*") << true;
        QTest::newRow("another") << QByteArray("\"a-2\"") << false;
        QTest::newRow("unquoted") << QByteArray("a-1") << false;
        QTest::newRow("none") << QByteArray() << false;
    }
    void tagLists()
    {
        QFETCH(QByteArray, header);
        QFETCH(bool, matches);
        QCOMPARE(tagListMatches(header, "\"a-1\""), matches);
    }
};

QTEST_GUILESS_MAIN(TstPreviewOrigins)

#include "tst_previeworigins.moc"
