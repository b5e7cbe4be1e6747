/*
 * Tests that the FTP password saved through writeProtected is kept in the system secret store
 * under SecretKey, while the settings file keeps only protectedMarker(). init clears the test
 * settings, removes any stored secret and empties the prompter's messages, so every test starts
 * from nothing. settingsFile and filesHolding read raw bytes from disk, so a test can prove the
 * password never appears there in plain. writePlain puts a value straight into the settings file,
 * without the secret store, to set up plain and marker-only entries.
 */
#include "platform/protectedsetting.h"
#include "platform/secretstore.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompter.h"
#include "support/testenvironment.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

// The FTP password in a real secret store (run inside a private keyring session): the
// settings file holds only the marker, and no file anywhere holds the password.
class TstSecretStore : public QObject
{
    Q_OBJECT

    TestSettings m_settings;
    // Collects any messages shown to the user; the tests expect none.
    ScriptedPrompter m_prompter;

    // Defined below as the same section and key that writePlain uses.
    static const QString SecretKey;

    static QByteArray settingsFile()
    {
        QFile f(SettingsStore::instance().filePath(QStringLiteral("QuorvaneX")));
        // A missing or unreadable file reads as empty, so marker checks on it simply fail.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Files under the settings folder and the home folder (where the keyring keeps its own,
    // encrypted) that hold the text in plain.
    QStringList filesHolding(const QString &text) const
    {
        QStringList found;
        // The home folder is searched too, since the keyring keeps its files there.
        for (const QString &root : {m_settings.path(), qEnvironmentVariable("HOME")}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                // Compares UTF-8 bytes, so a non-ASCII password is searched for in its encoded
                // form.
                if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8()))
                    found << f.fileName();
            }
        }
        return found;
    }
    static void writePlain(const QString &password)
    {
        QVERIFY(SettingsStore::instance().write(QStringLiteral("QuorvaneX"), QStringLiteral("Direct"),
                                                QStringLiteral("FTPPassword"), password));
    }

private slots:
    void init()
    {
        TestSettings::clear();
        SecretStore().remove(SecretKey);
        m_prompter.messages.clear();
    }

    void passwordKeptOnlyInSecretStore()
    {
        // Holds a non-ASCII letter, a space and '#', so the round trip must carry each one
        // unchanged.
        const QString password = QStringLiteral("p\u00e4ss w0rd#1");
        QVERIFY(writeProtected(password));
        QCOMPARE(readProtected(), password);
        const SecretStore::Secret kept = SecretStore().read(SecretKey);
        QCOMPARE(kept.status, SecretStore::Status::Ok);
        QCOMPARE(kept.text, password);
        QVERIFY(settingsFile().contains(protectedMarker().toUtf8()));
        QCOMPARE(filesHolding(password), QStringList());

        // A new password replaces the old; an empty one forgets it.
        QVERIFY(writeProtected(QStringLiteral("second")));
        QCOMPARE(readProtected(), QStringLiteral("second"));
        // Writing an empty password removes the secret and takes the marker out of the settings
        // file.
        QVERIFY(writeProtected(QString()));
        QCOMPARE(readProtected(), QString());
        QCOMPARE(SecretStore().read(SecretKey).status, SecretStore::Status::NotFound);
        QVERIFY(!settingsFile().contains(protectedMarker().toUtf8()));
        QCOMPARE(m_prompter.messages, QStringList());
    }

    void plainValueMovesToSecretStoreAtNextSave()
    {
        writePlain(QStringLiteral("legacy-secret"));
        QCOMPARE(readProtected(), QStringLiteral("legacy-secret"));

        // Saving the value read from the plain entry moves it into the secret store and off disk.
        QVERIFY(writeProtected(readProtected()));
        QCOMPARE(filesHolding(QStringLiteral("legacy-secret")), QStringList());
        QCOMPARE(SecretStore().read(SecretKey).text, QStringLiteral("legacy-secret"));
        QCOMPARE(readProtected(), QStringLiteral("legacy-secret"));
    }

    void markerWithNothingStoredReadsEmpty()
    {
        // A marker with no matching secret in the store reads back as an empty password.
        writePlain(protectedMarker());
        QCOMPARE(readProtected(), QString());
    }
};

const QString TstSecretStore::SecretKey = QStringLiteral("Direct/FTPPassword");

QTEST_MAIN(TstSecretStore)
#include "tst_secretstore.moc"
