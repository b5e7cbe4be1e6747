#pragma once

#include "textengine/charformat.h"

#include <QList>
#include <QString>
#include <QStringList>

class QRandomGenerator;

// The small script generators of the scripting tools. Each takes its fields as typed and
// writes one script with the markup that goes with it; field texts are copied unchanged.
// Lines end with CR LF. Where a generator checks its fields, its ...Problem function gives
// the message to show, or an empty text when the fields will do.

// An image that grows from one width to another when the page loads.
struct PopupImageFields
{
    QString id = QStringLiteral("Popup1");
    QString image;
    QString beginWidth = QStringLiteral("2");
    QString endWidth;
};
QString popupImageProblem(const PopupImageFields &fields);
QString popupImageScript(const PopupImageFields &fields);

// A page background picked at random from the colours, one per load.
QString randomBackgroundScript(const QStringList &colors);

// One of the texts, picked at random, written into the page.
QString randomTextScript(const QStringList &texts);

// A drop-down list whose entries lead to their addresses; its caption leads nowhere.
struct LinkBoxRow
{
    QString listing, address;
};
struct LinkBoxFields
{
    QString name = QStringLiteral("LinkBox");
    QString caption;
    QList<LinkBoxRow> rows;
};
QString linkBoxScript(const LinkBoxFields &fields);

// The message scrolling through the browser's status bar.
QString statusBarScript(const QString &message);

// A linked image that changes to another while the mouse is over it. The script's names
// start with a name of its own, so that several rollovers can share a page.
struct RolloverFields
{
    QString mainImage, rollImage, url;
};
// "imgroll" and a whole number from 0 to 100000 made of two draws r1, r2 in [0, 1).
QString rolloverName(double r1, double r2);
QString rolloverName(QRandomGenerator &random);
QString rolloverScript(const RolloverFields &fields, const QString &name);

// The page background running from one colour towards another in steps when it loads.
struct ChangingBackgroundFields
{
    ColorValue color1 = 0x000000;
    ColorValue color2 = 0xFFFFFF;
    QString steps = QStringLiteral("20");
};
// More steps than this would only make the page, and the program, wait.
inline constexpr int MaximumBackgroundSteps = 1000;
QString changingBackgroundProblem(const ChangingBackgroundFields &fields);
// Empty while changingBackgroundProblem has an objection.
QString changingBackgroundScript(const ChangingBackgroundFields &fields);
