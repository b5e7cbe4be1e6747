#pragma once

#include <QHash>
#include <QString>

// The pages the Help menu shows (the manual, the lessons and the contact page) are HTML
// files built into the program under ":/pages/". Each is kept as it is shown, except for
// the few values the program computes, written "{{name}}" in the file.

// The page file name (for example "manual.html") with every "{{name}}" of fills replaced
// by its value and every line ended by CR LF, the last one without a line end. Empty when
// the program holds no page of that name.
QString builtInPage(const QString &name, const QHash<QString, QString> &fills = {});
