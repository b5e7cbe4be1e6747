#include "support/files.h"

#include "editor/previewfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

enum class Owner {
    ThisProgram,    // the folder of a document open here
    RunningCopy,    // another copy of the program, still running
    KilledCopy,     // a copy of the program that was killed
    None,           // a folder without a lock (left while being made, say)
    KilledNoFolder, // a killed copy's lock, its folder already gone
    NotPreviews,    // something else of the cache that only looks alike
};

// A process that runs until it is killed.
std::unique_ptr<QProcess> startedProcess()
{
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral("sleep"), {QStringLiteral("600")});
    return process->waitForStarted() ? std::move(process) : nullptr;
}

// The lock beside folder as the process pid would have written it: the lock format of the
// toolkit, with the pid and the name of that process.
bool writeOwnerLock(const QString &folder, qint64 pid)
{
    const QString path = folder + QStringLiteral(".lock");
    QByteArray contents;
    {
        QLockFile model(path);
        if (!model.tryLock(0))
            return false;
        contents = readFileBytes(path);
    }
    QList<QByteArray> lines = contents.split('\n');
    if (lines.size() < 3)
        return false;
    lines[0] = QByteArray::number(pid);
    lines[1] = QFile::encodeName(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget()).split('/').last();
    return !lines[1].isEmpty() && writeFileBytes(path, lines.join('\n'));
}

} // namespace

Q_DECLARE_METATYPE(Owner)

// The unsaved documents' preview folders a killed program left in the cache go at the next
// start, with their locks; those of a program still running, this one or another copy, stay.
class TstPreviewFolders : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QByteArray m_previousCache;

    QString cache() const { return m_home.filePath(QStringLiteral("cache/quorvanex")); }

private slots:
    void initTestCase()
    {
        m_previousCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", m_home.filePath(QStringLiteral("cache")).toUtf8());
        QVERIFY(QDir().mkpath(cache()));
    }
    void cleanupTestCase() { qputenv("XDG_CACHE_HOME", m_previousCache); }

    void abandonedFoldersGo_data()
    {
        QTest::addColumn<Owner>("owner");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a document's here") << Owner::ThisProgram << true;
        QTest::newRow("another copy's, running") << Owner::RunningCopy << true;
        QTest::newRow("a killed copy's") << Owner::KilledCopy << false;
        QTest::newRow("without a lock") << Owner::None << false;
        QTest::newRow("a killed copy's lock, its folder gone") << Owner::KilledNoFolder << false;
        QTest::newRow("another folder, and a file of that name") << Owner::NotPreviews << true;
    }
    void abandonedFoldersGo()
    {
        QFETCH(Owner, owner);
        QFETCH(bool, kept);
        QString folder = cache() + QStringLiteral("/unsaved-Ab3dE9");
        UnsavedPreviewFolder document;
        std::unique_ptr<QProcess> copy;
        const auto stop = qScopeGuard([&copy] {
            if (copy) {
                copy->kill();
                copy->waitForFinished();
            }
        });
        switch (owner) {
        case Owner::ThisProgram:
            folder = document.path();
            QVERIFY(writeFileBytes(folder + QStringLiteral("/caching.htm"), "<p>preview</p>"));
            break;
        case Owner::RunningCopy:
        case Owner::KilledCopy:
        case Owner::KilledNoFolder:
            copy = startedProcess();
            QVERIFY(copy);
            QVERIFY(writeOwnerLock(folder, copy->processId()));
            if (owner != Owner::KilledNoFolder)
                QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
            if (owner != Owner::RunningCopy) {
                copy->kill();
                QVERIFY(copy->waitForFinished());
            }
            break;
        case Owner::None:
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(writeFileBytes(folder + QStringLiteral("/caching.htm"), "<p>preview</p>"));
            break;
        case Owner::NotPreviews:
            folder = cache() + QStringLiteral("/pages");
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(writeFileBytes(cache() + QStringLiteral("/unsaved-Zz9aa1"), "a file"));
            break;
        }
        const QString lock = folder + QStringLiteral(".lock");
        const bool hadFolder = QFileInfo(folder).isDir();

        removeAbandonedPreviewFolders();

        QCOMPARE(QFileInfo(folder).isDir(), kept && hadFolder);
        if (owner == Owner::NotPreviews)
            QVERIFY(QFileInfo(cache() + QStringLiteral("/unsaved-Zz9aa1")).isFile());
        else
            QCOMPARE(QFileInfo::exists(lock), kept);
        if (owner == Owner::ThisProgram) {
            QCOMPARE(document.path(), folder);
            QCOMPARE(readFileBytes(folder + QStringLiteral("/caching.htm")), QByteArray("<p>preview</p>"));
        }
        // A folder's removal, and the sweep, leave nothing of theirs behind.
        QDir(folder).removeRecursively();
        QFile::remove(cache() + QStringLiteral("/unsaved-Zz9aa1"));
        if (owner != Owner::ThisProgram)
            QFile::remove(lock);
    }

    // The document's folder, once it is given up, goes with its lock.
    void aDocumentsFolderGoesWithItsLock()
    {
        QString folder;
        {
            UnsavedPreviewFolder document;
            folder = document.path();
            QVERIFY(QFileInfo::exists(folder + QStringLiteral(".lock")));
        }
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(QDir(cache()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstPreviewFolders)
#include "tst_previewfolders.moc"
