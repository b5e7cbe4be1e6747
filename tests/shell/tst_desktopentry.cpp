/*
 * Checks the text of the "Edit with" desktop entry by decoding it as a launcher would, and checks
 * its one-time registration in a temporary applications folder. unescapeEntryString and
 * launchArguments decode Exec into the arguments that would be passed, and keyValue pulls single
 * keys out of the entry text. TestSettings supplies the private settings path; init clears the
 * stored settings and the data folder, so that each case starts with the RegAdded flag unset and
 * no entry file present.
 */
#include "support/testenvironment.h"

#include "shell/desktopentry.h"
#include "shell/startuptasks.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// Undoes the escapes of a desktop entry string value.
QString unescapeEntryString(const QString &value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            unescaped += value[i];
            continue;
        }
        // "\s", "\n", "\t" and "\r" map to their characters; any other escaped character stands
        // for itself, so "\\\\" gives one backslash.
        const QChar next = value[++i];
        unescaped += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t')
                   : next == u'r' ? QChar(u'\r') : next;
    }
    return unescaped;
}

// Reads an Exec value back as a launcher does: string escapes first, then the quoting
// rules, then the field codes, %f becoming file.
QStringList launchArguments(const QString &value, const QString &file)
{
    // Quoting is applied after the string escapes, so `"/a b" %f` reads as the two words "/a b"
    // and "%f" before the field codes are expanded.
    const QString unescaped = unescapeEntryString(value);
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted) {
            // Inside quotes a backslash escapes only `"`, backquote, "$" and another backslash;
            // before any other character it is kept as written.
            if (c == u'\\' && i + 1 < unescaped.size() && QStringLiteral("\"`$\\").contains(unescaped[i + 1]))
                word += unescaped[++i];
            else if (c == u'"')
                quoted = false;
            else
                word += c;
        } else if (c == u' ') {
            // Blanks outside quotes end a word, and runs of blanks add no empty words; an empty
            // quoted "" still counts as a word because the quote set inWord.
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == u'"')
                quoted = true;
            else
                word += c;
        }
    }
    // The last word has no blank after it, so it is added here.
    if (inWord)
        words << word;

    for (QString &w : words) {
        QString expanded;
        for (qsizetype i = 0; i < w.size(); ++i) {
            // Field codes are expanded only after the quotes are removed, so a path holding "%f"
            // survives only if the entry wrote it as "%%f"; a lone "%" at the end is kept.
            if (w[i] == u'%' && i + 1 < w.size()) {
                const QChar code = w[++i];
                // "%f" becomes the file, "%%" a single "%", and any other code is dropped.
                expanded += code == u'f' ? file : code == u'%' ? QStringLiteral("%") : QString();
            } else {
                expanded += w[i];
            }
        }
        w = expanded;
    }
    return words;
}

QString keyValue(const QString &entry, const QString &key)
{
    // Lines are split on "\n" only, and matching on "key=" from the line's start keeps "Exec" from
    // matching "TryExec".
    for (const QString &line : entry.split(u'\n')) {
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return {};
}

SettingsStore &store()
{
    return SettingsStore::instance();
}

} // namespace

// The "Edit with Quorvane X" desktop entry: its text as launchers and the validator read it,
// and its one-time registration in the user's applications folder.
class TstDesktopEntry : public QObject
{
    Q_OBJECT

    TestSettings m_settings;

    // Lies under the test settings path; entryIsWrittenOnce checks it against the applications
    // folder the program derives from XDG_DATA_HOME.
    QString folder() const { return m_settings.path() + QStringLiteral("/data/applications"); }
    QString entryPath() const { return folder() + u'/' + editWithEntryFileName(); }

private slots:
    void init()
    {
        TestSettings::clear();
        QDir(m_settings.path() + QStringLiteral("/data")).removeRecursively();
        // removeRecursively leaves a plain file named "data" in place, so that case is removed
        // separately.
        QFile::remove(m_settings.path() + QStringLiteral("/data"));
    }

    void execStartsTheProgramWithTheFile_data()
    {
        QTest::addColumn<QString>("program");

        QTest::newRow("plain") << "/usr/bin/quorvanex";
        QTest::newRow("blanks") << "/opt/Quorvane X/bin/quorvanex";
        QTest::newRow("shell characters") << "/home/a'b/x;y&z|w<v>u(t)s*?#~/q";
        QTest::newRow("quote, dollar, backquote") << "/tmp/\"$HOME`id`\"/q";
        QTest::newRow("backslashes") << "/tmp/a\\b\\\\c/q\\";
        QTest::newRow("percent") << "/tmp/100%f/%%/q";
        QTest::newRow("tab and non-ASCII") << "/tmp/Qu\u00f6rvane\tX/q";
    }

    void execStartsTheProgramWithTheFile()
    {
        QFETCH(QString, program);
        const QString file = QStringLiteral("/home/u/My Page.html");
        const QString entry = editWithEntryText(program);

        // Whatever blanks, quotes, shell characters, backslashes, percents or tabs the program
        // path has, Exec must decode to exactly two arguments, the path and the file.
        QCOMPARE(launchArguments(keyValue(entry, "Exec"), file), QStringList({program, file}));
        // TryExec carries only string escapes, with no quoting or field codes, so unescaping alone
        // must restore the path.
        QCOMPARE(unescapeEntryString(keyValue(entry, "TryExec")), program);
    }

    void entryPassesTheValidator_data()
    {
        QTest::addColumn<QString>("program");

        QTest::newRow("plain") << "/usr/bin/quorvanex";
        QTest::newRow("blanks and quotes") << "/opt/Quorvane X/\"it's\"/$q`\\%";
    }

    void entryPassesTheValidator()
    {
        QFETCH(QString, program);
        // The test fails with a setup hint rather than skipping when the validator is not
        // installed.
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing: scripts/setup.sh installs desktop-file-utils");
        QVERIFY(registerEditWith(store(), program, folder()));

        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {entryPath()});
        QVERIFY(validate.waitForFinished());
        const QByteArray output = validate.readAll();
        // Output is merged, so any warning as well as any error fails the case: it needs both exit
        // code 0 and no output at all.
        QVERIFY2(validate.exitCode() == 0 && output.isEmpty(), output.constData());

        const QString entry = QString::fromUtf8([&] {
            QFile f(entryPath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }());
        QCOMPARE(keyValue(entry, "Name"), QStringLiteral("Edit with Quorvane X"));
        QCOMPARE(keyValue(entry, "MimeType"), QStringLiteral("text/html;application/xhtml+xml;"));
    }

    void entryIsWrittenOnce()
    {
        // Confirms that the folder used here is the one the program itself would choose at
        // startup.
        QCOMPARE(StartupSources::forThisProgram().applicationsFolder, folder()); // from XDG_DATA_HOME

        QVERIFY(registerEditWith(store(), "/usr/bin/quorvanex", folder()));
        QCOMPARE(store().read("QX", "Extras", "RegAdded", "False"), QStringLiteral("True"));

        QVERIFY(QFile::remove(entryPath()));
        // RegAdded is already "True", so registration is skipped: it returns false and does not
        // recreate the deleted file.
        QVERIFY(!registerEditWith(store(), "/usr/bin/quorvanex", folder()));
        QVERIFY(!QFile::exists(entryPath()));
    }

    void onlyExactlyFalseRegisters()
    {
        store().write("QX", "Extras", "RegAdded", "false");
        // Only the exact value "False" leads to registration; "false" counts as already
        // registered.
        QVERIFY(!registerEditWith(store(), "/usr/bin/quorvanex", folder()));
        QVERIFY(!QFile::exists(entryPath()));
    }

    void failureLeavesItForTheNextStart()
    {
        // A file where the applications folder belongs: even root cannot write into it.
        QVERIFY(QDir().mkpath(m_settings.path() + QStringLiteral("/data")));
        // A plain file is created where the applications folder should be, so the entry cannot be
        // written regardless of permissions.
        QFile blocker(folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        // A failed write leaves RegAdded at "False", so the next start tries again.
        QVERIFY(!registerEditWith(store(), "/usr/bin/quorvanex", folder()));
        QCOMPARE(store().read("QX", "Extras", "RegAdded", "False"), QStringLiteral("False"));

        QVERIFY(blocker.remove());
        // Once the blocker is gone, the retry writes the entry and sets the flag to "True".
        QVERIFY(registerEditWith(store(), "/usr/bin/quorvanex", folder()));
        QVERIFY(QFile::exists(entryPath()));
        QCOMPARE(store().read("QX", "Extras", "RegAdded", "False"), QStringLiteral("True"));
    }
};

QTEST_MAIN(TstDesktopEntry)
#include "tst_desktopentry.moc"
