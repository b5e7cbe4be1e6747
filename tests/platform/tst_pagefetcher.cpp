#include "support/ftpserver.h"
#include "support/httpserver.h"

#include "platform/pagefetcher.h"

#include <QSignalSpy>
#include <QTest>

// Fetching a page from a real server on this machine: what arrives, and every way a fetch
// must give up instead of hanging or following where it should not.
class TstPageFetcher : public QObject
{
    Q_OBJECT

private slots:
    void webAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address"); // "" when refused
        QTest::newRow("http") << "http://example.org/a.htm" << "http://example.org/a.htm";
        QTest::newRow("https") << "https://example.org/" << "https://example.org/";
        QTest::newRow("no scheme") << " www.example.org/x " << "http://www.example.org/x";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("local path") << "/etc/passwd" << "";
        QTest::newRow("ftp") << "ftp://example.org/a.htm" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("no host") << "http://" << "";
    }
    void webAddresses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        QCOMPARE(webAddress(typed).toString(), address);
    }

    // Each fetch ends for its own reason, named in its error: none but the stalled one waits
    // for the stall limit, and that one ends through it.
    void fetch_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error"); // "" when the page arrives
        QTest::newRow("page") << "/page" << "";
        QTest::newRow("redirect to a page") << "/to-page" << "";
        QTest::newRow("sent back to itself once") << "/again" << "";
        QTest::newRow("redirect to ftp") << "/to-ftp" << "redirected to ftp";
        QTest::newRow("redirect to a file") << "/to-file" << "redirected to file";
        QTest::newRow("not found") << "/missing" << "answered with status 404";
        QTest::newRow("stalls") << "/stall" << "nothing arrived for 300 ms";
        QTest::newRow("announced too large") << "/big" << "page too large";
        QTest::newRow("grows too large") << "/big-unsized" << "page too large";
        QTest::newRow("just fits") << "/fits" << "";
        QTest::newRow("refused") << "refused" << "Connection refused";
    }
    void fetch()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        const QByteArray body = "<html>\n<body>caf\xe9</body>\n</html>\n";
        HttpServer server;
        server.page("/page", body);
        server.redirect("/to-page", "/page");
        server.page("/again", body);
        server.redirectOnce("/again", "/again");
        server.redirect("/to-ftp", "ftp://127.0.0.1/page");
        server.redirect("/to-file", "file:///etc/passwd");
        server.page("/missing", "gone", 404);
        server.stall("/stall");
        server.page("/big", QByteArray(1001, 'x'));
        server.unsized("/big-unsized", 5000);
        server.unsized("/fits", 1000);
        RefusingPort refusing;

        const QUrl url = path == "refused" ? QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(refusing.port()))
                                           : server.url(path);
        FetchLimits limits;
        // Short only where the stall is the point, so a busy machine fails nothing else.
        limits.stallMs = path == "/stall" ? 300 : 60000;
        limits.maxBytes = 1000;
        const FetchedPage page = fetchPage(url, limits);
        QCOMPARE(page.error, error);
        QCOMPARE(page.ok, error.isEmpty());
        if (path == "/page" || path == "/to-page" || path == "/again")
            QCOMPARE(page.body, body);
        if (path == "/fits")
            QCOMPARE(page.body.size(), 1000);
        if (!page.ok)
            QVERIFY(page.body.isEmpty());
    }

    // Chains of redirects, as real sites send them (http to https to www), with every
    // status that redirects, relative and absolute targets, and HTTP/1.0 answers.
    void redirectChains_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("end"); // what the last hop leads to
        QTest::addColumn<bool>("ok");
        QTest::newRow("one") << 1 << QByteArray("HTTP/1.1") << "page" << true;
        QTest::newRow("two") << 2 << QByteArray("HTTP/1.1") << "page" << true;
        QTest::newRow("two over HTTP/1.0") << 2 << QByteArray("HTTP/1.0") << "page" << true;
        QTest::newRow("ten") << 10 << QByteArray("HTTP/1.1") << "page" << true;
        QTest::newRow("eleven") << 11 << QByteArray("HTTP/1.1") << "page" << false;
        QTest::newRow("thirty over HTTP/1.0") << 30 << QByteArray("HTTP/1.0") << "page" << false;
        QTest::newRow("to itself") << 1 << QByteArray("HTTP/1.1") << "itself" << false;
        QTest::newRow("in a circle") << 3 << QByteArray("HTTP/1.0") << "start" << false;
        QTest::newRow("to a missing page") << 2 << QByteArray("HTTP/1.1") << "missing" << false;
        QTest::newRow("to a server error") << 2 << QByteArray("HTTP/1.1") << "error" << false;
        QTest::newRow("to no content") << 2 << QByteArray("HTTP/1.1") << "empty" << true;
        QTest::newRow("to nowhere") << 2 << QByteArray("HTTP/1.1") << "nowhere" << false;
    }
    void redirectChains()
    {
        QFETCH(int, hops);
        QFETCH(QByteArray, version);
        QFETCH(QString, end);
        QFETCH(bool, ok);
        const QByteArray body = "<p>arrived</p>";
        HttpServer server;
        server.page("/page", body);
        server.page("/missing", "gone", 404);
        server.page("/error", "broken", 500);
        server.page("/empty", "", 204);
        server.page("/nowhere", "", 302); // a redirect without a target
        const int statuses[] = {301, 302, 303, 307, 308};
        for (int hop = 1; hop <= hops; ++hop) {
            QByteArray target;
            if (hop < hops)
                target = "/hop" + QByteArray::number(hop + 1);
            else
                target = end == "itself" ? "/hop1" : end == "start" ? "/hop1" : "/" + end.toLatin1();
            // Every other target is absolute.
            if (hop % 2)
                target = server.url(QString::fromLatin1(target)).toEncoded();
            server.redirect(QStringLiteral("/hop%1").arg(hop), target, statuses[hop % 5], version);
        }
        FetchLimits limits;
        limits.stallMs = 20000;
        const FetchedPage page = fetchPage(server.url("/hop1"), limits);
        QVERIFY2(page.ok == ok, qPrintable(page.error));
        QCOMPARE(page.body, ok && end == "page" ? body : QByteArray());
        if (!ok)
            QVERIFY(!page.error.isEmpty());
        // A circle runs until the hop limit ends it.
        if (end == "itself" || end == "start")
            QCOMPARE(page.error, QStringLiteral("more than 10 redirects"));
    }

    // A sender that trickles: the fetch reports what has arrived, can be stopped, and
    // gives up when the whole fetch takes too long although bytes keep coming.
    void slowSender()
    {
        HttpServer server;
        server.slow("/slow", 100000, 20);
        FetchLimits limits;
        limits.stallMs = 20000;

        PageFetch fetch;
        QSignalSpy progress(&fetch, &PageFetch::progress);
        QSignalSpy finished(&fetch, &PageFetch::finished);
        fetch.start(server.url("/slow"), limits);
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().value(0).toLongLong() >= 3, 15000);
        QCOMPARE(progress.last().value(1).toLongLong(), 100000);
        QVERIFY(fetch.isRunning());
        fetch.cancel();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!fetch.isRunning());
        QVERIFY(!fetch.result().ok);
        QVERIFY(fetch.result().cancelled);
        QVERIFY(fetch.result().body.isEmpty());

        // Ended by the limit on the whole fetch, not by the stall limit nor by the last byte.
        limits.totalMs = 300;
        const FetchedPage page = fetchPage(server.url("/slow"), limits);
        QVERIFY(!page.ok);
        QVERIFY(!page.cancelled);
        QCOMPARE(page.error, QStringLiteral("no whole page within 300 ms"));
    }

    void refusesOtherSchemesWithoutConnecting()
    {
        const FetchedPage page = fetchPage(QUrl(QStringLiteral("file:///etc/hostname")));
        QVERIFY(!page.ok);
        QVERIFY(page.body.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstPageFetcher)
#include "tst_pagefetcher.moc"
