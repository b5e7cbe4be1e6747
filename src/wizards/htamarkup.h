#pragma once

#include <QString>
#include <QStringList>

#include <Qt>

// The HTML application wizard's window settings, with the values a new dialog starts with.
struct HtaFields
{
    QString name, version, icon;
    QString border = QStringLiteral("thin");
    QString borderStyle = QStringLiteral("normal");
    QString windowState = QStringLiteral("normal");
    Qt::CheckState caption = Qt::Checked;
    Qt::CheckState maximizeButton = Qt::Checked;
    Qt::CheckState minimizeButton = Qt::Checked;
    Qt::CheckState showInTaskbar = Qt::Checked;
    Qt::CheckState singleInstance = Qt::Checked;
    Qt::CheckState sysMenu = Qt::Checked;
};

// What each of the wizard's combo boxes lists.
const QStringList &htaBorders();
const QStringList &htaBorderStyles();
const QStringList &htaWindowStates();

// The whole application page, its head carrying the HTA:APPLICATION element (closed with
// ">" alone). The application name is always written; version, border, border style, window
// state and icon only when not empty; the six flags always, "yes" when ticked. Every text
// goes in as typed, unescaped.
QString htaMarkup(const HtaFields &fields);
