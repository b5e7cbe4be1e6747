/*
 * Lays out the window that has no preview. Its editing pane fills the area that form26Editor
 * computes from the outer size, and its wrap margin follows the host's word-wrap setting. The
 * caret and selection are put back if the new geometry moved them.
 */
#include "form26.h"

#include "documenthost.h"
#include "documentpane.h"
#include "form16layout.h"

#include "textengine/twips.h"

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
    // The setting is taken before the minimised return, so it is current even when no layout
    // happens.
    WordWrapper = host().wordWrapChecked();
    if (isMinimized())
        return;
    // The client size in twips plus the frame gives the outer size that the layout rules expect;
    // the result goes back to pixels for setGeometry.
    const QSize size = content()->size() * TwipsPerPixel;
    const QRect editor = form26Editor(size.width() + FrameWidthTwips, size.height() + FrameHeightTwips);
    Text1->setGeometry(editor.x(), editor.y(), editor.width() / TwipsPerPixel, editor.height() / TwipsPerPixel);
    Text1->setRightMargin(wrapMargin(WordWrapper, editor.width()));
    if (Text1->SelStart() != start || Text1->SelLength() != length) {
        Text1->setSelStart(start);
        Text1->setSelLength(length);
    }
}
