/*
 * Maps each accessory to the desktop programs that can do its job, and finds the first program in
 * a list that is installed on the search path.
 */
#include "accessories.h"


#include <QStandardPaths>

QStringList accessoryNames(Accessory accessory)
{
    switch (accessory) {
    case Accessory::Calculator:
        return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
                QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
    case Accessory::CharacterMap:
        return {QStringLiteral("gucharmap"), QStringLiteral("gnome-characters"), QStringLiteral("kcharselect")};
    }
    return {};
}

QString findProgram(const QStringList &names, const QStringList &searchPaths)
{
    // Names are tried in the order given, so an earlier name wins even when a later one is also
    // installed.
    for (const QString &name : names) {
        const QString path = QStandardPaths::findExecutable(name, searchPaths);
        if (!path.isEmpty())
            return path;
    }
    return {};
}
