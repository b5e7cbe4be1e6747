#include "platform/desktopapplications.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Which programs the desktop has registered for a kind of file, read from desktop entries
// and mimeapps.list files in private freedesktop.org folders.
class TstDesktopApplications : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &relative) const { return m_dir->filePath(relative); }

    void write(const QString &relative, const QByteArray &text)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void entry(const QString &relative, const QByteArray &mimeTypes, const QByteArray &extra = {})
    {
        write(relative, "[Desktop Entry]\nType=Application\nName=Some viewer\nExec=viewer %f\nMimeType=" + mimeTypes
                            + "\n" + extra);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", path("home/share").toUtf8());
        qputenv("XDG_DATA_DIRS", path("system/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", path("home/config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", path("system/config").toUtf8());
        // The types themselves come from the system's shared MIME database.
        QVERIFY(QDir().mkpath(path("system/share")));
        QVERIFY(QFile::link("/usr/share/mime", path("system/share/mime")));
    }

    void findsProgramsForTheTypeItself()
    {
        QCOMPARE(mimeTypeForFileName("/any/where/tester.wrl"), "model/vrml");
        QVERIFY(desktopApplicationsFor("model/vrml").isEmpty());

        // A program for plain text is not a VRML viewer, though VRML is text.
        entry("system/share/applications/editor.desktop", "text/plain;");
        QVERIFY(desktopApplicationsFor("model/vrml").isEmpty());
        QCOMPARE(desktopApplicationsFor("text/plain"), QStringList{"editor.desktop"});

        // Entries in subfolders get their folder in their id.
        entry("system/share/applications/graphics/viewer.desktop", "image/png;model/vrml;");
        QCOMPARE(desktopApplicationsFor("model/vrml"), QStringList{"graphics-viewer.desktop"});

        // A user's entry of the same id hides the system's; a deleted (Hidden) one is no program.
        entry("home/share/applications/graphics-viewer.desktop", "model/vrml;", "Hidden=true\n");
        QVERIFY(desktopApplicationsFor("model/vrml").isEmpty());
    }

    void mimeAppsLists()
    {
        entry("system/share/applications/viewer.desktop", "model/vrml;");
        entry("system/share/applications/other.desktop", "image/png;");
        entry("system/share/applications/third.desktop", "model/vrml;");
        // The user's default comes first, even for an entry that does not list the type;
        // a default that is not installed counts for nothing.
        write("home/config/mimeapps.list", "[Default Applications]\nmodel/vrml=missing.desktop;other.desktop;\n"
                                           "[Removed Associations]\nmodel/vrml=third.desktop;\n");
        QStringList found = desktopApplicationsFor("model/vrml");
        QCOMPARE(found, (QStringList{"other.desktop", "viewer.desktop"}));

        // What the user removed stays removed, whatever a system list adds.
        write("system/config/mimeapps.list", "[Added Associations]\nmodel/vrml=third.desktop;\n");
        write("home/config/mimeapps.list", "[Removed Associations]\nmodel/vrml=viewer.desktop;third.desktop\n");
        QVERIFY(desktopApplicationsFor("model/vrml").isEmpty());

        write("home/config/mimeapps.list", "");
        found = desktopApplicationsFor("model/vrml");
        QCOMPARE(found.first(), "third.desktop"); // added by a list, before the plain entries
        QCOMPARE(found.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TstDesktopApplications)
#include "tst_desktopapplications.moc"
