#include "settingsstore.h"

#include "files/textfilecodec.h"
#include "formats/valueforms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <optional>

namespace {

QString folded(const QString &name)
{
    return name.toCaseFolded();
}

// Long enough for another instance to finish a save; a lock left by a crashed one is
// recognised as stale and taken over at once.
constexpr int LockWaitMs = 5000;

// The file's bytes: empty when it does not exist, nothing when it exists but cannot be read
// (a save must then leave it alone rather than replace what it cannot see).
std::optional<QByteArray> readExisting(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

SettingsStore::SettingsStore()
    : SettingsStore(defaultFolder())
{
}

SettingsStore::SettingsStore(const QString &folder)
    : m_folder(folder)
{
}

SettingsStore &SettingsStore::instance()
{
    static SettingsStore store;
    return store;
}

QString SettingsStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/quorvanex");
}

QString SettingsStore::filePath(const QString &app) const
{
    const QString name = folded(app);
    QString fileName;
    fileName.reserve(name.size() + 4);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // A leading dot would hide the file; "%" is encoded so that encoded names stay distinct.
        const bool unsafe = c.unicode() < 0x20 || c.unicode() == 0x7F
                            || QStringView(u"/\\:*?\"<>|%").contains(c) || (i == 0 && c == u'.');
        if (unsafe)
            fileName += QString::asprintf("%%%02X", unsigned(c.unicode()));
        else
            fileName += c;
    }
    return m_folder + u'/' + fileName + QStringLiteral(".ini");
}

SettingsFile &SettingsStore::application(const QString &app) const
{
    const QString id = folded(app);
    auto it = m_applications.find(id);
    if (it == m_applications.end()) {
        // An absent file is remembered as an empty application, so it is looked for once.
        it = m_applications.insert(id, SettingsFile::parse(readExisting(filePath(app)).value_or(QByteArray())));
    }
    return *it;
}

QString SettingsStore::read(const QString &app, const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const QString *value = application(app).value(section, key);
    return value ? *value : defaultValue;
}

QString SettingsStore::read(const QString &app, const QString &section, const QString &key,
                            int defaultValue) const
{
    return read(app, section, key, QString::number(defaultValue));
}

QString SettingsStore::readWithTruthDefault(const QString &app, const QString &section,
                                            const QString &key, bool defaultValue) const
{
    return read(app, section, key, truthText(defaultValue));
}

bool SettingsStore::write(const QString &app, const QString &section, const QString &key,
                          const QString &value)
{
    application(app).setValue(section, key, value);
    // Recorded even when the value is unchanged here: another instance may have changed it.
    return record(app, Change{section, key, value});
}

bool SettingsStore::deleteApplication(const QString &app)
{
    const QString path = filePath(app);
    SettingsFile &a = application(app);
    // An application whose every section was deleted still exists while its file does.
    if (!a.hasSections() && !QFileInfo::exists(path))
        return false;
    a = SettingsFile();
    m_unsaved.remove(folded(app));
    if (!QFileInfo::exists(path))
        return true;
    QLockFile lock(path + QStringLiteral(".lock"));
    return lock.tryLock(LockWaitMs) && QFile::remove(path);
}

bool SettingsStore::deleteSection(const QString &app, const QString &section)
{
    if (!application(app).removeSection(section))
        return false;
    return record(app, Change{section, {}, {}, true});
}

bool SettingsStore::record(const QString &app, Change change)
{
    const QString id = folded(app);
    auto it = m_unsaved.find(id);
    if (it == m_unsaved.end())
        it = m_unsaved.insert(id, Unsaved{app, {}});
    it->changes.append(std::move(change));
    return m_batchDepth > 0 || save(id);
}

bool SettingsStore::save(const QString &id)
{
    const auto unsaved = m_unsaved.constFind(id);
    if (unsaved == m_unsaved.cend())
        return true;
    if (!QDir().mkpath(m_folder))
        return false;
    const QString path = filePath(unsaved->app);
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs))
        return false;
    const std::optional<QByteArray> onDisk = readExisting(path);
    if (!onDisk)
        return false;
    SettingsFile merged = SettingsFile::parse(*onDisk);
    for (const Change &change : unsaved->changes) {
        if (change.removesSection)
            merged.removeSection(change.section);
        else
            merged.setValue(change.section, change.key, change.value);
    }
    const QByteArray bytes = merged.serialize();
    // A file that already holds every change is left alone.
    if (bytes != *onDisk && !writeFileAtomically(path, bytes))
        return false;
    m_applications.insert(id, std::move(merged));
    m_unsaved.remove(id);
    return true;
}

bool SettingsStore::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return true;
    bool saved = true;
    const QStringList pending = m_unsaved.keys();
    for (const QString &id : pending)
        saved = save(id) && saved;
    return saved;
}

bool SettingsStore::Batch::finish()
{
    if (m_finished)
        return true;
    m_finished = true;
    return m_store.endBatch();
}

int readWholeNumber(const SettingsStore &store, const QString &app, const QString &section,
                    const QString &key, int defaultValue)
{
    return wholeNumber(store.read(app, section, key, QString())).value_or(defaultValue);
}

bool readTruthValue(const SettingsStore &store, const QString &app, const QString &section,
                    const QString &key, bool defaultValue)
{
    return truthValue(store.read(app, section, key, QString())).value_or(defaultValue);
}

double readNumber(const SettingsStore &store, const QString &app, const QString &section,
                  const QString &key, double defaultValue)
{
    return leadingNumber(store.read(app, section, key, QString())).value_or(defaultValue);
}
