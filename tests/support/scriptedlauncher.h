#pragma once

#include "platform/desktoplauncher.h"

#include <QStringList>

// Records what the program asks to start instead of starting it, and answers with
// whether it "started".
class ScriptedLauncher : public DesktopLauncher
{
public:
    ScriptedLauncher() { DesktopLauncher::install(this); }
    ~ScriptedLauncher() override { DesktopLauncher::install(nullptr); }

    bool starts = true;
    bool hasProgram = true;            // the desktop has a program for every kind of file
    QStringList opened;                // paths handed to the desktop
    QStringList addresses;             // web addresses handed to the desktop
    QList<QStringList> programs;       // program followed by its arguments

    bool openWithDesktop(const QString &path) override
    {
        opened << path;
        return starts;
    }
    bool openAddress(const QString &address) override
    {
        addresses << address;
        return starts;
    }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        programs << (QStringList{program} + arguments);
        return starts;
    }
    bool hasProgramFor(const QString &) override { return hasProgram; }
};
