#include "mainwindowsettings.h"

#include "platform/settingkeys.h"
#include "platform/valueforms.h"

#include <cmath>

namespace {

ColorValue readColor(const SettingKey &key)
{
    const double value = key.number();
    if (value < 0 || value > double(CharFormat::ColorMask))
        return ColorValue(numericValue(key.defaultText));
    return ColorValue(std::llround(value));
}

int readRounded(const SettingKey &key)
{
    const double value = key.number();
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return roundHalfToEven(numericValue(key.defaultText));
    return roundHalfToEven(value);
}

bool shownUnlessFalse(const SettingKey &key)
{
    return !key.is(QStringLiteral("False"));
}

} // namespace

MainWindowSettings readMainWindowSettings()
{
    MainWindowSettings s;
    s.fontSize = Keys::Fontsize.read();
    s.fontName = Keys::Fontname.read();
    s.colors = {readColor(Keys::Tables), readColor(Keys::Frames), readColor(Keys::Links),
                readColor(Keys::Comments), readColor(Keys::Other), readColor(Keys::AspColor)};
    s.refreshRate = readRounded(Keys::RefreshRate);
    s.wordWrap = Keys::WordWrap.checked();
    s.xmlQuotes = readRounded(Keys::AutoQuote);
    s.xmlEmptySlash = readRounded(Keys::AutoEmptySlash);
    s.xmlCase = readRounded(Keys::AutoCase);
    s.imageTypes = Keys::Graphics.read();
    s.docTypes = Keys::DocTypes.read();
    s.docTypes.sort(Qt::CaseInsensitive);
    for (int r = 0; r < 6; ++r)
        s.customCaptions[r] = Keys::customCaption(r).read();

    const int state = Keys::WindowState.whole();
    s.windowState = state >= 0 && state <= 2 ? state : 2;
    s.geometryTwips = QRect(readRounded(Keys::WindowLeft), readRounded(Keys::WindowTop),
                            readRounded(Keys::WindowWidth), readRounded(Keys::WindowHeight));
    s.toolbarVisible = shownUnlessFalse(Keys::ToolbarShown);
    s.sitePaneVisible = shownUnlessFalse(Keys::SitePaneShown);
    s.colorBarVisible = shownUnlessFalse(Keys::ColorBarShown);
    s.customBarVisible = shownUnlessFalse(Keys::CustomBarShown);
    const int paneHeight = readRounded(Keys::SitePaneHeight);
    s.sitePaneHeight = paneHeight > 0 ? paneHeight : 2600;

    for (int i = 0; i < 4; ++i)
        s.recentFiles[i] = Keys::recentFile(i).read();
    s.drive = Keys::siteDrive().read();
    s.directory = Keys::siteDirectory().read();
    s.filePath = Keys::siteFilePath().read();
    s.tipsWanted = Keys::ShowStart.is(QStringLiteral("yes"));
    return s;
}
