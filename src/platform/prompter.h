#pragma once

#include "textengine/charformat.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Message boxes, input boxes and the file and colour pickers, behind one interface so that
// tests answer them instead of a user and no test blocks in a modal loop.
class Prompter
{
public:
    // Buttons (low bits), icon and answers as the program's message boxes know them.
    enum Style : int {
        OkOnly = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4,
        NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64,
        DefaultButton2 = 256, // the second button (No, Cancel) answers Enter
    };
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    virtual ~Prompter() = default;

    // A message box; an empty title shows the program's title.
    virtual Answer message(const QString &text, int buttonsAndIcon = OkOnly, const QString &title = {}) = 0;
    // An input box; nullopt when the user cancels.
    virtual std::optional<QString> input(const QString &prompt, const QString &title = {},
                                         const QString &defaultText = {}) = 0;
    // filter is "Description (*.ext)|*.ext|..." pairs. Empty or nullopt when cancelled.
    virtual QStringList openFiles(const QString &title, const QString &filter,
                                  const QString &folder, bool multiple) = 0;
    virtual std::optional<QString> saveFile(const QString &title, const QString &filter,
                                            const QString &folder, const QString &name = {}) = 0;
    virtual std::optional<ColorValue> pickColor(ColorValue initial) = 0;

    // The prompter the program uses: message boxes and dialogs on screen, unless a test
    // has put its own in place.
    static Prompter &current();
    // Installs prompter (not owned) until it is replaced; nullptr restores the screen one.
    static void install(Prompter *prompter);
    // The window the boxes belong to while none of the program's windows is active; else they
    // belong to the active one, which has the keyboard back when they close.
    static void setParentWindow(QWidget *window);
};

// Turns "Description (*.ext)|*.ext|..." into Qt's "Description (*.ext);;..." form. The
// pattern "*.*" means every file, as it does in those filters, names without a dot included.
QString qtFileFilter(const QString &filter);
