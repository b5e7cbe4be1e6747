#include "site/ftptransfer.h"
#include "site/uploadrules.h"

#include <curl/curl.h>

#include <QTest>

class TstUploadRules : public QObject
{
    Q_OBJECT

private slots:
    void remotePath_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("shown"); // what the directory box shows afterwards
        QTest::addColumn<QString>("remote"); // for the file a.htm

        QTest::newRow("empty") << "" << "" << "/a.htm";
        QTest::newRow("bare") << "www" << "/www/" << "/www/a.htm";
        QTest::newRow("leading slash") << "/www" << "/www/" << "/www/a.htm";
        QTest::newRow("trailing slash") << "www/" << "/www/" << "/www/a.htm";
        QTest::newRow("complete") << "/www/" << "/www/" << "/www/a.htm";
        QTest::newRow("root") << "/" << "/" << "/a.htm";
        QTest::newRow("nested") << "pub/site" << "/pub/site/" << "/pub/site/a.htm";
        QTest::newRow("blank") << " " << "/ /" << "/ /a.htm";
    }
    void remotePath()
    {
        QFETCH(QString, directory);
        QFETCH(QString, shown);
        QFETCH(QString, remote);
        QCOMPARE(normalizedUploadDirectory(directory), shown);
        QCOMPARE(remoteUploadPath(directory, QStringLiteral("a.htm")), remote);
        QCOMPARE(normalizedUploadDirectory(shown), shown);
    }

    void serverAddress_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("address"); // "" when refused

        QTest::newRow("no scheme") << "example.org" << "ftp://example.org";
        QTest::newRow("no scheme, port") << "127.0.0.1:2121" << "ftp://127.0.0.1:2121";
        QTest::newRow("ftp") << "ftp://Example.ORG" << "ftp://example.org";
        QTest::newRow("scheme in capitals") << "FTP://example.org:21" << "ftp://example.org:21";
        QTest::newRow("ftps") << "ftps://example.org:990" << "ftps://example.org:990";
        QTest::newRow("blanks around") << "  ftp://example.org  " << "ftp://example.org";
        QTest::newRow("path dropped") << "ftp://example.org/pub/" << "ftp://example.org";
        QTest::newRow("user dropped") << "ftp://joe:secret@example.org" << "ftp://example.org";
        QTest::newRow("ipv6") << "ftp://[::1]:2121" << "ftp://[::1]:2121";
        QTest::newRow("http") << "http://example.org" << "";
        QTest::newRow("sftp") << "sftp://example.org" << "";
        QTest::newRow("local file") << "file:///etc/passwd" << "";
        QTest::newRow("scheme only") << "ftp://" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blank in host") << "ftp://exa mple.org" << "";
    }
    void serverAddress()
    {
        QFETCH(QString, server);
        QFETCH(QString, address);
        QCOMPARE(ftpServerAddress(server).value_or(QString()), address);
    }

    void uploadUrl_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("url");

        QTest::newRow("root") << "/a.htm" << "ftp://h:21/%2Fa.htm";
        QTest::newRow("folder") << "/www/a.htm" << "ftp://h:21/%2Fwww/a.htm";
        QTest::newRow("blank and hash") << "/www/my page #2.htm" << "ftp://h:21/%2Fwww/my%20page%20%232.htm";
        QTest::newRow("query and percent") << "/a?b=100%.htm" << "ftp://h:21/%2Fa%3Fb%3D100%25.htm";
        QTest::newRow("non-ascii") << "/\u00fcber.htm" << "ftp://h:21/%2F%C3%BCber.htm";
        QTest::newRow("line break") << "/a\r\nDELE b" << "ftp://h:21/%2Fa%0D%0ADELE%20b";
    }
    void uploadUrl()
    {
        QFETCH(QString, remote);
        QFETCH(QString, url);
        QCOMPARE(ftpUploadUrl(QStringLiteral("ftp://h:21"), remote), url);
    }

    void temporaryPath_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("temporary");
        QTest::newRow("in a folder") << "/www/a.htm" << "/www/a.htm.00c0ffee.part";
        QTest::newRow("at the root") << "/a b.htm" << "/a b.htm.00c0ffee.part";
        QTest::newRow("long name cut") << "/d/" + QString(300, u'x') << "/d/" + QString(200, u'x') + ".00c0ffee.part";
        QTest::newRow("no pair split") << "/" + QString(199, u'x') + QStringLiteral(u"\U0001F600")
                                       << "/" + QString(199, u'x') + ".00c0ffee.part";
        // 84 three-byte characters: 252 bytes, a name the server takes, so its temporary
        // name must fit too.
        QTest::newRow("cut in bytes") << "/" + QString(84, QChar(0x65e5))
                                      << "/" + QString(66, QChar(0x65e5)) + ".00c0ffee.part";
    }
    void temporaryPath()
    {
        QFETCH(QString, remote);
        QTEST(temporaryUploadPath(remote, 0xc0ffee), "temporary");
        QVERIFY(isSafeFtpCommandArgument(remote));
        QVERIFY(!isSafeFtpCommandArgument(remote + "\r\nDELE x"));
        QVERIFY(!isSafeFtpCommandArgument(remote + "\nDELE x"));
        QVERIFY(!isSafeFtpCommandArgument(remote + QChar(u'\0')));
    }

    void transferResults_data()
    {
        QTest::addColumn<int>("curlCode");
        QTest::addColumn<FtpResult>("result");

        QTest::newRow("sent") << int(CURLE_OK) << FtpResult::Sent;
        QTest::newRow("unknown host") << int(CURLE_COULDNT_RESOLVE_HOST) << FtpResult::CannotConnect;
        QTest::newRow("refused") << int(CURLE_COULDNT_CONNECT) << FtpResult::CannotConnect;
        QTest::newRow("time-out") << int(CURLE_OPERATION_TIMEDOUT) << FtpResult::CannotConnect;
        QTest::newRow("login denied") << int(CURLE_LOGIN_DENIED) << FtpResult::Failed;
        QTest::newRow("upload refused") << int(CURLE_UPLOAD_FAILED) << FtpResult::Failed;
        QTest::newRow("access denied") << int(CURLE_REMOTE_ACCESS_DENIED) << FtpResult::Failed;
        QTest::newRow("weird reply") << int(CURLE_WEIRD_SERVER_REPLY) << FtpResult::Failed;
        QTest::newRow("tls") << int(CURLE_PEER_FAILED_VERIFICATION) << FtpResult::Failed;
        QTest::newRow("protocol refused") << int(CURLE_UNSUPPORTED_PROTOCOL) << FtpResult::Failed;
        // The only commands sent beside the upload are those putting it in place.
        QTest::newRow("rename refused") << int(CURLE_QUOTE_ERROR) << FtpResult::RenameRefused;
    }
    void transferResults()
    {
        QFETCH(int, curlCode);
        QFETCH(FtpResult, result);
        QCOMPARE(ftpResultFor(curlCode), result);
    }
};

QTEST_MAIN(TstUploadRules)
#include "tst_uploadrules.moc"
