#pragma once

#include "platform/settingsstore.h"

#include <QTemporaryDir>
#include <QtGlobal>

// Points the settings store (and the data and cache folders) at a private folder before
// anything reads it, and empties the
// program's applications between tests.
class TestSettings
{
public:
    TestSettings()
    {
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toUtf8());
        qputenv("XDG_CACHE_HOME", m_dir.filePath("cache").toUtf8());
    }
    static void clear()
    {
        SettingsStore &store = SettingsStore::instance();
        for (const char *app : {"QuorvaneX", "QX", "Tessel Organizer"})
            store.deleteApplication(QString::fromLatin1(app));
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
