/*
 * The splash's start-up work, done against a SettingsStore: choosing the list of font names,
 * reducing family names to their plain form, and writing the "Edit with" desktop entry once. The
 * system inputs come through StartupSources, so tests can supply their own.
 */
#include "startuptasks.h"

#include "desktopentry.h"

#include "files/textfilecodec.h"
#include "formats/valueforms.h"
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QSet>
#include <QStandardPaths>

StartupSources StartupSources::forThisProgram()
{
    return {
        [] { return QFontDatabase::families(); },
        QCoreApplication::applicationFilePath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications"),
    };
}

QStringList plainFontFamilies(const QStringList &families)
{
    QStringList plain;
    plain.reserve(families.size());
    QSet<QString> seen;
    for (const QString &family : families) {
        QString name = family;
        // Only a name that ends in "]" and has " [" after its first character is cut: "Nimbus Sans
        // [urw]" becomes "Nimbus Sans", while " [x]" stays whole.
        if (name.endsWith(u']')) {
            if (const qsizetype foundry = name.lastIndexOf(QLatin1String(" [")); foundry > 0)
                name.truncate(foundry);
        }
        // Font matching ignores letter case, so "Arial" and "arial" are one family.
        if (!seen.contains(name.toCaseFolded())) {
            // The first spelling seen is kept: ["Arial", "arial"] gives ["Arial"].
            seen.insert(name.toCaseFolded());
            plain << name;
        }
    }
    return plain;
}

QStringList startupFontNames(const SettingsStore &store, const QStringList &installed)
{
    const QStringList families = plainFontFamilies(installed);
    const int cached = Keys::FontCount.whole(store);
    // The cache is checked by count alone, and against the deduplicated list: with 120 installed
    // and 120 cached, the cached names are used even if they differ.
    if (cached != families.size())
        return families;
    QStringList names;
    names.reserve(cached);
    for (int i = 0; i < cached; ++i)
        names << Keys::fontName(i).read(store);
    // A cache written before the names were made plain may still hold foundries.
    return plainFontFamilies(names);
}

bool registerEditWith(SettingsStore &store, const QString &programPath, const QString &applicationsFolder)
{
    // Any value other than exactly "False" skips the work.
    if (Keys::RegAdded.read(store) != QLatin1String("False"))
        return false;
    // mkpath also creates missing parent folders; an empty folder name fails at once.
    if (applicationsFolder.isEmpty() || !QDir().mkpath(applicationsFolder))
        return false;
    const QString path = QDir(applicationsFolder).filePath(editWithEntryFileName());
    if (!writeFileAtomically(path, editWithEntryText(programPath).toUtf8()))
        return false;
    // The flag changes only after the file was written in full.
    Keys::RegAdded.write(store, QStringLiteral("True"));
    return true;
}
