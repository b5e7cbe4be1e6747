/*
 * Turns the fields of the background sound dialog into the one element of the tab that is showing:
 * an embedded player, a sound level display or a background sound.
 */
#include "soundmarkup.h"

#include "tagmarkup.h"

// The patterns without a dot also offer any name that merely ends in those letters.
const QString SoundFileFilter = QStringLiteral("Sound Files (*.AU;*.MID;*.RMI;*.WAV)|*.AU;*MID;*RMI;*.WAV");

QString soundMarkup(const SoundFields &f)
{
    // Any panel value other than Embed or Audioscope, Background among them, gives the background
    // sound.
    switch (f.panel) {
    case SoundFields::Embed:
        // The player's two check boxes always write true or false, and a greyed box writes false.
        return TagBuilder(QStringLiteral("<embed"))
            .mandatory(QStringLiteral("src"), f.embedSource)
            .mandatory(QStringLiteral("autostart"), isTicked(f.startOnLoad) ? QStringLiteral("true") : QStringLiteral("false"))
            .mandatory(QStringLiteral("hidden"), isTicked(f.controlsHidden) ? QStringLiteral("true") : QStringLiteral("false"))
            .piece(QStringLiteral(">"))
            .text();
    case SoundFields::Audioscope:
        return TagBuilder(QStringLiteral("<audioscope"))
            .optional(QStringLiteral("align"), f.align)
            .optional(QStringLiteral("border"), f.border)
            .optional(QStringLiteral("width"), f.width)
            .optional(QStringLiteral("height"), f.height)
            .optional(QStringLiteral("leftcolor"), f.leftColor)
            .optional(QStringLiteral("rightcolor"), f.rightColor)
            .piece(QStringLiteral("></audioscope>"))
            .text();
    default:
        return TagBuilder(QStringLiteral("<bgsound"))
            .mandatory(QStringLiteral("src"), f.source)
            .optional(QStringLiteral("loop"), f.loop)
            .piece(QStringLiteral(">"))
            .text();
    }
}
