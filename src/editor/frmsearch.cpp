/*
 * Builds the non-modal Find dialog and runs its four buttons against the host's active document,
 * which is looked up again at every click. Find Next and Replace share searchActiveDocument.
 * Replace pastes through the host only once the selection is an occurrence. Replace All records
 * undo state and then rewrites the whole document inside one rewrite bracket. Every message goes
 * through tell, which hands the keyboard back to this dialog afterwards.
 */
#include "frmsearch.h"

#include "documenthost.h"
#include "documentpane.h"
#include "documentwindow.h"
#include "textsearch.h"

#include "platform/plaintextbox.h"
#include "platform/prompter.h"
#include "platform/waitcursor.h"
#include "textengine/linebreaks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The replacement box's background while replace mode is off.
const QColor ReplaceOffBack(0xC0, 0xC0, 0xC0);

QPlainTextEdit *textBox(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *box = new PlainTextBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true); // Enter makes a line break: a text may span lines
    // Room for three lines plus 12 pixels.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 12);
    return box;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false); // Enter belongs to the text boxes
    return b;
}

void setBackground(QPlainTextEdit *box, const QColor &colour)
{
    QPalette palette = box->palette();
    // All three groups are set so the colour also shows while the box is disabled, which it is
    // whenever replace mode is off.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace

frmSearch::frmSearch(DocumentHost &host, QWidget *owner)
    : QDialog(owner)
    , m_host(host)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Find"));
    // Closing destroys the dialog, so no pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    Label2 = new QLabel(QStringLiteral("Text To Find:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = textBox(QStringLiteral("Text1"), QStringLiteral("Text To Find"), this);
    Label2->setBuddy(Text1);
    Check1 = new QCheckBox(QStringLiteral("Match Case"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Replace With:"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Text2 = textBox(QStringLiteral("Text2"), QStringLiteral("Replace With"), this);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("&Done"), this);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("&Find Next"), this);
    cmdReplace = button(QStringLiteral("cmdReplace"), QStringLiteral("Replace"), this);
    cmdReplace->setToolTip(QStringLiteral("Replaces the text currently selected in the editor."));
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("&Replace All"), this);

    auto *fields = new QVBoxLayout;
    fields->addWidget(Label2);
    fields->addWidget(Text1);
    fields->addWidget(Check1);
    fields->addWidget(Check2);
    fields->addWidget(Text2);
    auto *buttons = new QVBoxLayout;
    // The buttons are shown in this order, while the tab order below puts Done before Find Next.
    for (QPushButton *b : {Command2, cmdReplace, Command1, Command3})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    QWidget::setTabOrder(Text1, Check1);
    QWidget::setTabOrder(Check1, Check2);
    QWidget::setTabOrder(Check2, Text2);
    QWidget::setTabOrder(Text2, Command3);
    QWidget::setTabOrder(Command3, Command2);
    QWidget::setTabOrder(Command2, cmdReplace);
    QWidget::setTabOrder(cmdReplace, Command1);

    // The box starts unchecked and toggled is not emitted for that, so the off state is applied
    // here by hand.
    applyReplaceMode(false);
    connect(Check2, &QCheckBox::toggled, this, &frmSearch::applyReplaceMode);
    connect(Command2, &QPushButton::clicked, this, &frmSearch::FindNext);
    connect(cmdReplace, &QPushButton::clicked, this, &frmSearch::Replace);
    connect(Command1, &QPushButton::clicked, this, &frmSearch::ReplaceAll);
    connect(Command3, &QPushButton::clicked, this, &frmSearch::Done);
    // However the dialog goes (Done, the close box, Escape), the main window is usable.
    connect(this, &QDialog::finished, this, [this] {
        if (QWidget *window = parentWidget())
            window->setEnabled(true);
    });
    Text1->setFocus();
}

void frmSearch::setReplaceMode(bool on)
{
    Check2->setChecked(on);
    // setChecked emits toggled only on a change, so this call makes the state apply even when
    // Check2 already had it.
    applyReplaceMode(on);
}

bool frmSearch::replaceMode() const
{
    return Check2->isChecked();
}

void frmSearch::applyReplaceMode(bool on)
{
    setBackground(Text2, on ? QColor(Qt::white) : ReplaceOffBack);
    Text2->setEnabled(on);
    cmdReplace->setEnabled(on);
    Command1->setEnabled(on);
}

bool frmSearch::documentOpen(const QString &message)
{
    // A host with a document but no active document window still counts as none open.
    if (m_host.hasDocument() && m_host.activeDocument())
        return true;
    tell(message);
    return false;
}

void frmSearch::tell(const QString &message)
{
    // A closing box hands the keyboard to its owner, the main window, where the next Alt
    // key would open a menu instead of pressing a button of this window.
    const QPointer<QWidget> focus = focusWidget();
    Prompter::current().message(message);
    // If the dialog was hidden meanwhile, nothing is activated.
    if (!isVisible())
        return;
    activateWindow();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void frmSearch::FindNext()
{
    if (documentOpen(QStringLiteral("No Documents Open")))
        searchActiveDocument();
}

int frmSearch::searchActiveDocument()
{
    const QString find = Text1->toPlainText();
    // An empty text to find gives -1 silently, so Replace's fallback search does nothing.
    if (find.isEmpty())
        return -1;
    const int hit = findNextOccurrence(m_host.activeDocument()->Text1->document(), find, Check1->isChecked());
    if (hit < 0)
        tell(QStringLiteral("Text Not Found"));
    return hit;
}

void frmSearch::Replace()
{
    if (!documentOpen(QStringLiteral("No Documents Open.")))
        return;
    // The text is passed through toCrLf before it is compared with the editor's selected text, so
    // a text spanning lines is compared in that form.
    const QString find = toCrLf(Text1->toPlainText());
    // The selection is replaced when it is the text to find, exactly as typed, or when the
    // search has just selected an occurrence. A selection of the user's own that the
    // search did not find stays as it is.
    const bool ready = (!find.isEmpty() && m_host.activeDocument()->Text1->SelText() == find)
        || searchActiveDocument() >= 0;
    if (ready)
        m_host.pasteText(Text2->toPlainText());
}

void frmSearch::ReplaceAll()
{
    if (!documentOpen(QStringLiteral("No Documents Open")))
        return;
    DocumentWindow *document = m_host.activeDocument();
    RichTextPane *pane = document->Text1;
    // The undo and redo bookkeeping runs before any replacement touches the text.
    document->usingKeys = false;
    document->ProcessUndo();
    document->ResetRedo();
    // The caret is saved so it can be put back, clamped, after the text shrinks. For example, a
    // caret at 900 in a text now 850 long ends at 850.
    const int caret = pane->SelStart();
    // The wait cursor lasts until the function returns.
    const WaitCursor busy;
    // One rewrite: readers hear of the replacements as one change, then of the caret.
    pane->beginRewrite();
    replaceAllOccurrences(pane->document(), Text1->toPlainText(), Text2->toPlainText(), Check1->isChecked());
    // Recolouring happens inside the rewrite bracket, so it belongs to the same change.
    m_host.recolourActiveDocument();
    pane->setSelStart(std::min(caret, pane->length()));
    pane->endRewrite();
}

void frmSearch::Done()
{
    // The owner is repainted before this dialog goes.
    if (QWidget *window = parentWidget())
        window->update();
    close();
}
