#pragma once

#include <QString>

#include <Qt>

// The fields of the link dialog; panel says which of its four tabs is showing.
struct LinkFields
{
    enum Panel { Link = 0, NamedReference = 1, Email = 2, Newsgroup = 3 };

    int panel = Link;
    QString url, caption, toolTip, target; // link
    Qt::CheckState tvSelected = Qt::Unchecked;
    QString referenceName, referenceText;  // named reference
    QString email, emailCaption;           // e-mail
    QString newsgroup, newsCaption;        // newsgroups
};

// The link the showing panel describes.
QString linkMarkup(const LinkFields &fields);
