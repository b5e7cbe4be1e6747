/*
 * Reads, checks and writes the settings dialog's values. readStoredSettings fills a SettingsValues
 * from the store's keys and the protected password. settingsProblem checks the three typed numbers
 * against fixed ranges before OK accepts them. writeSettingsValues writes every field back inside
 * one store batch. Check boxes are stored as "1" or "0" text, colours as decimal numbers, and
 * typed fields as the user typed them.
 */
#include "settingsvalues.h"

#include "mainwindowsettings.h"

#include "formats/valueforms.h"
#include "platform/protectedsetting.h"
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"

#include <QFileInfo>

#include <cmath>

namespace {

// A checked box goes to the store as "1" and an unchecked one as "0", which wholeIsOne reads back
// as ticked and unticked.
QString stateText(bool checked)
{
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

// A box filled from a whole number is ticked only by the value 1.
bool wholeIsOne(const SettingKey &key)
{
    // A missing or unreadable value gives an empty optional, which is unequal to 1, so the box
    // starts unticked; a stored "2" leaves it unticked too.
    return wholeNumber(key.read()) == 1;
}

// Refresh rate and share of the window, in seconds and percent.
struct Range
{
    double low;
    double high;
};
constexpr Range RefreshRange{1, 30};
constexpr Range PercentRange{0, 100};
// Sizes the editing pane can show; below one point nothing can be read.
constexpr Range FontSizeRange{1, 1638};

// Both ends count, so a refresh rate of 1 or 30 passes; an empty optional, where no number was
// typed, never passes.
bool inRange(std::optional<double> value, Range range)
{
    return value && *value >= range.low && *value <= range.high;
}

} // namespace

std::array<ColorValue, 6> tagColorsFromSwatches(const std::array<ColorValue, 6> &swatches)
{
    // The swatches keep ASP before Other, while the window's colours put Other fifth and ASP
    // sixth, so the last two trade places here.
    return {swatches[SwatchTables], swatches[SwatchFrames], swatches[SwatchLinks],
            swatches[SwatchComments], swatches[SwatchOther], swatches[SwatchAsp]};
}

SettingsValues readStoredSettings()
{
    SettingsValues v;
    v.popupTag = Keys::PopupTag.checked();
    v.autoTab = Keys::AutoTab.checked();
    v.wordWrap = Keys::WordWrap.checked();
    v.foreColor = readColorSetting(Keys::ForeColor);
    v.backColor = readColorSetting(Keys::BackColor);

    v.swatches[SwatchTables] = readColorSetting(Keys::Tables);
    v.swatches[SwatchFrames] = readColorSetting(Keys::Frames);
    v.swatches[SwatchLinks] = readColorSetting(Keys::Links);
    v.swatches[SwatchComments] = readColorSetting(Keys::Comments);
    v.swatches[SwatchAsp] = readColorSetting(Keys::AspColor);
    v.swatches[SwatchOther] = readColorSetting(Keys::Other);
    v.aspBold = wholeIsOne(Keys::AspBold);
    v.codingOff = Keys::OnOff.truth();

    for (int r = 0; r < 6; ++r)
        v.customTexts[r] = Keys::customText(r).read();
    v.customList = Keys::CustomTags.read();

    v.ftpUrl = Keys::FtpUrl.read();
    v.ftpUserName = Keys::FtpUserName.read();
    v.ftpPassword = readProtected();

    v.xmlCase = readRoundedSetting(Keys::AutoCase) == 1;
    v.xmlQuotes = readRoundedSetting(Keys::AutoQuote) == 1;
    v.xmlEmptySlash = readRoundedSetting(Keys::AutoEmptySlash) == 1;

    // A stored choice that names none of the three options gives the first.
    const int xhtml = wholeNumber(Keys::DtdXhtml.read()).value_or(0);
    // A stored 3 or -1 becomes 0, and so does an unreadable value through value_or.
    v.xhtml = xhtml >= 0 && xhtml <= 2 ? xhtml : 0;
    v.smil = wholeIsOne(Keys::DtdSmil);
    v.svg = wholeIsOne(Keys::DtdSvg);
    v.openBook = wholeIsOne(Keys::DtdOpen);
    v.wml = wholeIsOne(Keys::DtdWml);
    v.x3d = wholeIsOne(Keys::DtdX3d);

    // The store's browser keys are numbered from 1, the array from 0.
    for (int i = 0; i < 3; ++i)
        v.browsers[i] = Keys::browser(i + 1).read();
    v.verticalSplit = Keys::VerticalMain.is(QStringLiteral("True"));
    v.editPercent = Keys::EditPercent.read();
    return v;
}

std::optional<SettingsProblem> settingsProblem(const SettingsValues &values)
{
    // The checks run in the order the user is told of them, so a bad refresh rate is reported even
    // when the percent is bad too.
    if (!inRange(numberValue(values.refreshRate), RefreshRange))
        return SettingsProblem{SettingsProblem::RefreshRate,
                               QStringLiteral("Refresh Rate Needs to be between 1 and 30 seconds.")};
    if (!inRange(numberValue(values.editPercent), PercentRange))
        return SettingsProblem{SettingsProblem::EditPercent,
                               QStringLiteral("Percent of editing space must be between 0 and 100.")};
    // The size is its leading number, so "10 pt" is 10.
    if (!isEditorFontSize(values.fontSize))
        return SettingsProblem{SettingsProblem::FontSize,
                               QStringLiteral("Editor Font Size needs to be between 1 and 1638.")};
    return std::nullopt;
}

bool isEditorFontSize(const QString &size)
{
    // The value is the leading number, so "10 pt" passes while "0.5" and "2000" fail.
    return inRange(numericValue(size), FontSizeRange);
}

bool isProgramFile(const QString &path)
{
    // QFileInfo follows symbolic links, so a link to a program passes; a folder never passes
    // because it is not a file.
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

int refreshRateSeconds(const QString &typed)
{
    // Floors the numeric value, so "12.7" gives 12.
    return int(std::floor(numericValue(typed)));
}

bool writeSettingsValues(const SettingsValues &v)
{
    // The batch gathers every write so that finish writes each settings file once; its result
    // counts along with each key's.
    SettingsStore::Batch batch(SettingsStore::instance());
    bool saved = true;
    // Every key is written even after one fails; saved only records that some write failed.
    const auto write = [&saved](const SettingKey &key, const QString &value) { saved = key.write(value) && saved; };
    const auto writeList = [&saved](const SettingList &list, const QStringList &entries) {
        saved = list.write(entries) && saved;
    };

    write(Keys::OnOff, stateText(v.codingOff));
    for (int i = 0; i < 3; ++i)
        write(Keys::browser(i + 1), v.browsers[i]);
    write(Keys::Tables, QString::number(v.swatches[SwatchTables]));
    write(Keys::Frames, QString::number(v.swatches[SwatchFrames]));
    write(Keys::Links, QString::number(v.swatches[SwatchLinks]));
    write(Keys::Comments, QString::number(v.swatches[SwatchComments]));
    write(Keys::AspColor, QString::number(v.swatches[SwatchAsp]));
    write(Keys::Other, QString::number(v.swatches[SwatchOther]));
    write(Keys::AspBold, stateText(v.aspBold));
    write(Keys::DtdXhtml, QString::number(v.xhtml));
    write(Keys::DtdSmil, stateText(v.smil));
    write(Keys::DtdSvg, stateText(v.svg));
    write(Keys::DtdOpen, stateText(v.openBook));
    write(Keys::DtdWml, stateText(v.wml));
    write(Keys::DtdX3d, stateText(v.x3d));
    write(Keys::ForeColor, QString::number(v.foreColor));
    write(Keys::BackColor, QString::number(v.backColor));
    write(Keys::RefreshRate, v.refreshRate);
    write(Keys::AutoQuote, stateText(v.xmlQuotes));
    write(Keys::AutoEmptySlash, stateText(v.xmlEmptySlash));
    write(Keys::AutoCase, stateText(v.xmlCase));
    // The size is stored as its number, to 15 significant digits, so "10 pt" goes in as 10.
    write(Keys::Fontsize, QString::number(numericValue(v.fontSize), 'g', 15));
    write(Keys::Fontname, v.fontName);
    write(Keys::WordWrap, stateText(v.wordWrap));
    write(Keys::AutoTab, stateText(v.autoTab));
    write(Keys::PopupTag, stateText(v.popupTag));
    writeList(Keys::Graphics, v.imageTypes);
    writeList(Keys::DocTypes, v.docTypes);
    for (int r = 0; r < 6; ++r)
        write(Keys::customCaption(r), v.customCaptions[r]);
    for (int r = 0; r < 6; ++r)
        write(Keys::customText(r), v.customTexts[r]);
    writeList(Keys::CustomTags, v.customList);
    write(Keys::VerticalMain, truthText(v.verticalSplit));
    write(Keys::EditPercent, v.editPercent);
    write(Keys::FtpUrl, v.ftpUrl);
    // A plain password an earlier version left in the file moves to the secret store.
    const QString storedPassword = Keys::FtpPassword.read();
    // When the box was not edited and the key is empty or holds the marker, nothing is written,
    // and the secret store keeps the password it has.
    if (v.ftpPasswordEdited || (storedPassword != protectedMarker() && !storedPassword.isEmpty())) {
        // Tells the user itself when no secret store can keep the password.
        writeProtected(v.ftpPassword);
    }
    write(Keys::FtpUserName, v.ftpUserName);
    // Reports success only when every key and the batch's final write succeeded.
    return batch.finish() && saved;
}
