#include "platform/protectedsetting.h"
#include "platform/secretstore.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompter.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QTest>

// The FTP password where no secret store can be reached (run with the session bus pointed
// at nothing): it is not kept anywhere, not even a plain value found before, and the user
// is told.
class TstNoSecretStore : public QObject
{
    Q_OBJECT

    TestSettings m_settings;
    ScriptedPrompter m_prompter;

    static QByteArray settingsFile()
    {
        QFile f(SettingsStore::instance().filePath(QStringLiteral("QuorvaneX")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void passwordIsNotKeptAndUserIsTold()
    {
        SettingsStore::instance().write(QStringLiteral("QuorvaneX"), QStringLiteral("Direct"),
                                        QStringLiteral("FTPPassword"), QStringLiteral("old-plain"));
        // An absent store is known from the answer to the call, not from the wait for one
        // running out.
        const SecretStore::Status status =
            SecretStore().write(QStringLiteral("Direct/FTPPassword"), QStringLiteral("probe"));
        QVERIFY(status == SecretStore::Status::Unavailable || status == SecretStore::Status::Failed);
        QVERIFY(!writeProtected(QStringLiteral("new-secret")));

        QCOMPARE(m_prompter.messages.size(), 1);
        QVERIFY(m_prompter.messages.first().contains(QLatin1String("not saved")));
        const QByteArray file = settingsFile();
        QVERIFY(!file.contains("new-secret"));
        QVERIFY(!file.contains("old-plain"));
        QVERIFY(!file.contains(protectedMarker().toUtf8()));
        QCOMPARE(readProtected(), QString());
    }

    void markerWithoutStoreReadsEmpty()
    {
        SettingsStore::instance().write(QStringLiteral("QuorvaneX"), QStringLiteral("Direct"),
                                        QStringLiteral("FTPPassword"), protectedMarker());
        QCOMPARE(readProtected(), QString());
    }
};

QTEST_MAIN(TstNoSecretStore)
#include "tst_nosecretstore.moc"
