#pragma once

#include <QString>
#include <QStringList>

// The fields of the form dialog.
struct FormFields
{
    QString name, id, styleClass, title, action, method, target, encType;
};

// An empty form element between its marker comments, with two empty lines inside.
QString formMarkup(const FormFields &fields);

// The form dialog's e-mail button: the form is mailed to address.
void useMailHandling(FormFields &fields, const QString &address);

// The canned search forms, in the order the search-form dialog lists them.
const QStringList &searchEngineNames();
// The search form of the named engine, every line ended by CR LF; empty for any other name.
QString searchFormMarkup(const QString &engine);
