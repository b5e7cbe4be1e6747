#pragma once

#include <QString>
#include <QStringList>

// Starts outside programs: a file in the program the desktop uses for its kind, or a named
// program with its arguments. Never through a shell, so no name or path is ever read as a
// command. Behind one interface so that tests answer instead of starting anything.
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;

    // Opens a file or folder with the desktop's default program for it; false when none
    // could be started.
    virtual bool openWithDesktop(const QString &path) = 0;
    // Opens a web address (a bare host such as www.example.org counts as one) or a file's
    // path in the desktop's default program for it; false when none could be started.
    virtual bool openAddress(const QString &address) = 0;
    // Starts program, detached, with arguments passed as they are; false when it cannot start.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    // Whether the desktop has a program registered for files of path's own type (a type it
    // merely belongs to, such as plain text, does not count); for a folder, a file manager.
    virtual bool hasProgramFor(const QString &path);
    // Opens path with the program registered for its own type, never with one its type merely
    // belongs to; false when there is none or it could not be started.
    bool openWithOwnProgram(const QString &path) { return hasProgramFor(path) && openWithDesktop(path); }

    // The launcher the program uses, unless a test has put its own in place.
    static DesktopLauncher &current();
    // Installs launcher (not owned) until it is replaced; nullptr restores the real one.
    static void install(DesktopLauncher *launcher);
};

// Says that the desktop program a command needs is not installed.
void reportMissingProgram();
