#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <concepts>

// Per-user text values addressed by application, section and key. The three names compare
// without regard to letter case and keep the case they were first written with.
//
// Each application lives in its own INI file, rewritten whole and atomically on every
// change so a crash never loses or damages it. The first use of an application loads its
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
    // and saved with the next one.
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
        ~Batch() { m_store.endBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        SettingsStore &m_store;
    };

private:
    struct Entry
    {
        QString name;
        QString value;
    };
    struct Section
    {
        QString name;
        QStringList order; // case-folded key names, in file order
        QHash<QString, Entry> entries;
    };
    struct Application
    {
        QStringList order; // case-folded section names, in file order
        QHash<QString, Section> sections;
    };

    QString readWithTruthDefault(const QString &app, const QString &section,
                                 const QString &key, bool defaultValue) const;
    Application &application(const QString &app) const;
    bool save(const QString &app, const Application &application);

    static Application parse(QStringView text);
    static QByteArray serialize(const Application &application);

    bool endBatch();

    QString m_folder;
    mutable QHash<QString, Application> m_applications; // by case-folded name
    QHash<QString, QString> m_unsaved; // case-folded name to name: changed, not yet on disk
    int m_batchDepth = 0;
};
