#pragma once

#include "markup/colourcoding.h"
#include "textengine/charformat.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Every preference the settings dialog shows, as plain values: read from the store and the
// main window when it opens, checked and written on OK.
struct SettingsValues
{
    // Editor Settings
    bool popupTag = true;
    bool autoTab = true;
    bool wordWrap = false;
    QString fontSize = QStringLiteral("8.5"); // as typed
    QString fontName = QStringLiteral("Courier New");
    ColorValue foreColor = 0;
    ColorValue backColor = 0xFFFFFF;

    // SmartColor: the swatches in the order of their buttons, see TagSwatch.
    std::array<ColorValue, 6> swatches{DefaultColour::Tables,   DefaultColour::Frames,       DefaultColour::Links,
                                       DefaultColour::Comments, DefaultColour::ServerBlocks, DefaultColour::OtherTags};
    bool aspBold = true;
    bool codingOff = false;

    // File Types
    QStringList docTypes;
    QStringList imageTypes;

    // Customizations: the custom bar's buttons and the reference tree's custom list.
    std::array<QString, 6> customCaptions;
    std::array<QString, 6> customTexts;
    QStringList customList;

    // FTP
    QString ftpUrl;
    QString ftpUserName;
    QString ftpPassword;
    // The password box was changed since it was filled. An unchanged password that the
    // secret store already keeps is not written again, so a store that could not be reached
    // when the dialog opened never makes OK forget the password.
    bool ftpPasswordEdited = false;

    // XML Helpers
    bool xmlCase = true;
    bool xmlQuotes = false;
    bool xmlEmptySlash = true;

    // Document Type Definitions
    int xhtml = 0; // 0 Transitional, 1 Strict, 2 Frameset
    bool smil = true;
    bool svg = false;
    bool openBook = true;
    bool wml = false;
    bool x3d = false;

    // Preview Settings
    std::array<QString, 3> browsers{QStringLiteral("None"), QStringLiteral("None"), QStringLiteral("None")};
    QString refreshRate = QStringLiteral("7"); // seconds, as typed
    bool verticalSplit = true;
    QString editPercent = QStringLiteral("50"); // as typed
};

// The colour buttons of the SmartColor page, in their order; the main window's tag colours
// number the last two the other way round.
enum TagSwatch { SwatchTables, SwatchFrames, SwatchLinks, SwatchComments, SwatchAsp, SwatchOther };

// The main window's tag colours Color1 to Color6 (tables, frames, links, comments, other
// tags, ASP blocks) from the swatches.
std::array<ColorValue, 6> tagColorsFromSwatches(const std::array<ColorValue, 6> &swatches);

// The values as the store holds them, with the defaults of a first start. The fields the
// dialog takes from the main window instead (font, refresh rate, file types, custom
// captions) are left at their defaults; the password is read from the secret store.
SettingsValues readStoredSettings();

// A field OK refuses, and what the user is told.
struct SettingsProblem
{
    enum Field { RefreshRate, EditPercent, FontSize } field;
    QString message;
};

// The first field OK refuses, in the order the user is told of them, or nothing when every
// field is acceptable.
std::optional<SettingsProblem> settingsProblem(const SettingsValues &values);
// Whether the leading number of a typed or stored editor font size is one the pane can show.
bool isEditorFontSize(const QString &size);

// A browser must be a program the user may start: an existing file (links followed) with
// execute permission.
bool isProgramFile(const QString &path);

// Writes every value to the store in one batch, so each settings file is written once.
// False when the store could not save them (they stay in memory and are saved with the
// next save).
bool writeSettingsValues(const SettingsValues &values);

// The whole part of the refresh rate's numeric value, as the running program uses it.
int refreshRateSeconds(const QString &typed);
