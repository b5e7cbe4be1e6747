#include "form26.h"

#include "documenthost.h"

#include "platform/richtextpane.h"

Form26::Form26(DocumentHost &host, QWidget *parent)
    : DocumentWindow(host, parent)
{
    setObjectName(QStringLiteral("Form26"));
}

void Form26::layoutContent()
{
    const int caret = Text1->SelStart();
    WordWrapper = host().wordWrapChecked();
    if (isMinimized())
        return;
    Text1->setGeometry(content()->rect());
    applyWordWrap();
    Text1->setSelStart(caret);
}
