#pragma once

#include <QString>
#include <QStringList>

// The desktop programs that stand in for the classic accessories.
enum class Accessory { Calculator, CharacterMap };

// Program names that do an accessory's job, the most common first.
QStringList accessoryNames(Accessory accessory);

// The full path of the first of names found as an executable in searchPaths (the PATH
// when empty), or "" when none is installed.
QString findProgram(const QStringList &names, const QStringList &searchPaths = {});

inline QString accessoryProgram(Accessory accessory, const QStringList &searchPaths = {})
{
    return findProgram(accessoryNames(accessory), searchPaths);
}
