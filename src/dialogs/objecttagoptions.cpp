/*
 * Reads and writes the object tag options through settings keys. Loading parses each stored text.
 * Truth values fall back to the default when they can't be read. Numbers are rounded and clamped,
 * and the case and CodeBase flag are then narrowed to their allowed values. Saving writes all
 * eight keys inside one batch and reports whether every write and the batch succeeded.
 */
#include "objecttagoptions.h"

#include "formats/valueforms.h"
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"

#include <algorithm>
#include <limits>

namespace {

bool readTruth(const SettingsStore &store, const SettingKey &key, bool fallback)
{
    // Text that truthValue can't read gives the fallback.
    return truthValue(key.read(store)).value_or(fallback);
}

// A whole number within [low, high]; fallback when the text is no number.
int readWithin(const SettingsStore &store, const SettingKey &key, int fallback, int low, int high)
{
    const std::optional<double> number = numberValue(key.read(store));
    if (!number)
        return fallback;
    return std::clamp(roundHalfToEven(*number), low, high);
}

} // namespace

ObjectTagOptions loadObjectTagOptions(const SettingsStore &store)
{
    const ObjectTagOptions defaults;
    constexpr int Low = std::numeric_limits<qint16>::min();
    constexpr int High = std::numeric_limits<qint16>::max();
    ObjectTagOptions options;
    options.tagClassId = readTruth(store, Keys::ObjectTagClassID, defaults.tagClassId);
    options.obj = readTruth(store, Keys::ObjectTagObj, defaults.obj);
    // The case is read over the full qint16 range first, then narrowed. "2.4" rounds to 2 and is
    // kept, "3" becomes 0, and unreadable text gives the default, 0.
    const int letterCase = readWithin(store, Keys::ObjectTagCase, defaults.tagCase, Low, High);
    options.tagCase = quint8(letterCase >= 0 && letterCase <= 2 ? letterCase : 0);
    options.lines = readTruth(store, Keys::ObjectTagLines, defaults.lines);
    options.width = qint16(readWithin(store, Keys::ObjectTagWidth, defaults.width, Low, High));
    options.height = qint16(readWithin(store, Keys::ObjectTagHeight, defaults.height, Low, High));
    // The flag is a check box's state: ticked or not.
    options.inclCode = quint8(readWithin(store, Keys::ObjectTagInclCode, defaults.inclCode, Low, High) != 0 ? 1 : 0);
    // The CodeBase text is taken as read, with no check and no fallback.
    options.code = Keys::ObjectTagCode.read(store);
    return options;
}

bool saveObjectTagOptions(SettingsStore &store, const ObjectTagOptions &options)
{
    // The writes are grouped in one batch, and finish() reports whether that batch was saved.
    SettingsStore::Batch batch(store);
    bool saved = Keys::ObjectTagClassID.write(store, truthText(options.tagClassId));
    // The write comes before the "&&", so every key is still written after an earlier one fails.
    // saved stays false once any write fails.
    saved = Keys::ObjectTagObj.write(store, truthText(options.obj)) && saved;
    saved = Keys::ObjectTagCase.write(store, QString::number(options.tagCase)) && saved;
    saved = Keys::ObjectTagLines.write(store, truthText(options.lines)) && saved;
    saved = Keys::ObjectTagWidth.write(store, QString::number(options.width)) && saved;
    saved = Keys::ObjectTagHeight.write(store, QString::number(options.height)) && saved;
    saved = Keys::ObjectTagInclCode.write(store, QString::number(options.inclCode)) && saved;
    saved = Keys::ObjectTagCode.write(store, options.code) && saved;
    return batch.finish() && saved;
}
