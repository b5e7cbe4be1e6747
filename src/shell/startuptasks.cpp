#include "startuptasks.h"

#include "desktopentry.h"

#include "platform/settingkeys.h"
#include "platform/settingsstore.h"
#include "platform/textfilecodec.h"
#include "platform/valueforms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStandardPaths>

StartupSources StartupSources::forThisProgram()
{
    return {
        [] { return QFontDatabase::families(); },
        QCoreApplication::applicationFilePath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications"),
    };
}

QStringList startupFontNames(const SettingsStore &store, const QStringList &installed)
{
    const int cached = Keys::FontCount.whole(store);
    if (cached != installed.size())
        return installed;
    QStringList names;
    names.reserve(cached);
    for (int i = 0; i < cached; ++i)
        names << Keys::fontName(i).read(store);
    return names;
}

bool registerEditWith(SettingsStore &store, const QString &programPath, const QString &applicationsFolder)
{
    if (Keys::RegAdded.read(store) != QLatin1String("False"))
        return false;
    if (applicationsFolder.isEmpty() || !QDir().mkpath(applicationsFolder))
        return false;
    const QString path = QDir(applicationsFolder).filePath(editWithEntryFileName());
    if (!writeFileAtomically(path, editWithEntryText(programPath).toUtf8()))
        return false;
    Keys::RegAdded.write(store, QStringLiteral("True"));
    return true;
}
