#pragma once

#include <QString>

// Turns the markup inside tags to lower ("LCase") or upper ("UCase") case: element names,
// attribute names and unquoted attribute values. Text between tags, double-quoted values,
// comments and server blocks ("<%" to "%>") keep their case; single quotes protect nothing.
// Only ASCII letters change, so the result has the text's length. Any other mode gives the
// text back unchanged.
QString ChangeTagCase(const QString &Moder, const QString &Maintext);
