#pragma once

#include <QString>

// Plain text as XHTML body text: "<", ">" and the double quote become entities, every pair
// of blanks a non-breaking space (so three blanks give "&nbsp; "), and every CR LF line
// break "<br />" followed by CR LF. An ampersand stays as it is, as do lone CR and lone LF.
QString TextToXhtml(const QString &text);
