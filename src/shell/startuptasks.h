#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class SettingsStore;

// What the start-up work takes from the system: the program gives its own, tests theirs.
struct StartupSources
{
    // The font names the screen offers, in the platform's order.
    std::function<QStringList()> installedFonts;
    // The program that the "Edit with" entry starts.
    QString programPath;
    // The user's folder for desktop entries.
    QString applicationsFolder;

    // This program's fonts, path and the applications folder of the user's data folder
    // ($XDG_DATA_HOME, by default ~/.local/share).
    static StartupSources forThisProgram();
};

// The font names for this start: the cached ones ("QX", "Fonts") while the cache holds as
// many names as the platform offers, else the platform's; each family once, by its plain
// name, from either.
QStringList startupFontNames(const SettingsStore &store, const QStringList &installed);

// The families without the foundry the platform adds to a family that several foundries
// make ("Nimbus Sans [urw]" is "Nimbus Sans"), each once, in their first order: pages name
// a font by its family alone.
QStringList plainFontFamilies(const QStringList &families);

// Writes the "Edit with Quorvane X" entry into applicationsFolder once per user: only while
// "QX", "Extras", "RegAdded" is exactly "False", which it becomes "True" once the entry is
// written. A failure leaves it "False", so the next start tries again. True when the entry
// was written now.
bool registerEditWith(SettingsStore &store, const QString &programPath, const QString &applicationsFolder);
