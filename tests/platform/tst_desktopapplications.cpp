#include "platform/desktopapplications.h"
#include "platform/desktoplauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// Which program the desktop has registered for a kind of file, from desktop entries and
// mimeapps.list files in private freedesktop.org folders. Each look-up runs in a process of
// its own, as the program's would: the desktop's registry reads the folders named by the
// environment once, and afterwards follows changes only as its file monitors report them.
class TstDesktopApplications : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The MIME cache of each applications folder, as installing an entry brings it up to date.
    QMap<QString, QMap<QString, QStringList>> m_caches;
    QString m_desktop;

    QString path(const QString &relative) const { return m_dir->filePath(relative); }

    void write(const QString &relative, const QByteArray &text)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // An installed entry: applications is the folder, name its path inside it.
    void entry(const QString &applications, const QString &name, const QByteArray &mimeTypes,
               const QByteArray &extra = {})
    {
        write(applications + u'/' + name, "[Desktop Entry]\nType=Application\nName=Some viewer\nExec=true %f\n"
                                          "MimeType=" + mimeTypes + "\n" + extra);
        QMap<QString, QStringList> &cache = m_caches[applications];
        const QString id = QString(name).replace(u'/', u'-');
        for (const QByteArray &type : mimeTypes.split(';')) {
            if (!type.isEmpty())
                cache[QString::fromLatin1(type)] << id;
        }
        QByteArray text = "[MIME Cache]\n";
        for (auto it = cache.cbegin(); it != cache.cend(); ++it)
            text += it.key().toUtf8() + '=' + it.value().join(u';').toUtf8() + ";\n";
        write(applications + QStringLiteral("/mimeinfo.cache"), text);
    }

    QString lookUp(const QString &mimeType) const { return inChild({QStringLiteral("--look-up"), mimeType}); }

    // What a launcher says of path: "yes" when the desktop has a program for it.
    QString programFor(const QString &path) const { return inChild({QStringLiteral("--has-program"), path}); }

    QString inChild(const QStringList &arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path("home/share"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), path("system/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("home/config"));
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), path("system/config"));
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), m_desktop);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            return QStringLiteral("(failed)");
        return QString::fromUtf8(child.readAllStandardOutput());
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_caches.clear();
        m_desktop.clear();
        // The types themselves come from the system's shared MIME database.
        QVERIFY(QDir().mkpath(path("system/share")));
        QVERIFY(QFile::link("/usr/share/mime", path("system/share/mime")));
    }

    void findsProgramsForTheTypeItself()
    {
        QCOMPARE(mimeTypeForFileName("/any/where/tester.wrl"), "model/vrml");
        QCOMPARE(lookUp("model/vrml"), QString());

        // A program for plain text is not a VRML viewer, though VRML is text.
        entry("system/share/applications", "editor.desktop", "text/plain;");
        QCOMPARE(lookUp("model/vrml"), QString());
        QCOMPARE(lookUp("text/plain"), "editor.desktop");

        // Entries in subfolders get their folder in their id.
        entry("system/share/applications", "graphics/viewer.desktop", "image/png;model/vrml;");
        QCOMPARE(lookUp("model/vrml"), "graphics-viewer.desktop");

        // A user's entry of the same id hides the system's; a deleted (Hidden) one is no program.
        entry("home/share/applications", "graphics-viewer.desktop", "model/vrml;", "Hidden=true\n");
        QCOMPARE(lookUp("model/vrml"), QString());
        entry("system/share/applications", "other.desktop", "model/vrml;");
        QCOMPARE(lookUp("model/vrml"), "other.desktop");
    }

    // A folder is opened by the file manager, whatever its name looks like.
    void foldersNeedAFileManager()
    {
        QVERIFY(QDir().mkpath(path("site/pages.html")));
        entry("system/share/applications", "viewer.desktop", "text/html;");
        QCOMPARE(programFor(path("site/pages.html")), "no");
        QCOMPARE(programFor(path("site")), "no");
        entry("system/share/applications", "files.desktop", "inode/directory;");
        QCOMPARE(programFor(path("site")), "yes");
        QCOMPARE(programFor(path("site/pages.html")), "yes");
        QCOMPARE(programFor(path("site/page.html")), "yes"); // no folder: a page, for the viewer
    }

    void mimeAppsLists()
    {
        entry("system/share/applications", "viewer.desktop", "model/vrml;");
        entry("system/share/applications", "other.desktop", "image/png;");
        entry("system/share/applications", "third.desktop", "model/vrml;");
        // The user's default comes first, even for an entry that does not list the type;
        // a default that is not installed counts for nothing.
        write("home/config/mimeapps.list", "[Default Applications]\nmodel/vrml=missing.desktop;other.desktop;\n"
                                           "[Removed Associations]\nmodel/vrml=third.desktop;\n");
        QCOMPARE(lookUp("model/vrml"), "other.desktop");

        // What the user removed stays removed, whatever a system list adds.
        write("system/config/mimeapps.list", "[Added Associations]\nmodel/vrml=third.desktop;\n");
        write("home/config/mimeapps.list", "[Removed Associations]\nmodel/vrml=viewer.desktop;third.desktop\n");
        QCOMPARE(lookUp("model/vrml"), QString());

        write("home/config/mimeapps.list", "");
        QCOMPARE(lookUp("model/vrml"), "third.desktop"); // added by a list, before the plain entries

        // A desktop's own list counts on that desktop alone.
        write("home/config/mimeapps.list", "[Removed Associations]\nmodel/vrml=viewer.desktop;third.desktop\n");
        write("home/config/testdesk-mimeapps.list", "[Default Applications]\nmodel/vrml=other.desktop;\n");
        QCOMPARE(lookUp("model/vrml"), QString());
        m_desktop = QStringLiteral("TestDesk");
        QCOMPARE(lookUp("model/vrml"), "other.desktop");
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--look-up") == 0) {
        std::fputs(defaultApplicationFor(QString::fromUtf8(argv[2])).toUtf8().constData(), stdout);
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--has-program") == 0) {
        std::fputs(DesktopLauncher::current().hasProgramFor(QString::fromUtf8(argv[2])) ? "yes" : "no", stdout);
        return 0;
    }
    QCoreApplication app(argc, argv);
    TstDesktopApplications test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopapplications.moc"
