#pragma once

#include <QString>
#include <QStringList>

// The fields of the script tag dialog.
struct ScriptTagFields
{
    QString language = QStringLiteral("Javascript"), source;
};

// A script element whose body is hidden in a comment, with a CDATA section commented in the
// language's own syntax and two empty lines for the code.
QString scriptTagMarkup(const ScriptTagFields &fields);

// The fields of the server script dialog; panel says which of its two OK buttons was pressed.
struct AspFields
{
    enum Panel { ServerVariable = 0, Conditional = 1 };

    int panel = ServerVariable;
    QString variable, conditional;
};

QString aspMarkup(const AspFields &fields);
const QStringList &serverVariableNames();

// The fields of the in-tag script dialog.
struct InTagScriptFields
{
    QString language = QStringLiteral("Javascript"), event, code;
};

// Both the event and the code are needed.
bool isComplete(const InTagScriptFields &fields);
// The event handler attribute, with its language, to go inside a start tag.
QString inTagScriptMarkup(const InTagScriptFields &fields);
const QStringList &eventNames();
