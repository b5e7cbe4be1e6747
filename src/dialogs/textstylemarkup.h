#pragma once

#include <QString>

#include <Qt>

// The fields of the font dialog. selection is the document's selected text when OK is pressed.
struct FontFields
{
    QString size, color, primaryFace, secondaryFace;
    QString effect, transparency; // WebTV
    QString selection;
};

// The selection wrapped in a font element.
QString fontMarkup(const FontFields &fields);

// The fields of the marquee dialog, all three panels.
struct MarqueeFields
{
    QString message, fontFace, fontColor, fontSize, backColor, transparency; // text attributes
    QString behavior = QStringLiteral("SCROLL"), direction = QStringLiteral("LEFT");
    QString loop, scrollAmount, scrollDelay;                                // movement
    QString align, width, height, hspace, vspace;                          // size and placement
};

// A marquee block between its marker comments, inside a styled span when a font name, colour
// or size is given.
QString marqueeMarkup(const MarqueeFields &fields);
// A font size as the marquee's style writes it: "pt" appended unless it is there in any case.
QString pointSize(const QString &size);

// The fields of the horizontal rule dialog.
struct RuleFields
{
    QString color, height = QStringLiteral("4"), width = QStringLiteral("100%");
    Qt::CheckState noShade = Qt::Unchecked;
    Qt::CheckState raised = Qt::Unchecked; // WebTV
};

QString ruleMarkup(const RuleFields &fields);
