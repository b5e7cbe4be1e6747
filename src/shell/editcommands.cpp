#include "editcommands.h"

#include "mdiform1.h"

#include "editor/documentwindow.h"
#include "platform/richtextpane.h"

#include <functional>

void bindEditCommands(MDIform1 &window)
{
    MenuTree &menus = window.menus();
    const auto withDocument = [&window](std::function<void(DocumentWindow &)> command) {
        return [&window, command = std::move(command)] {
            if (DocumentWindow *document = window.ActiveForm())
                command(*document);
        };
    };
    const auto undo = withDocument([&window](DocumentWindow &d) {
        d.HandleUndo();
        window.HideAttr();
        d.Text1->SetFocus();
    });
    const auto redo = withDocument([&window](DocumentWindow &d) {
        d.HandleRedo();
        window.HideAttr();
        d.Text1->SetFocus();
    });
    // Delete takes no undo snapshot and leaves the focus where it is.
    const auto remove = withDocument([](DocumentWindow &d) {
        d.Saver = false;
        d.Text1->setSelText(QString());
    });
    const auto cut = [&window] { window.mnuCutItem_Click(); };
    const auto copy = [&window] { window.mnuCopyItem_Click(); };
    const auto paste = [&window] { window.mnuItemPaste_Click(); };
    menus.bind(QStringLiteral("mnuUndoItem"), undo);
    menus.bind(QStringLiteral("mnuRedoItem"), redo);
    menus.bind(QStringLiteral("mnuCutItem"), cut);
    menus.bind(QStringLiteral("mnuCopyItem"), copy);
    menus.bind(QStringLiteral("mnuItemPaste"), paste);
    menus.bind(QStringLiteral("mnuDeleteItem"), remove);
    menus.bind(QStringLiteral("mnuSelectItem"), withDocument([](DocumentWindow &d) {
        d.Text1->setSelStart(0);
        d.Text1->setSelLength(d.Text1->length());
    }));
    menus.bind(QStringLiteral("mnuWrapItem"), withDocument([](DocumentWindow &d) { d.ResizeMe(); }));

    menus.bind(QStringLiteral("mnuPopItem(0)"), undo);
    menus.bind(QStringLiteral("mnuPopItem(1)"), redo);
    menus.bind(QStringLiteral("mnuPopItem(3)"), cut);
    menus.bind(QStringLiteral("mnuPopItem(4)"), copy);
    menus.bind(QStringLiteral("mnuPopItem(5)"), paste);
    menus.bind(QStringLiteral("mnuPopItem(6)"), remove);
    const struct { int item; const char *first, *last; } wraps[] = {
        {8, "<center>", "</center>"}, {9, "<br />", ""}, {10, "<p>", "</p>"}, {12, "<b>", "</b>"},
        {13, "<i>", "</i>"}, {14, "<strike>", "</strike>"}, {15, "<u>", "</u>"}};
    for (const auto &wrap : wraps) {
        const QString first = QString::fromLatin1(wrap.first);
        const QString last = QString::fromLatin1(wrap.last);
        menus.bind(QStringLiteral("mnuPopItem(%1)").arg(wrap.item),
                   [&window, first, last] { window.Addstuff(first, last); });
    }
}
