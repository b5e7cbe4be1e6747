#include "desktopapplications.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// The groups of a desktop file or mimeapps.list: group name to its key = value lines.
using KeyFile = QHash<QString, QHash<QString, QString>>;

KeyFile readKeyFile(const QString &path)
{
    KeyFile groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QTextStream in(&file);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && !groups[group].contains(line.left(equals).trimmed()))
            groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList listValue(const QString &value)
{
    QStringList items = value.split(u';', Qt::SkipEmptyParts);
    for (QString &item : items)
        item = item.trimmed();
    return items;
}

// Every installed desktop entry by its id; an entry in an earlier folder hides one of the
// same id in a later folder.
QHash<QString, QString> installedEntries()
{
    QHash<QString, QString> entries;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QDir root(folder);
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString id = root.relativeFilePath(path).replace(u'/', u'-');
            if (!entries.contains(id))
                entries.insert(id, path);
        }
    }
    return entries;
}

QStringList mimeAppsLists()
{
    QStringList lists;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << QDir(folder).filePath(QStringLiteral("mimeapps.list"));
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists << QDir(folder).filePath(QStringLiteral("mimeapps.list"));
    return lists;
}

} // namespace

QStringList desktopApplicationsFor(const QString &mimeType)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    QSet<QString> names{mimeType};
    if (type.isValid()) {
        names.insert(type.name());
        for (const QString &alias : type.aliases())
            names.insert(alias);
    }

    const QHash<QString, QString> entries = installedEntries();
    QStringList defaults, others;
    QSet<QString> removed;
    for (const QString &list : mimeAppsLists()) {
        const KeyFile groups = readKeyFile(list);
        for (const QString &name : names) {
            // A list earlier in the order takes precedence: what it removed stays removed.
            for (const QString &id : listValue(groups.value(QStringLiteral("Default Applications")).value(name)))
                if (!removed.contains(id))
                    defaults << id;
            for (const QString &id : listValue(groups.value(QStringLiteral("Added Associations")).value(name)))
                if (!removed.contains(id))
                    others << id;
            for (const QString &id : listValue(groups.value(QStringLiteral("Removed Associations")).value(name)))
                removed.insert(id);
        }
    }
    QStringList ids = defaults + others;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QHash<QString, QString> entry = readKeyFile(it.value()).value(QStringLiteral("Desktop Entry"));
        const QStringList types = listValue(entry.value(QStringLiteral("MimeType")));
        if (!removed.contains(it.key()) && std::any_of(types.cbegin(), types.cend(),
                                                      [&names](const QString &t) { return names.contains(t); }))
            ids << it.key();
    }

    // Only entries that are installed and not deleted by the user (Hidden) can start anything.
    QStringList usable;
    for (const QString &id : std::as_const(ids)) {
        if (usable.contains(id) || !entries.contains(id))
            continue;
        const QHash<QString, QString> entry = readKeyFile(entries.value(id)).value(QStringLiteral("Desktop Entry"));
        if (entry.value(QStringLiteral("Hidden")) != QLatin1String("true"))
            usable << id;
    }
    return usable;
}

QString mimeTypeForFileName(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
}
