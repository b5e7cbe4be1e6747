#pragma once

#include <QString>

// About targetChars characters of real HTML pages installed on this machine (the Python
// documentation, installed by scripts/bench), joined with CR LF line breaks. Empty when none
// are installed.
QString installedHtmlPages(int targetChars);
