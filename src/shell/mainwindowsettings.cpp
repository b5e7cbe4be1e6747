#include "mainwindowsettings.h"

#include "platform/settingsstore.h"
#include "platform/valueforms.h"

#include <cmath>

namespace {

const QString App = QStringLiteral("QuorvaneX");
const QString QX = QStringLiteral("QX");

ColorValue readColor(const SettingsStore &store, const QString &key, ColorValue defaultValue)
{
    const double value = readNumber(store, App, QStringLiteral("Colors"), key, double(defaultValue));
    if (value < 0 || value > double(CharFormat::ColorMask))
        return defaultValue;
    return ColorValue(std::llround(value));
}

int readRounded(const SettingsStore &store, const QString &app, const QString &section, const QString &key,
                int defaultValue)
{
    const double value = readNumber(store, app, section, key, defaultValue);
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return defaultValue;
    return roundHalfToEven(value);
}

bool shownUnlessFalse(const SettingsStore &store, const QString &key)
{
    return store.read(QX, QStringLiteral("Previous"), key, QStringLiteral("True")) != QLatin1String("False");
}

} // namespace

QStringList readSettingsList(const SettingsStore &store, const QString &section, const QStringList &builtIn)
{
    const QString count = store.read(App, section, QStringLiteral("Count"), QStringLiteral("-1"));
    if (count == QLatin1String("-1"))
        return builtIn;
    const std::optional<int> n = wholeNumber(count);
    if (!n || *n < 0)
        return builtIn;
    QStringList entries;
    for (int i = 0; i < std::min(*n, 100000); ++i)
        entries << store.read(App, section, QString::number(i), QStringLiteral("-1"));
    return entries;
}

void writeSettingsList(SettingsStore &store, const QString &section, const QStringList &entries)
{
    SettingsStore::Batch batch(store);
    store.write(App, section, QStringLiteral("Count"), QString::number(entries.size()));
    for (int i = 0; i < entries.size(); ++i)
        store.write(App, section, QString::number(i), entries[i]);
}

MainWindowSettings readMainWindowSettings(const SettingsStore &store, const QString &programFolder)
{
    MainWindowSettings s;
    const QString settings = QStringLiteral("Settings");
    s.fontSize = store.read(App, settings, QStringLiteral("Fontsize"), QStringLiteral("8.5"));
    s.fontName = store.read(App, settings, QStringLiteral("Fontname"), QStringLiteral("Courier New"));

    s.colors = {readColor(store, QStringLiteral("Tables"), 8388736), readColor(store, QStringLiteral("Frames"), 192),
                readColor(store, QStringLiteral("Links"), 8388608), readColor(store, QStringLiteral("Comments"), 8421504),
                readColor(store, QStringLiteral("Other"), 32768), readColor(store, QStringLiteral("ASP"), 6776628)};

    s.refreshRate = readRounded(store, App, settings, QStringLiteral("RefreshRate"), 7);
    s.wordWrap = readNumber(store, App, settings, QStringLiteral("WordWrap"), 0) == 1;
    const QString xml = QStringLiteral("XML");
    s.xmlQuotes = readRounded(store, App, xml, QStringLiteral("AutoQuote"), 0);
    s.xmlEmptySlash = readRounded(store, App, xml, QStringLiteral("AutoEmptySlash"), 1);
    s.xmlCase = readRounded(store, App, xml, QStringLiteral("AutoCase"), 1);

    s.imageTypes = readSettingsList(store, QStringLiteral("Graphics"),
                                    {".bmp", ".jpg", ".gif", ".png", ".wrl"});
    s.docTypes = readSettingsList(store, QStringLiteral("DocTypes"),
                                  {".asa", ".asp", ".css", ".hta", ".htm", ".html", ".inc", ".js", ".jsp",
                                   ".smil", ".txt", ".vbs", ".xml"});
    s.docTypes.sort(Qt::CaseInsensitive);
    for (int r = 0; r < 6; ++r)
        s.customCaptions[r] = store.read(App, QStringLiteral("Custom"), QStringLiteral("0%1").arg(r),
                                         QStringLiteral("Custom%1").arg(r + 1));

    const QString previous = QStringLiteral("Previous");
    const std::optional<int> state = wholeNumber(store.read(QX, previous, QStringLiteral("WindowState"), 2));
    s.windowState = state && *state >= 0 && *state <= 2 ? *state : 2;
    s.geometryTwips = QRect(readRounded(store, QX, previous, QStringLiteral("Left"), 50),
                            readRounded(store, QX, previous, QStringLiteral("Top"), 50),
                            readRounded(store, QX, previous, QStringLiteral("Width"), 600),
                            readRounded(store, QX, previous, QStringLiteral("Height"), 400));
    s.toolbarVisible = shownUnlessFalse(store, QStringLiteral("Picture1"));
    s.sitePaneVisible = shownUnlessFalse(store, QStringLiteral("Picture11"));
    s.colorBarVisible = shownUnlessFalse(store, QStringLiteral("Picture14"));
    s.customBarVisible = shownUnlessFalse(store, QStringLiteral("Picture15"));
    const int paneHeight = readRounded(store, QX, previous, QStringLiteral("Pic11Height"), 2600);
    s.sitePaneHeight = paneHeight > 0 ? paneHeight : 2600;

    for (int i = 0; i < 4; ++i)
        s.recentFiles[i] = store.read(QX, QStringLiteral("RecentFiles"), QString::number(i), QString());

    const QString direct = QStringLiteral("Direct");
    s.drive = store.read(App, direct, QStringLiteral("Drive"), programFolder);
    s.directory = store.read(App, direct, QStringLiteral("Director"), programFolder);
    s.filePath = store.read(App, direct, QStringLiteral("FilePath"), programFolder);
    s.tipsWanted = store.read(App, QStringLiteral("Startup"), QStringLiteral("ShowStart"), QStringLiteral("yes"))
                   == QLatin1String("yes");
    return s;
}
