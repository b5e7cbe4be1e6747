#include "startuptasks.h"

#include "desktopentry.h"

#include "platform/settingsstore.h"
#include "platform/textfilecodec.h"
#include "platform/valueforms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStandardPaths>

namespace {

const QString QX = QStringLiteral("QX");
const QString Fonts = QStringLiteral("Fonts");
const QString Extras = QStringLiteral("Extras");
const QString RegAdded = QStringLiteral("RegAdded");

} // namespace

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
    const int cached = readWholeNumber(store, QX, Fonts, QStringLiteral("Number"), -1);
    if (cached != installed.size())
        return installed;
    QStringList names;
    names.reserve(cached);
    for (int i = 0; i < cached; ++i)
        names << store.read(QX, Fonts, QString::number(i), QString());
    return names;
}

bool registerEditWith(SettingsStore &store, const QString &programPath, const QString &applicationsFolder)
{
    if (store.read(QX, Extras, RegAdded, QStringLiteral("False")) != QLatin1String("False"))
        return false;
    if (applicationsFolder.isEmpty() || !QDir().mkpath(applicationsFolder))
        return false;
    const QString path = QDir(applicationsFolder).filePath(editWithEntryFileName());
    if (!writeFileAtomically(path, editWithEntryText(programPath).toUtf8()))
        return false;
    store.write(QX, Extras, RegAdded, QStringLiteral("True"));
    return true;
}
