#pragma once

#include "formats/settingsfile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>

// Per-user text values addressed by application, section and key. The three names compare
// without regard to letter case and keep the case they were first written with.
//
// Each application lives in its own INI file. Other running instances (or the user) may
// change it at any time, so every save takes the file's lock, reads it afresh, applies only
// the changes made here and replaces it atomically: a write changes only the keys it writes,
// and a crash never loses or damages the file. The first use of an application loads its
// file; after that reads are hash lookups and never touch the disk. Absent values are not
// errors: reads give the default as text. Used from the GUI thread only.
class SettingsStore
{
public:
    SettingsStore(); // in defaultFolder()
    explicit SettingsStore(const QString &folder);
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The program's one store, in the default folder, created on first use.
    static SettingsStore &instance();
    // quorvanex in the user's configuration folder ($XDG_CONFIG_HOME or ~/.config).
    static QString defaultFolder();

    QString folder() const { return m_folder; }
    QString filePath(const QString &app) const;

    QString read(const QString &app, const QString &section, const QString &key,
                 const QString &defaultValue) const;
    QString read(const QString &app, const QString &section, const QString &key,
                 int defaultValue) const; // the default as decimal text
    // "True" or "False". A template, so a string literal default is not taken for a bool.
    template <std::same_as<bool> Bool>
    QString read(const QString &app, const QString &section, const QString &key,
                 Bool defaultValue) const
    {
        return readWithTruthDefault(app, section, key, defaultValue);
    }

    // Each returns false when the file could not be saved; the change is kept in memory
    // and saved with the next one. Inside a batch they return true and the batch reports.
    bool write(const QString &app, const QString &section, const QString &key,
               const QString &value);
    // False also when there was nothing to delete.
    bool deleteApplication(const QString &app);
    bool deleteSection(const QString &app, const QString &section);

    // Holds the saving of every change made while it lives, then saves each changed
    // application once: for writers of many keys in a row.
    class Batch
    {
    public:
        explicit Batch(SettingsStore &store) : m_store(store) { ++m_store.m_batchDepth; }
        ~Batch() { finish(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

        // Ends the batch now: false when a change could not be saved (it is kept in memory
        // and saved with the next one). An inner batch leaves the saving to the outer one.
        bool finish();

    private:
        SettingsStore &m_store;
        bool m_finished = false;
    };

private:
    // A change made here and not yet saved, replayed on the file as it is on disk.
    struct Change
    {
        QString section;
        QString key;   // unused when removing a section
        QString value;
        bool removesSection = false;
    };
    struct Unsaved
    {
        QString app; // as first written
        QList<Change> changes;
    };

    QString readWithTruthDefault(const QString &app, const QString &section,
                                 const QString &key, bool defaultValue) const;
    SettingsFile &application(const QString &app) const;
    bool record(const QString &app, Change change);
    bool save(const QString &id);
    bool endBatch();

    QString m_folder;
    mutable QHash<QString, SettingsFile> m_applications; // by case-folded name
    QHash<QString, Unsaved> m_unsaved;                   // by case-folded name
    int m_batchDepth = 0;
};

// Settings readers that never fail: a value that is absent or does not convert gives
// defaultValue.
int readWholeNumber(const SettingsStore &store, const QString &app, const QString &section,
                    const QString &key, int defaultValue);
bool readTruthValue(const SettingsStore &store, const QString &app, const QString &section,
                    const QString &key, bool defaultValue);
// The leading number, as numericValue() reads it.
double readNumber(const SettingsStore &store, const QString &app, const QString &section,
                  const QString &key, double defaultValue);
