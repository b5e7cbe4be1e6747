#include "support/ftpserver.h"
#include "support/httpserver.h"

#include "platform/pagefetcher.h"

#include <QElapsedTimer>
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

    void fetch_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ok");
        QTest::newRow("page") << "/page" << true;
        QTest::newRow("redirect to a page") << "/to-page" << true;
        QTest::newRow("redirect to ftp") << "/to-ftp" << false;
        QTest::newRow("redirect to a file") << "/to-file" << false;
        QTest::newRow("not found") << "/missing" << false;
        QTest::newRow("stalls") << "/stall" << false;
        QTest::newRow("announced too large") << "/big" << false;
        QTest::newRow("grows too large") << "/big-unsized" << false;
        QTest::newRow("just fits") << "/fits" << true;
        QTest::newRow("refused") << "refused" << false;
    }
    void fetch()
    {
        QFETCH(QString, path);
        QFETCH(bool, ok);
        const QByteArray body = "<html>\n<body>caf\xe9</body>\n</html>\n";
        HttpServer server;
        server.page("/page", body);
        server.redirect("/to-page", "/page");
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
        limits.stallMs = path == "/stall" ? 300 : 20000;
        limits.maxBytes = 1000;
        QElapsedTimer clock;
        clock.start();
        const FetchedPage page = fetchPage(url, limits);
        QVERIFY2(page.ok == ok, qPrintable(page.error));
        QVERIFY(clock.elapsed() < 15000);
        if (path == "/page" || path == "/to-page")
            QCOMPARE(page.body, body);
        if (path == "/fits")
            QCOMPARE(page.body.size(), 1000);
        if (!ok) {
            QVERIFY(page.body.isEmpty());
            QVERIFY(!page.error.isEmpty());
        }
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
