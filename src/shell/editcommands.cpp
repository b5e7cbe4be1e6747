#include "editcommands.h"

#include "frmpowerreplace.h"
#include "mdiform1.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "editor/frmsearch.h"
#include "markup/tagcase.h"
#include "platform/prompter.h"
#include "platform/waitcursor.h"
#include "site/dirlist.h"
#include "site/drivelist.h"
#include "site/filelist.h"

#include <QPointer>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// The find dialog is made by the first Find or Replace and kept until it is closed;
// showing it again brings it forward as it is.
frmSearch &showSearch(MDIform1 &window, QPointer<frmSearch> &search)
{
    if (!search)
        search = new frmSearch(window, &window);
    search->show();
    search->raise();
    search->activateWindow();
    return *search;
}

void lowerCaseAllTags(MDIform1 &window, DocumentWindow &document)
{
    RichTextPane &pane = *document.Text1;
    const int caret = pane.SelStart();
    const QString text = pane.Text();
    document.usingKeys = false;
    document.ProcessUndo();
    QString lowered;
    {
        const WaitCursor busy;
        lowered = ChangeTagCase(QStringLiteral("LCase"), text);
    }
    pane.beginRewrite();
    pane.setText(lowered);
    pane.setSelStart(caret);
    window.recolourActiveDocument();
    pane.endRewrite();
}

// The line a Goto Line answer names: 0 for an answer that names none and is ignored (empty,
// not a number, zero, negative), -1 for a number that can be no line (a fraction, one larger
// than any document). A number may have a sign, a fraction, an exponent and blanks around it.
qint64 lineOfAnswer(const QString &answer)
{
    const QString trimmed = answer.trimmed();
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!number.match(trimmed).hasMatch())
        return 0;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok) // beyond what a double holds: larger than any document, or a fraction near zero
        return trimmed.startsWith(u'-') ? 0 : -1;
    if (value <= 0)
        return 0;
    if (value != std::floor(value) || value > double(std::numeric_limits<int>::max()))
        return -1;
    return qint64(value);
}

void gotoLine(DocumentWindow &document)
{
    // The questions below run event loops: the window is checked for after each.
    const QPointer<DocumentWindow> asked(&document);
    const int caret = document.Text1->SelStart();
    const std::optional<QString> answer = Prompter::current().input(QStringLiteral("Goto Line..."));
    const qint64 line = answer ? lineOfAnswer(*answer) : 0;
    if (line == 0 || !asked)
        return;
    RichTextPane &pane = *asked->Text1;
    if (line < 0 || line > pane.lineCount()) {
        Prompter::current().message(QStringLiteral("Line Does Not Exist"));
        if (!asked)
            return;
        pane.setSelStart(caret);
        pane.SetFocus();
        return;
    }
    // The line's text, without its line break.
    const int start = pane.lineStart(int(line) - 1);
    pane.beginRewrite();
    pane.setSelStart(start);
    pane.setSelLength(pane.store().lineLength(int(line) - 1));
    pane.endRewrite();
    pane.SetFocus();
}

} // namespace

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
    const auto remove = withDocument([](DocumentWindow &d) { d.deleteSelection(); });
    const auto cut = [&window] { window.mnuCutItem_Click(); };
    const auto copy = [&window] { window.mnuCopyItem_Click(); };
    const auto paste = [&window] { window.mnuItemPaste_Click(); };
    menus.bind("mnuUndoItem", undo);
    menus.bind("mnuRedoItem", redo);
    menus.bind("mnuCutItem", cut);
    menus.bind("mnuCopyItem", copy);
    menus.bind("mnuItemPaste", paste);
    menus.bind("mnuDeleteItem", remove);
    menus.bind("mnuSelectItem", withDocument([](DocumentWindow &d) {
        d.Text1->setSelStart(0);
        d.Text1->setSelLength(d.Text1->length());
    }));
    menus.bind("mnuWrapItem", withDocument([](DocumentWindow &d) { d.ResizeMe(); }));

    auto search = std::make_shared<QPointer<frmSearch>>();
    menus.bind("mnuFindItem", [&window, search] { showSearch(window, *search); });
    menus.bind("mnuReplaceItem", [&window, search] { showSearch(window, *search).setReplaceMode(true); });
    menus.bind("mnuFileReplaceItem", [&window] {
        const PowerReplaceStart start{window.lstDocTypes, window.Drive1->Drive(), window.Dir1->Path(),
                                      window.File2->Path()};
        frmPowerReplace dialog(window, start, &window);
        dialog.exec();
    });
    menus.bind("mnuCaseLowerItem",
               withDocument([&window](DocumentWindow &d) { lowerCaseAllTags(window, d); }));
    menus.bind("mnuLineItem", withDocument([](DocumentWindow &d) { gotoLine(d); }));

    menus.bind("mnuPopItem(0)", undo);
    menus.bind("mnuPopItem(1)", redo);
    menus.bind("mnuPopItem(3)", cut);
    menus.bind("mnuPopItem(4)", copy);
    menus.bind("mnuPopItem(5)", paste);
    menus.bind("mnuPopItem(6)", remove);
    const struct { MenuName item; const char *first, *last; } wraps[] = {
        {"mnuPopItem(8)", "<center>", "</center>"}, {"mnuPopItem(9)", "<br />", ""},
        {"mnuPopItem(10)", "<p>", "</p>"}, {"mnuPopItem(12)", "<b>", "</b>"}, {"mnuPopItem(13)", "<i>", "</i>"},
        {"mnuPopItem(14)", "<strike>", "</strike>"}, {"mnuPopItem(15)", "<u>", "</u>"}};
    for (const auto &wrap : wraps) {
        const QString first = QString::fromLatin1(wrap.first);
        const QString last = QString::fromLatin1(wrap.last);
        menus.bind(wrap.item, [&window, first, last] { window.Addstuff(first, last); });
    }
}
