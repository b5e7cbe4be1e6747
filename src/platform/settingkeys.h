#pragma once

#include "textengine/charformat.h"

#include <QString>
#include <QStringList>

#include <optional>

class SettingsStore;

// One stored setting: where it lives, what a reader gets when it is absent, and the forms
// its text is read in. Every setting the program keeps is named once, below.
struct SettingKey
{
    QString app;
    QString section;
    QString key;
    QString defaultText;

    QString read() const;                    // the stored text, or the default
    QString read(const SettingsStore &store) const;
    bool write(const QString &value) const;
    bool write(SettingsStore &store, const QString &value) const;
    int whole(const SettingsStore &store) const;
    bool isStored() const;

    // Numeric value of the text; the default's when the text has no leading number.
    double number() const;
    // Rounded whole number; the default's when the text is no number.
    int whole() const;
    // "True"/"False" in any case or a number; the default's when the text is neither.
    bool truth() const;
    // A colour: the numeric value rounded; the default's when that is no 24-bit colour.
    ColorValue color() const;
    // A check box state: ticked when the numeric value is 1.
    bool checked() const;
    // Exact comparison with a text, as some readers make it.
    bool is(const QString &text) const { return read() == text; }

    SettingsStore &store() const;
};

// A list kept as "Count" and the keys "0", "1", ... of one section. With no "Count" stored
// the reader keeps its built-in list.
struct SettingList
{
    QString app;
    QString section;
    QStringList builtIn;

    QStringList read() const;
    QStringList read(const SettingsStore &store) const;
    bool write(const QStringList &entries) const;
};

namespace Keys {

// Application "QuorvaneX", section "Settings"
SettingKey browser(int number); // "Browser1" to "Browser3"
extern const SettingKey Fontsize, Fontname, RefreshRate, WordWrap, AutoTab, PopupTag, VerticalMain, EditPercent;

// Section "Colors"
extern const SettingKey Tables, Frames, Links, Comments, Other, AspColor, ForeColor, BackColor, OnOff, AspBold;

// Section "DTD"
extern const SettingKey DtdXhtml, DtdSmil, DtdSvg, DtdOpen, DtdWml, DtdX3d;

// Section "XML"
extern const SettingKey AutoQuote, AutoEmptySlash, AutoCase;

// Lists
extern const SettingList Graphics, DocTypes, CustomTags;

// Section "Custom": caption and inserted text of custom button r (0 to 5)
SettingKey customCaption(int row);
SettingKey customText(int row);

// Section "Direct"
extern const SettingKey FtpUrl, FtpUserName, FtpPassword;
// The site pane's folders; their default is the user's home folder.
SettingKey siteDrive();
SettingKey siteDirectory();
SettingKey siteFilePath();

// Section "Startup"
extern const SettingKey ShowStart;

// Section "Options": how the object tag builder writes its tags
extern const SettingKey ObjectTagClassID, ObjectTagObj, ObjectTagCase, ObjectTagLines, ObjectTagWidth,
    ObjectTagHeight, ObjectTagInclCode, ObjectTagCode;

// Application "QX"
extern const SettingKey WindowState, WindowTop, WindowLeft, WindowWidth, WindowHeight;
extern const SettingKey ToolbarShown, SitePaneShown, ColorBarShown, CustomBarShown, SitePaneHeight;
SettingKey recentFile(int index); // "0" to "3"
extern const SettingKey FontCount;
SettingKey fontName(int index);
extern const SettingKey RegAdded, UseIE;

// Application "Tessel Organizer": the agenda rows in section "Data" (a date key under the
// row's number, its text under "A" and the number), the phone list in "Phone" and the
// favourites in "URL", each a count followed by numbered entries.
extern const QString AgendaSection;                 // "Data"
extern const SettingKey AgendaRows;                 // "Number", placeholder row included
SettingKey agendaDate(int row);
SettingKey agendaText(int row);
extern const SettingKey PhoneCount;                 // "Phone", "Number"
SettingKey phoneEntry(int index);
extern const SettingKey FavouriteCount;             // "URL", "URLS"
SettingKey favouriteEntry(int index);

// The applications as a whole.
extern const QString MainApplication;  // "QuorvaneX"
extern const QString StateApplication; // "QX"
extern const QString OrganizerApplication; // "Tessel Organizer"

} // namespace Keys
