#pragma once

#include <QString>

#include <Qt>

// The fields of the applet dialog; the four sizes start at 100.
struct AppletFields
{
    QString name, align, altText, codeBase, code;
    QString width = QStringLiteral("100"), height = QStringLiteral("100");
    QString hspace = QStringLiteral("100"), vspace = QStringLiteral("100");
};

QString appletMarkup(const AppletFields &fields);

// The fields of the floating frame dialog.
struct FloatingFrameFields
{
    QString align = QStringLiteral("TOP"), name, id, source;
    QString width, height, marginHeight, marginWidth;
    Qt::CheckState border = Qt::Unchecked;
    Qt::CheckState scrollBars = Qt::Unchecked;
};

QString floatingFrameMarkup(const FloatingFrameFields &fields);
