#include "manualpage.h"

#include "builtinpage.h"

#include "files/previewfile.h"

QString manualPage()
{
    // The preview pane knows the manual by its title, so both come from one place.
    return builtInPage(QStringLiteral("manual.html"), {{QStringLiteral("title"), ManualTitle}}) +
           QStringLiteral("\r\n");
}
