#pragma once

#include "textengine/charformat.h"

#include <QString>
#include <QStringList>

#include <Qt>

#include <optional>

// The fields of the quick start page wizard, as its four pages hold them.
struct QuickStartFields
{
    // Title and margins
    QString docType;                 // the first line, whatever it holds
    QString title, leftMargin, topMargin;
    Qt::CheckState styleSheetLinked = Qt::Unchecked;
    QString styleSheet;
    // Colours and graphics
    QString textColor, linkColor, visitedColor, activeColor, backColor;
    QString background;
    Qt::CheckState watermark = Qt::Unchecked; // counts only while there is a background
    // Meta information
    QString keywords;
    QString refreshSeconds = QStringLiteral("0");
    Qt::CheckState refreshGoto = Qt::Unchecked;
    QString refreshUrl;
    Qt::CheckState transition = Qt::Unchecked;
    int transitionIndex = 1;         // into quickStartTransitions()
    // WebTV
    QString tvLogo, tvInstructions, tvCredits;
};

// The whole page skeleton: lines joined by CR LF, none after "</html>".
QString quickStartMarkup(const QuickStartFields &fields);

// The document type lines offered, and the one a new page starts with.
const QStringList &quickStartDocTypes();
constexpr int DefaultDocType = 5;

// The page transitions offered, in list order.
const QStringList &quickStartTransitions();

// The colour a listed colour name shows in the preview; nothing for any other text.
std::optional<ColorValue> colorNamePreview(const QString &name);
