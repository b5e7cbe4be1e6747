/*
 * Runs the paragraph builder, a rich text editor. ParagraphEditor is a text edit that copies and
 * pastes RTF alongside plain text, caches the layouts of long paragraphs and chooses a wrap mode
 * that can break overlong words. frmParagraphs puts format buttons, font boxes and File and Edit
 * menus around it. Each format action works on the selection, or on the caret when nothing is
 * selected, and then gives focus back to the text. Files open and save as RTF or plain text,
 * chosen by their name. OK's markup is built from a RichDocument read out of the editor at that
 * moment.
 */
#include "frmparagraphs.h"

#include "paragraphtext.h"

#include "dialogs/dialogfields.h"
#include "dialogs/toolhost.h"
#include "files/documentfile.h"
#include "files/textfilecodec.h"
#include "formats/rtfreader.h"
#include "formats/rtfwriter.h"
#include "formats/valueforms.h"
#include "platform/prompter.h"
#include "platform/waitcursor.h"
#include "textengine/qcolorvalue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>
#include <QVBoxLayout>

using namespace DialogFields;

namespace {

// Set as the default font of both the document and the widget, so text with no font of its own
// shows in it.
const QString FontName = QStringLiteral("Times New Roman");
constexpr double FontSize = 12;

// A file is RTF when its name says so anywhere, in any letter case.
bool namesRtf(const QString &path)
{
    // Looks for ".rtf" anywhere in the path, not only at the end, so a name like notes.rtf.bak
    // also counts as RTF.
    return path.contains(QLatin1String(".RTF"), Qt::CaseInsensitive);
}

// A document holding the editor's selection, with the editor's default font, so that
// characters without a font of their own look the same there.
RichDocument selectionDocument(const QTextEdit &editor)
{
    // Default font is set before inserting, so characters with no font of their own resolve the
    // same way they do in the editor.
    QTextDocument copy;
    copy.setDefaultFont(editor.document()->defaultFont());
    QTextCursor(&copy).insertFragment(editor.textCursor().selection());
    return richDocumentFrom(copy);
}

} // namespace

// Copy writes both types; paste checks them in this order and reads the first one present.
const QStringList ParagraphEditor::RtfMimeTypes = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

ParagraphEditor::ParagraphEditor(QWidget *parent)
    : QTextEdit(parent)
{
    // A scroll bar that came with the text would narrow the lines, and lay them out again.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Told before the change is laid out.
    connect(document(), &QTextDocument::contentsChange, this, &ParagraphEditor::keepLongLayouts);
}

// The changed range runs from position to position + added. Each block in it longer than
// LongParagraph gets its layout cached. The loop stops after the block holding the end of the
// range.
void ParagraphEditor::keepLongLayouts(int position, int, int added)
{
    const QTextBlock last = document()->findBlock(position + added);
    for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
        // Caching is only ever switched on, so a block that later gets shorter keeps its cache.
        if (block.length() > LongParagraph)
            block.layout()->setCacheEnabled(true);
        if (block == last)
            break;
    }
}

void ParagraphEditor::replaceWithRich(const RichDocument &rich)
{
    // Clearing first and choosing the wrap mode from the incoming text means the new text is laid
    // out only once, in its final mode.
    emptyToShow(rich.plainText());
    setRichDocument(*document(), rich);
}

void ParagraphEditor::replaceWithPlain(const QString &text)
{
    emptyToShow(text);
    setPlainText(text);
}

void ParagraphEditor::emptyToShow(QStringView text)
{
    clear();
    // Text with an overlong word wraps anywhere; other text wraps at word boundaries and breaks
    // inside a word only when it must.
    setWordWrapMode(holdsOverlongWord(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void ParagraphEditor::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Plain Tab types a tab character here, so Ctrl+Tab moves focus forward and Ctrl+Shift+Tab
    // moves it back. Shift+Tab can arrive as Backtab, so either sign counts as back.
    if ((event->modifiers() & Qt::ControlModifier) && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        const bool back = key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // The text box's own step refuses to leave while Tab is a character.
        QWidget::focusNextPrevChild(!back);
        return;
    }
    QTextEdit::keyPressEvent(event);
}

QMimeData *ParagraphEditor::createMimeDataFromSelection() const
{
    // Qt takes ownership of the returned data.
    auto *data = new QMimeData;
    const RichDocument selection = selectionDocument(*this);
    const QByteArray rtf = writeRtf(selection);
    for (const QString &type : RtfMimeTypes)
        data->setData(type, rtf);
    QString text = selection.plainText();
    // The plain text copy gets LF line ends only.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    data->setText(text);
    return data;
}

bool ParagraphEditor::canInsertFromMimeData(const QMimeData *source) const
{
    for (const QString &type : RtfMimeTypes) {
        if (source->hasFormat(type))
            return true;
    }
    // A paste is offered when either RTF type or plain text is present.
    return source->hasText();
}

void ParagraphEditor::insertFromMimeData(const QMimeData *source)
{
    for (const QString &type : RtfMimeTypes) {
        if (!source->hasFormat(type))
            continue;
        // Only the first RTF type present is read. If it fails to parse, the loop ends and the
        // plain text path below runs instead.
        const RtfReadResult rich = readRtf(source->data(type));
        if (!rich.ok())
            break;
        QTextDocument pasted;
        // Uses the editor's default font, so pasted characters with no font of their own look like
        // the text around them.
        pasted.setDefaultFont(document()->defaultFont());
        setRichDocument(pasted, rich.document);
        // Only ever switches to wrapping anywhere, never back, so text already shown keeps
        // breaking.
        if (holdsOverlongWord(rich.document.plainText()))
            setWordWrapMode(QTextOption::WrapAnywhere);
        // Inserting at the text cursor replaces any selection.
        textCursor().insertFragment(QTextDocumentFragment(&pasted));
        ensureCursorVisible();
        return;
    }
    // No RTF (or none that can be read): the text alone, in the format at the caret.
    if (source->hasText()) {
        const QString text = source->text();
        if (holdsOverlongWord(text))
            setWordWrapMode(QTextOption::WrapAnywhere);
        // Plain text takes the character format at the caret.
        insertPlainText(text);
    }
}

// Entries come as "description|patterns" pairs; the save path's name, not the chosen entry,
// decides the format.
const QString frmParagraphs::FileFilter = QStringLiteral("Rich Text Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt");

frmParagraphs::frmParagraphs(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Paragraph Builder"), parent)
{
    setObjectName(QStringLiteral("frmParagraphs"));
    auto *layout = new QVBoxLayout(this);

    Text1 = new ParagraphEditor(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(tr("Paragraph text"));
    // Tab is typed as a character; keyPressEvent gives Ctrl+Tab focus movement instead.
    Text1->setTabChangesFocus(false);
    Text1->setLineWrapMode(QTextEdit::WidgetWidth);
    Text1->document()->setDefaultFont(QFont(FontName, FontSize));
    Text1->setFont(QFont(FontName, FontSize));

    const auto formatButton = [this](const char *name, const QString &caption, const QString &accessibleName) {
        QPushButton *b = button(QString::fromLatin1(name), caption, this);
        b->setAccessibleName(accessibleName);
        b->setToolTip(accessibleName);
        return b;
    };
    Command8 = formatButton("Command8", tr("&B"), tr("Bold"));
    QFont boldFont = Command8->font();
    boldFont.setBold(true);
    Command8->setFont(boldFont);
    Command10 = formatButton("Command10", tr("&I"), tr("Italic"));
    QFont italicFont = Command10->font();
    italicFont.setItalic(true);
    Command10->setFont(italicFont);
    Command11 = formatButton("Command11", tr("&U"), tr("Underline"));
    QFont underlineFont = Command11->font();
    underlineFont.setUnderline(true);
    Command11->setFont(underlineFont);
    Command12 = formatButton("Command12", tr("&S"), tr("Strike-through"));
    QFont strikeFont = Command12->font();
    strikeFont.setStrikeOut(true);
    Command12->setFont(strikeFont);
    Command3 = formatButton("Command3", QString(QChar(0x2022)), tr("Bullets"));
    Command4 = formatButton("Command4", QString(), tr("Align Left"));
    Command5 = formatButton("Command5", QString(), tr("Center"));
    Command6 = formatButton("Command6", QString(), tr("Align Right"));
    // Uses the theme's alignment icons, falling back to a word when the theme has none.
    const struct { QPushButton *button; const char *icon; const char *fallback; } alignments[] = {
        {Command4, "format-justify-left", "Left"},
        {Command5, "format-justify-center", "Center"},
        {Command6, "format-justify-right", "Right"},
    };
    for (const auto &a : alignments) {
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(a.icon));
        if (icon.isNull())
            a.button->setText(QString::fromLatin1(a.fallback));
        else
            a.button->setIcon(icon);
    }
    Command13 = formatButton("Command13", tr("Font Color"), tr("Font Color"));
    Combo1 = pickCombo(QStringLiteral("Combo1"), {"8", "10", "12", "14", "18", "24", "36"}, this);
    Combo2 = pickCombo(QStringLiteral("Combo2"), host.installedFonts(), this);
    // The letter buttons are two "M" widths plus 16 pixels wide, so their styled letters fit.
    for (QPushButton *b : {Command8, Command10, Command11, Command12, Command3})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 16);

    auto *bar = new QGridLayout;
    int column = 0;
    // Buttons fill row 1; the combo labels sit above their boxes in row 0. The stretch after the
    // last column keeps everything to the left.
    for (QPushButton *b : {Command8, Command10, Command11, Command12, Command3, Command4, Command5, Command6, Command13})
        bar->addWidget(b, 1, column++);
    auto *sizeLabel = new QLabel(tr("Font Si&ze"), this);
    sizeLabel->setBuddy(Combo1);
    auto *nameLabel = new QLabel(tr("Font &Name"), this);
    nameLabel->setBuddy(Combo2);
    bar->addWidget(sizeLabel, 0, column);
    bar->addWidget(Combo1, 1, column++);
    bar->addWidget(nameLabel, 0, column);
    bar->addWidget(Combo2, 1, column++);
    bar->setColumnStretch(column, 1);
    layout->addLayout(bar);
    layout->addWidget(Text1, 1);
    addOkCancel(layout, QStringLiteral("Command1"), QStringLiteral("Command2"));
    setFirstField(Text1);
    // Must come after the layout is set, because buildMenus places the menu bar through layout().
    buildMenus();

    connect(Command8, &QPushButton::clicked, this, &frmParagraphs::toggleBold);
    connect(Command10, &QPushButton::clicked, this, &frmParagraphs::toggleItalic);
    connect(Command11, &QPushButton::clicked, this, &frmParagraphs::toggleUnderline);
    connect(Command12, &QPushButton::clicked, this, &frmParagraphs::toggleStrikeOut);
    connect(Command3, &QPushButton::clicked, this, &frmParagraphs::toggleBullets);
    connect(Command4, &QPushButton::clicked, this, [this] { align(Qt::AlignLeft); });
    connect(Command5, &QPushButton::clicked, this, [this] { align(Qt::AlignHCenter); });
    connect(Command6, &QPushButton::clicked, this, [this] { align(Qt::AlignRight); });
    connect(Command13, &QPushButton::clicked, this, &frmParagraphs::pickColor);
    // activated fires only on a choice by the user, not on setCurrentIndex. So showSelectionFont
    // can move the boxes without reformatting any text.
    connect(Combo1, &QComboBox::activated, this, &frmParagraphs::fontSizeChosen);
    connect(Combo2, &QComboBox::activated, this, &frmParagraphs::fontNameChosen);
    // Both signals are needed: the caret can move without the selection changing, and the other
    // way round.
    connect(Text1, &QTextEdit::cursorPositionChanged, this, &frmParagraphs::showSelectionFont);
    connect(Text1, &QTextEdit::selectionChanged, this, &frmParagraphs::showSelectionFont);
    resize(620, 420);
}

void frmParagraphs::buildMenus()
{
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MenuBar"));
    QMenu *file = menuBar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuOpenItem = file->addAction(tr("Open Text or RTF File"), this, &frmParagraphs::openFile);
    mnuOpenItem->setObjectName(QStringLiteral("mnuOpenItem"));
    mnuSaveItem = file->addAction(tr("Save Text or RTF File"), this, &frmParagraphs::saveFile);
    mnuSaveItem->setObjectName(QStringLiteral("mnuSaveItem"));

    QMenu *edit = menuBar->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEditMenu"));
    // Focus goes back to the text before undoing, so undo acts there even when it comes from the
    // menu.
    mnuUndoItem = edit->addAction(tr("&Undo"), this, [this] {
        backToText();
        Text1->undo();
    });
    mnuUndoItem->setObjectName(QStringLiteral("mnuUndoItem"));
    edit->addSeparator();
    mnuCutItem = edit->addAction(tr("&Cut"), Text1, &QTextEdit::cut);
    mnuCutItem->setObjectName(QStringLiteral("mnuCutItem"));
    mnuCopyItem = edit->addAction(tr("Cop&y"), Text1, &QTextEdit::copy);
    mnuCopyItem->setObjectName(QStringLiteral("mnuCopyItem"));
    mnuPasteItem = edit->addAction(tr("&Paste"), Text1, &QTextEdit::paste);
    mnuPasteItem->setObjectName(QStringLiteral("mnuPasteItem"));
    edit->addSeparator();
    mnuSelectItem = edit->addAction(tr("&Select All"), Text1, &QTextEdit::selectAll);
    mnuSelectItem->setObjectName(QStringLiteral("mnuSelectItem"));
    layout()->setMenuBar(menuBar);
}

RichDocument frmParagraphs::document() const
{
    // Read fresh from the editor on every call; no copy is kept.
    return richDocumentFrom(*Text1->document());
}

QString frmParagraphs::assemble() const
{
    return paragraphMarkup(document());
}

void frmParagraphs::backToText()
{
    Text1->setFocus(Qt::OtherFocusReason);
}

void frmParagraphs::toggleBold()
{
    // Boldness is read from the font resolved against the document default, so text bold only
    // through that default still counts as bold.
    const bool on = toggled(sharedState(selectionFormats(Text1->textCursor()), [this](const QTextCharFormat &f) {
        return f.font().resolve(Text1->document()->defaultFont()).bold();
    }));
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    // Applies to the selection, or with no selection to the caret's next typing.
    Text1->mergeCurrentCharFormat(format);
    backToText();
}

void frmParagraphs::toggleItalic()
{
    const bool on = toggled(sharedState(selectionFormats(Text1->textCursor()),
                                        [](const QTextCharFormat &f) { return f.fontItalic(); }));
    QTextCharFormat format;
    format.setFontItalic(on);
    Text1->mergeCurrentCharFormat(format);
    backToText();
}

void frmParagraphs::toggleUnderline()
{
    const bool on = toggled(sharedState(selectionFormats(Text1->textCursor()),
                                        [](const QTextCharFormat &f) { return f.fontUnderline(); }));
    QTextCharFormat format;
    format.setFontUnderline(on);
    Text1->mergeCurrentCharFormat(format);
    backToText();
}

void frmParagraphs::toggleStrikeOut()
{
    const bool on = toggled(sharedState(selectionFormats(Text1->textCursor()),
                                        [](const QTextCharFormat &f) { return f.fontStrikeOut(); }));
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    Text1->mergeCurrentCharFormat(format);
    backToText();
}

void frmParagraphs::toggleBullets()
{
    QTextCursor cursor = Text1->textCursor();
    QTextDocument *document = Text1->document();
    // Covers every block the selection touches, from first to last.
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    // Bullets are removed only when every touched block is already in a list. A mix of listed and
    // plain blocks puts them all in a new list.
    bool all = true;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        all = all && block.textList();
        if (block == last)
            break;
    }
    // The whole change is one edit block, so one undo reverses it.
    cursor.beginEditBlock();
    if (all) {
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            if (QTextList *list = block.textList())
                list->remove(block);
            QTextCursor at(block);
            QTextBlockFormat format = block.blockFormat();
            // Indent is set to 0 so each block returns to the margin once it leaves its list.
            format.setIndent(0);
            at.setBlockFormat(format);
            if (block == last)
                break;
        }
    } else {
        cursor.createList(QTextListFormat::ListDisc);
    }
    cursor.endEditBlock();
    backToText();
}

void frmParagraphs::align(Qt::Alignment alignment)
{
    Text1->setAlignment(alignment);
    backToText();
}

void frmParagraphs::pickColor()
{
    // The picker opens on the last chosen colour. Cancelling gives no value and leaves the text
    // unchanged.
    if (const std::optional<ColorValue> color = Prompter::current().pickColor(m_lastColor)) {
        m_lastColor = *color;
        Text1->setTextColor(toQColor(*color));
    }
    backToText();
}

void frmParagraphs::fontSizeChosen(int entry)
{
    // The entry is read as a number: "14" gives 14 points. A negative entry means nothing is
    // chosen.
    if (entry >= 0)
        Text1->setFontPointSize(numericValue(Combo1->itemText(entry)));
    backToText();
}

void frmParagraphs::fontNameChosen(int entry)
{
    if (entry >= 0) {
        QTextCharFormat format;
        format.setFontFamilies(QStringList{Combo2->itemText(entry)});
        Text1->mergeCurrentCharFormat(format);
    }
    backToText();
}

void frmParagraphs::showSelectionFont()
{
    // The boxes follow the caret; a mixed selection, or a font or size not listed, leaves
    // them as they are.
    const QList<QTextCharFormat> formats = selectionFormats(Text1->textCursor());
    const QTextDocument &document = *Text1->document();
    const RichCharFormat first = richCharFormat(formats.first(), document);
    bool sameName = true;
    bool sameSize = true;
    for (const QTextCharFormat &format : formats) {
        const RichCharFormat rich = richCharFormat(format, document);
        sameName = sameName && rich.fontName == first.fontName;
        sameSize = sameSize && rich.fontSize == first.fontSize;
    }
    // An empty font name leaves the name box as it is.
    if (sameName && !first.fontName.isEmpty()) {
        if (const int entry = Combo2->findText(first.fontName); entry >= 0)
            Combo2->setCurrentIndex(entry);
    }
    if (sameSize) {
        for (int entry = 0; entry < Combo1->count(); ++entry) {
            // Sizes are compared as numbers: "12" matches 12.0, while 12.5 matches no entry and
            // the box stays as it is.
            if (numericValue(Combo1->itemText(entry)) == first.fontSize) {
                Combo1->setCurrentIndex(entry);
                break;
            }
        }
    }
}

void frmParagraphs::openFile()
{
    const QString path = Prompter::current().openFiles(QStringLiteral("Open Text or RTF File"), FileFilter,
                                                       host().siteFolder(), false).value(0);
    if (path.isEmpty())
        return;
    {
        WaitCursor busy;
        const DocumentFileRead file = readDocumentFile(path);
        // A refused read shows the refusal's message for opening and leaves the editor untouched.
        if (file.refusal != FileRefusal::None) {
            Prompter::current().message(fileRefusalMessage(file.refusal, FileUse::Open));
            return;
        }
        if (namesRtf(path)) {
            const RtfReadResult rich = readRtf(file.bytes);
            if (!rich.ok()) {
                // The reader's own error text is added to the message.
                Prompter::current().message(QStringLiteral("Cannot open file.  It is not valid RTF: %1.").arg(rich.error));
                return;
            }
            Text1->replaceWithRich(rich.document);
        } else {
            // Text, whatever it holds: RTF codes in a text file are shown as they stand.
            QString text = decodeTextFile(file.bytes).text;
            // CRLF becomes LF before the text is shown.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            Text1->replaceWithPlain(text);
        }
    }
    // The caret goes to the start of the loaded text.
    QTextCursor start(Text1->document());
    Text1->setTextCursor(start);
    backToText();
}

void frmParagraphs::saveFile()
{
    const std::optional<QString> path = Prompter::current().saveFile(QStringLiteral("Save Text or RTF File"), FileFilter,
                                                                     host().siteFolder());
    // No value or an empty path means the dialog was cancelled.
    if (!path || path->isEmpty())
        return;
    const RichDocument rich = document();
    // The name decides the format. Text files take the plain text with a default TextFileFormat,
    // so all formatting is dropped.
    const QByteArray bytes = namesRtf(*path) ? writeRtf(rich) : encodeTextFile(rich.plainText(), TextFileFormat());
    // On failure only a message is shown; the editor's contents stay as they were.
    if (!writeDocumentFile(*path, bytes).ok)
        Prompter::current().message(QStringLiteral("Cannot save file.  It may be locked or read-only."));
    backToText();
}
