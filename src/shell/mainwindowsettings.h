#pragma once

#include "textengine/charformat.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

// Everything the main window takes from the settings store when it starts, read with the
// defaults of a first start. A stored value of the wrong form gives its default.
struct MainWindowSettings
{
    QString fontSize;                  // "Fontsize", as text
    QString fontName;                  // "Fontname"
    std::array<ColorValue, 6> colors{}; // tables, frames, links, comments, other tags, ASP
    int refreshRate = 7;
    bool wordWrap = false;
    int xmlQuotes = 0;
    int xmlEmptySlash = 1;
    int xmlCase = 1;
    QStringList imageTypes;
    QStringList docTypes;
    std::array<QString, 6> customCaptions;

    int windowState = 2;               // 0 normal, 1 minimised, 2 maximised
    QRect geometryTwips;               // left, top, width, height; used for state 0
    bool toolbarVisible = true;        // "Picture1"
    bool sitePaneVisible = true;       // "Picture11"
    bool colorBarVisible = true;       // "Picture14"
    bool customBarVisible = true;      // "Picture15"
    int sitePaneHeight = 2600;         // twips

    std::array<QString, 4> recentFiles;
    QString drive;
    QString directory;
    QString filePath;                  // the site folder
    bool tipsWanted = true;            // "ShowStart" is exactly "yes"
};

class QWidget;
struct SettingKey;

// A stored colour; a value that is no 24-bit colour gives the key's default.
ColorValue readColorSetting(const SettingKey &key);
// A stored number rounded to a whole one; a value out of all reason gives the key's default.
int readRoundedSetting(const SettingKey &key);

// The site folders default to the user's home folder.
MainWindowSettings readMainWindowSettings();

// Writes what the exit keeps: bars, placement, site folders and recent files. False when the
// store could not save them.
bool saveMainWindowState(const MainWindowSettings &s);

// The main window's placement in twips, the same way round for saving and restoring: the
// position of its frame's top-left corner and the size inside the frame. (The frame's own
// size is known only once the window is shown, so it cannot be restored before that.)
QRect windowPlacementTwips(const QWidget &window);
// A placement whose top edge is on no screen puts the window at the primary screen's top left.
void applyWindowPlacement(QWidget &window, const QRect &twips);
