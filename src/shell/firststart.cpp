#include "firststart.h"

#include "platform/prompter.h"
#include "platform/settingsstore.h"

namespace {

const QString QX = QStringLiteral("QX");
const QString Extras = QStringLiteral("Extras");
const QString UseIE = QStringLiteral("UseIE");

} // namespace

QString firstStartQuestion()
{
    return QStringLiteral("Should documents open with the built-in preview pane, which shows the page "
                          "as you edit it?\n\n"
                          "Choose No to edit without it; previews then open in your web browser.");
}

bool settleUseIE(SettingsStore &store, Prompter &prompter)
{
    const QString stored = store.read(QX, Extras, UseIE, QString());
    if (stored == QLatin1String("Yes"))
        return true;
    if (stored == QLatin1String("No"))
        return false;
    const bool yes = prompter.message(firstStartQuestion(), Prompter::YesNo | Prompter::Question,
                                      QStringLiteral("Important")) == Prompter::Yes;
    store.write(QX, Extras, UseIE, yes ? QStringLiteral("Yes") : QStringLiteral("No"));
    return yes;
}
