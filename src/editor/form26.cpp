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
    // Re-wrapping must leave the caret and any selection where they were.
    const int start = Text1->SelStart();
    const int length = Text1->SelLength();
    WordWrapper = host().wordWrapChecked();
    if (isMinimized())
        return;
    Text1->setGeometry(content()->rect());
    applyWordWrap();
    if (Text1->SelStart() != start || Text1->SelLength() != length) {
        Text1->setSelStart(start);
        Text1->setSelLength(length);
    }
}
