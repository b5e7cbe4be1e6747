#pragma once

#include <QString>

// Opens pages in browsers outside the program: the desktop's default browser, or a browser
// program the user named. A test puts its own launcher in place so that nothing starts.
class BrowserLauncher
{
public:
    virtual ~BrowserLauncher() = default;

    // The desktop's default browser (or whatever the desktop opens the file with).
    virtual bool openWithDefault(const QString &path) = 0;
    // Starts program with path as its only argument, never through a shell, so blanks,
    // quotes and ";" in either stay part of the name. False when it cannot start.
    virtual bool openWithProgram(const QString &program, const QString &path) = 0;

    // The launcher the program uses, unless a test has put its own in place.
    static BrowserLauncher &current();
    // Installs launcher (not owned) until it is replaced; nullptr restores the real one.
    static void install(BrowserLauncher *launcher);
};
