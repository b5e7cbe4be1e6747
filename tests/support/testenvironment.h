#pragma once

#include "platform/settingsstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// Points the settings store (and the program's data and cache folders) at a private folder
// before anything reads it, and empties the program's applications between tests. The store
// reads where it lives once, so every TestSettings of a test program shares one folder.
class TestSettings
{
public:
    TestSettings() { folder(); }
    static void clear()
    {
        SettingsStore &store = SettingsStore::instance();
        for (const char *app : {"QuorvaneX", "QX", "Tessel Organizer"})
            store.deleteApplication(QString::fromLatin1(app));
    }
    QString path() const { return folder().path(); }
    // Whether the store was first read after the folder was set, so that a test's settings
    // never reach the user's.
    static bool storeIsPrivate()
    {
        return SettingsStore::instance().folder().startsWith(folder().path() + u'/');
    }

private:
    static const QTemporaryDir &folder()
    {
        static const QTemporaryDir dir;
        static const bool pointed = [] {
            qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
            qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
            qputenv("XDG_CACHE_HOME", dir.filePath("cache").toUtf8());
            return true;
        }();
        Q_UNUSED(pointed)
        return dir;
    }
};

// While it lives, the program's cache folder cannot be made: a file of the test's, in
// freeFolder, stands where a folder of its path should be.
class BlockedCacheFolder
{
public:
    explicit BlockedCacheFolder(const QString &freeFolder)
        : m_previous(qgetenv("XDG_CACHE_HOME"))
    {
        const QString file = freeFolder + QStringLiteral("/not a folder");
        QFile blocker(file);
        m_blocked = blocker.open(QIODevice::WriteOnly);
        qputenv("XDG_CACHE_HOME", (file + QStringLiteral("/cache")).toUtf8());
    }
    ~BlockedCacheFolder() { qputenv("XDG_CACHE_HOME", m_previous); }
    BlockedCacheFolder(const BlockedCacheFolder &) = delete;
    BlockedCacheFolder &operator=(const BlockedCacheFolder &) = delete;

    bool isBlocked() const { return m_blocked; }

private:
    QByteArray m_previous;
    bool m_blocked = false;
};
