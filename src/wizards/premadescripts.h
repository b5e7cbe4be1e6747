#pragma once

#include <QString>
#include <QStringList>

// The wrapper around every JavaScript the scripting tools write: the body hidden from old
// browsers in a comment and from XML parsers in a CDATA section. Every script line ends
// with CR LF, so the tail leaves one empty line before the CDATA end.
QString ScriptHead();
QString ScriptTail();

enum class ScriptLanguage { JavaScript, VBScript };

// The ready-made scripts and links of one language, in the order the catalogue lists them.
QStringList premadeScriptNames(ScriptLanguage language);

// The text the catalogue inserts for the entry of that name: the script in its language's
// wrapper, or a bare link. Empty when the language has no entry of that name.
QString premadeScript(ScriptLanguage language, const QString &name);
