/*
 * Turns the main window's stored settings into a MainWindowSettings value and back, and converts
 * the window's placement between widget pixels and stored twips. readMainWindowSettings reads each
 * key once and replaces unusable values with defaults or fixed fallbacks. saveMainWindowState
 * writes only the bars, placement, site folders and recent files, all inside one store batch.
 * windowPlacementTwips and applyWindowPlacement are the two halves of the placement round trip:
 * the first records position and size, and the second resizes before it moves so that its
 * reachability test uses the restored size.
 */
#include "mainwindowsettings.h"

#include "settingsvalues.h"

#include "formats/valueforms.h"
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"
#include "textengine/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

ColorValue readColorSetting(const SettingKey &key)
{
    return key.color();
}

int readRoundedSetting(const SettingKey &key)
{
    const double value = key.number();
    // NaN, infinity or a magnitude above 1e9 counts as unusable; the key's default text is then
    // parsed and rounded the same way as a stored value would be.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return roundHalfToEven(numericValue(key.defaultText));
    return roundHalfToEven(value);
}

namespace {

bool shownUnlessFalse(const SettingKey &key)
{
    // Only a value that key.is matches against "False" hides the bar; any other value leaves it
    // shown.
    return !key.is(QStringLiteral("False"));
}

} // namespace

MainWindowSettings readMainWindowSettings()
{
    MainWindowSettings s;
    s.fontSize = Keys::Fontsize.read();
    // A size edited beyond what the settings dialog accepts would show every glyph as a box.
    if (!isEditorFontSize(s.fontSize))
        s.fontSize = Keys::Fontsize.defaultText;
    s.fontName = Keys::Fontname.read();
    s.colors = {readColorSetting(Keys::Tables), readColorSetting(Keys::Frames), readColorSetting(Keys::Links),
                readColorSetting(Keys::Comments), readColorSetting(Keys::Other), readColorSetting(Keys::AspColor)};
    s.refreshRate = readRoundedSetting(Keys::RefreshRate);
    s.wordWrap = Keys::WordWrap.checked();
    s.xmlQuotes = readRoundedSetting(Keys::AutoQuote);
    s.xmlEmptySlash = readRoundedSetting(Keys::AutoEmptySlash);
    s.xmlCase = readRoundedSetting(Keys::AutoCase);
    s.imageTypes = Keys::Graphics.read();
    s.docTypes = Keys::DocTypes.read();
    // Sorted without regard to case, so the list order does not depend on how the store returned
    // it.
    s.docTypes.sort(Qt::CaseInsensitive);
    // Six captions, one for each custom tab that Load retitles (tabs 1 to 6).
    for (int r = 0; r < 6; ++r)
        s.customCaptions[r] = Keys::customCaption(r).read();

    const int state = Keys::WindowState.whole();
    // Any stored state outside 0..2 falls back to 2; for example, 5 or -1 both give 2.
    s.windowState = state >= 0 && state <= 2 ? state : 2;
    // Each side goes through readRoundedSetting on its own, so one bad value resets only that side
    // to its default.
    s.geometryTwips = QRect(readRoundedSetting(Keys::WindowLeft), readRoundedSetting(Keys::WindowTop),
                            readRoundedSetting(Keys::WindowWidth), readRoundedSetting(Keys::WindowHeight));
    s.toolbarVisible = shownUnlessFalse(Keys::ToolbarShown);
    s.sitePaneVisible = shownUnlessFalse(Keys::SitePaneShown);
    s.colorBarVisible = shownUnlessFalse(Keys::ColorBarShown);
    s.customBarVisible = shownUnlessFalse(Keys::CustomBarShown);
    const int paneHeight = readRoundedSetting(Keys::SitePaneHeight);
    // A height of zero or less becomes 2600; setSitePaneHeight later applies its own floor of 100.
    s.sitePaneHeight = paneHeight > 0 ? paneHeight : 2600;

    for (int i = 0; i < 4; ++i)
        s.recentFiles[i] = Keys::recentFile(i).read();
    s.drive = Keys::siteDrive().read();
    s.directory = Keys::siteDirectory().read();
    s.filePath = Keys::siteFilePath().read();
    s.tipsWanted = Keys::ShowStart.is(QStringLiteral("yes"));
    return s;
}

bool saveMainWindowState(const MainWindowSettings &s)
{
    SettingsStore::Batch batch(SettingsStore::instance());
    bool saved = true;
    // key.write is evaluated before the &&, so every key is still written after a failure; saved
    // only records whether any write failed.
    const auto write = [&saved](const SettingKey &key, const QString &value) { saved = key.write(value) && saved; };
    write(Keys::ToolbarShown, truthText(s.toolbarVisible));
    write(Keys::SitePaneShown, truthText(s.sitePaneVisible));
    write(Keys::SitePaneHeight, QString::number(s.sitePaneHeight));
    write(Keys::ColorBarShown, truthText(s.colorBarVisible));
    write(Keys::CustomBarShown, truthText(s.customBarVisible));
    write(Keys::WindowTop, QString::number(s.geometryTwips.y()));
    write(Keys::WindowLeft, QString::number(s.geometryTwips.x()));
    write(Keys::WindowWidth, QString::number(s.geometryTwips.width()));
    write(Keys::WindowHeight, QString::number(s.geometryTwips.height()));
    write(Keys::WindowState, QString::number(s.windowState));
    write(Keys::siteDrive(), s.drive);
    write(Keys::siteDirectory(), s.directory);
    write(Keys::siteFilePath(), s.filePath);
    for (int i = 0; i < 4; ++i)
        write(Keys::recentFile(i), s.recentFiles[i]);
    // finish runs whatever the earlier writes did; the result is false if any single write failed
    // or the batch itself failed.
    return batch.finish() && saved;
}

QRect windowPlacementTwips(const QWidget &window)
{
    // The position comes from pos(), the frame's corner, and the size from size(), the client
    // area, which is the pairing applyWindowPlacement restores.
    return QRect(window.pos() * TwipsPerPixel, window.size() * TwipsPerPixel);
}

void applyWindowPlacement(QWidget &window, const QRect &twips)
{
    // Resizing first makes window.width() and height() below reflect the restored size.
    window.resize(twips.size() / TwipsPerPixel);
    QPoint position = twips.topLeft() / TwipsPerPixel;
    // A placement saved on a screen that is gone (or edited by hand) would open the window
    // where nobody can reach it: its top edge, where the title bar sits, must be on a screen.
    const QRect topEdge(position, QSize(window.width(), std::min(window.height(), 24)));
    const QList<QScreen *> screens = QGuiApplication::screens();
    const bool reachable = std::any_of(screens.cbegin(), screens.cend(), [&topEdge](const QScreen *screen) {
        return screen->availableGeometry().intersects(topEdge);
    });
    // Only the position changes, and the restored size is kept; with no primary screen the stored
    // position stays even when it is unreachable.
    if (!reachable && QGuiApplication::primaryScreen())
        position = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    window.move(position);
}
