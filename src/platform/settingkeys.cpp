/*
 * Gives each named setting its typed reading and writing. A SettingKey carries application,
 * section, key and default text and hands them to the settings store, turning the stored text into
 * a number, colour, whole number or truth value on the way. A SettingList keeps a list as a
 * "Count" plus numbered keys in one section. Calls without a store argument go to
 * SettingsStore::instance(). The Keys namespace then defines every setting, either as a constant
 * or as a function that builds the key for a row or index, together with the default each reader
 * falls back on.
 */
#include "settingkeys.h"

#include "settingsstore.h"
#include "formats/valueforms.h"

#include <QDir>

#include <cmath>

SettingsStore &SettingKey::store() const
{
    return SettingsStore::instance();
}

QString SettingKey::read() const
{
    return read(store());
}

QString SettingKey::read(const SettingsStore &from) const
{
    return from.read(app, section, key, defaultText);
}

bool SettingKey::write(const QString &value) const
{
    return write(store(), value);
}

bool SettingKey::write(SettingsStore &to, const QString &value) const
{
    return to.write(app, section, key, value);
}

bool SettingKey::isStored() const
{
    // A marker that starts with a control character is used as the default, so a stored value
    // equal to the real default still counts as stored; only a stored text identical to the marker
    // would read as absent.
    const QString absent = QStringLiteral("\x01absent");
    return store().read(app, section, key, absent) != absent;
}

double SettingKey::number() const
{
    // An absent key reaches readNumber as empty text, so the default text's numeric value is
    // returned.
    return readNumber(store(), app, section, key, numericValue(defaultText));
}

ColorValue SettingKey::color() const
{
    // Checked before converting: a value beyond the type's range has no defined conversion.
    const double value = number();
    // The negated form also sends NaN to the default, since every comparison with NaN is false.
    // The default is masked so that it too lands in range; a stored "-1" gives the default's
    // colour.
    if (!(value >= 0 && value <= double(CharFormat::ColorMask)))
        return ColorValue(std::llround(numericValue(defaultText))) & CharFormat::ColorMask;
    return ColorValue(std::llround(value));
}

int SettingKey::whole() const
{
    return whole(store());
}

int SettingKey::whole(const SettingsStore &from) const
{
    // A default that is no whole number makes the fallback 0.
    const int fallback = wholeNumber(defaultText).value_or(0);
    const std::optional<int> value = wholeNumber(read(from));
    return value.value_or(fallback);
}

bool SettingKey::truth() const
{
    const std::optional<bool> value = truthValue(read());
    // Stored text that is neither truth nor number falls back to the default's truth value, and
    // then to false.
    return value.value_or(truthValue(defaultText).value_or(false));
}

bool SettingKey::checked() const
{
    // Only a value equal to 1 ticks the box: "0", "2" or text that is no number leave it unticked.
    return numericValue(read()) == 1;
}

QStringList SettingList::read() const
{
    return read(SettingsStore::instance());
}

QStringList SettingList::read(const SettingsStore &store) const
{
    // "-1" marks an absent Count; a stored "-1" is treated the same way and also keeps the
    // built-in list.
    const QString count = store.read(app, section, QStringLiteral("Count"), QStringLiteral("-1"));
    if (count == QLatin1String("-1"))
        return builtIn;
    const std::optional<int> n = wholeNumber(count);
    // A Count that is no whole number, or is negative, keeps the built-in list too.
    if (!n || *n < 0)
        return builtIn;
    QStringList entries;
    // At most 100000 entries are read, however large the stored Count. A missing numbered key
    // comes back as the text "-1".
    for (int i = 0; i < std::min(*n, 100000); ++i)
        entries << store.read(app, section, QString::number(i), QStringLiteral("-1"));
    return entries;
}

bool SettingList::write(const QStringList &entries) const
{
    SettingsStore &store = SettingsStore::instance();
    // The batch saves the Count and every entry in one save at finish; inside it each write
    // returns true.
    SettingsStore::Batch batch(store);
    bool saved = store.write(app, section, QStringLiteral("Count"), QString::number(entries.size()));
    for (int i = 0; i < entries.size(); ++i)
        saved = store.write(app, section, QString::number(i), entries[i]) && saved;
    // The batch's own result reports any save that failed.
    return batch.finish() && saved;
}

namespace Keys {

const QString MainApplication = QStringLiteral("QuorvaneX");
const QString StateApplication = QStringLiteral("QX");
const QString OrganizerApplication = QStringLiteral("Tessel Organizer");

namespace {

SettingKey main(const char *section, const char *key, const char *defaultText)
{
    // All four names are Latin-1 literals; main() puts the key under "QuorvaneX" and state() under
    // "QX".
    return {MainApplication, QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(defaultText)};
}

SettingKey state(const char *section, const char *key, const char *defaultText)
{
    return {StateApplication, QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(defaultText)};
}

// Where the site pane starts: the program's own folder is not the user's to write in here.
QString homeFolder()
{
    return QDir::homePath();
}

} // namespace

SettingKey browser(int number)
{
    // The key is "Browser" followed by the number, for example "Browser2", with "None" as the
    // default.
    return main("Settings", QStringLiteral("Browser%1").arg(number).toLatin1().constData(), "None");
}

const SettingKey Fontsize = main("Settings", "Fontsize", "8.5");
const SettingKey Fontname = main("Settings", "Fontname", "Courier New");
const SettingKey RefreshRate = main("Settings", "RefreshRate", "7");
const SettingKey WordWrap = main("Settings", "WordWrap", "0");
const SettingKey AutoTab = main("Settings", "AutoTab", "1");
const SettingKey PopupTag = main("Settings", "PopupTag", "1");
const SettingKey VerticalMain = main("Settings", "VerticalMain", "True");
const SettingKey EditPercent = main("Settings", "EditPercent", "50");

const SettingKey Tables = main("Colors", "Tables", "8388736");
const SettingKey Frames = main("Colors", "Frames", "192");
const SettingKey Links = main("Colors", "Links", "8388608");
const SettingKey Comments = main("Colors", "Comments", "8421504");
const SettingKey Other = main("Colors", "Other", "32768");
const SettingKey AspColor = main("Colors", "ASP", "6776628");
const SettingKey ForeColor = main("Colors", "ForeColor", "0");
const SettingKey BackColor = main("Colors", "BackColor", "16777215");
const SettingKey OnOff = main("Colors", "OnOff", "False");
const SettingKey AspBold = main("Colors", "ASP-Bold", "1");

const SettingKey DtdXhtml = main("DTD", "XHTML", "0");
const SettingKey DtdSmil = main("DTD", "Smil", "1");
const SettingKey DtdSvg = main("DTD", "Svg", "0");
const SettingKey DtdOpen = main("DTD", "Open", "1");
const SettingKey DtdWml = main("DTD", "WML", "0");
const SettingKey DtdX3d = main("DTD", "X3D", "0");

const SettingKey AutoQuote = main("XML", "AutoQuote", "0");
const SettingKey AutoEmptySlash = main("XML", "AutoEmptySlash", "1");
const SettingKey AutoCase = main("XML", "AutoCase", "1");

const SettingList Graphics{MainApplication, QStringLiteral("Graphics"), {".bmp", ".jpg", ".gif", ".png", ".wrl"}};
const SettingList DocTypes{MainApplication, QStringLiteral("DocTypes"),
                           {".asa", ".asp", ".css", ".hta", ".htm", ".html", ".inc", ".js", ".jsp", ".smil", ".txt",
                            ".vbs", ".xml"}};
const SettingList CustomTags{MainApplication, QStringLiteral("CustomTags"), {}};

SettingKey customCaption(int row)
{
    // The key is "0" followed by the row and the default caption counts from 1: row 0 gives key
    // "00" and default "Custom1".
    return {MainApplication, QStringLiteral("Custom"), QStringLiteral("0%1").arg(row), QStringLiteral("Custom%1").arg(row + 1)};
}

SettingKey customText(int row)
{
    // The text's key is "1" followed by the row, so row 2 gives "12"; it has no default text.
    return {MainApplication, QStringLiteral("Custom"), QStringLiteral("1%1").arg(row), QString()};
}

const SettingKey FtpUrl = main("Direct", "FTPURL", "");
const SettingKey FtpUserName = main("Direct", "FTPUserName", "");
const SettingKey FtpPassword = main("Direct", "FTPPassword", "");

SettingKey siteDrive()
{
    // The home folder is looked up each time the key is built, not once at start.
    return {MainApplication, QStringLiteral("Direct"), QStringLiteral("Drive"), homeFolder()};
}

SettingKey siteDirectory()
{
    return {MainApplication, QStringLiteral("Direct"), QStringLiteral("Director"), homeFolder()};
}

SettingKey siteFilePath()
{
    return {MainApplication, QStringLiteral("Direct"), QStringLiteral("FilePath"), homeFolder()};
}

const SettingKey ShowStart = main("Startup", "ShowStart", "yes");

const SettingKey ObjectTagClassID = main("Options", "TagClassID", "True");
const SettingKey ObjectTagObj = main("Options", "Obj", "True");
const SettingKey ObjectTagCase = main("Options", "TagCase", "0");
const SettingKey ObjectTagLines = main("Options", "Lines", "True");
const SettingKey ObjectTagWidth = main("Options", "Width", "80");
const SettingKey ObjectTagHeight = main("Options", "Height", "30");
const SettingKey ObjectTagInclCode = main("Options", "InclCode", "0");
const SettingKey ObjectTagCode = main("Options", "Code", "http://");

// The window, pane and bar states live under the "QX" application, apart from the main settings.
const SettingKey WindowState = state("Previous", "WindowState", "2");
const SettingKey WindowTop = state("Previous", "Top", "50");
const SettingKey WindowLeft = state("Previous", "Left", "50");
const SettingKey WindowWidth = state("Previous", "Width", "600");
const SettingKey WindowHeight = state("Previous", "Height", "400");
const SettingKey ToolbarShown = state("Previous", "Picture1", "True");
const SettingKey SitePaneShown = state("Previous", "Picture11", "True");
const SettingKey ColorBarShown = state("Previous", "Picture14", "True");
const SettingKey CustomBarShown = state("Previous", "Picture15", "True");
const SettingKey SitePaneHeight = state("Previous", "Pic11Height", "2600");

SettingKey recentFile(int index)
{
    // The key is the bare index, for example "0" for the first recent file.
    return {StateApplication, QStringLiteral("RecentFiles"), QString::number(index), QString()};
}

const SettingKey FontCount = state("Fonts", "Number", "-1");

SettingKey fontName(int index)
{
    return {StateApplication, QStringLiteral("Fonts"), QString::number(index), QString()};
}

const QString AgendaSection = QStringLiteral("Data");
// The row count defaults to "1", which counts the placeholder row.
const SettingKey AgendaRows{OrganizerApplication, AgendaSection, QStringLiteral("Number"), QStringLiteral("1")};

SettingKey agendaDate(int row)
{
    return {OrganizerApplication, AgendaSection, QString::number(row), QString()};
}

SettingKey agendaText(int row)
{
    // A row's text sits under "A" and the row number, so row 3 gives "A3" beside the date under
    // "3".
    return {OrganizerApplication, AgendaSection, QStringLiteral("A%1").arg(row), QString()};
}

const SettingKey PhoneCount{OrganizerApplication, QStringLiteral("Phone"), QStringLiteral("Number"), QStringLiteral("0")};

SettingKey phoneEntry(int index)
{
    return {OrganizerApplication, QStringLiteral("Phone"), QString::number(index), QString()};
}

// The favourites count is kept under "URLS", not under "Number" as the phone list's is.
const SettingKey FavouriteCount{OrganizerApplication, QStringLiteral("URL"), QStringLiteral("URLS"), QStringLiteral("0")};

SettingKey favouriteEntry(int index)
{
    return {OrganizerApplication, QStringLiteral("URL"), QString::number(index), QString()};
}

const SettingKey RegAdded = state("Extras", "RegAdded", "False");
const SettingKey UseIE = state("Extras", "UseIE", "");

} // namespace Keys
