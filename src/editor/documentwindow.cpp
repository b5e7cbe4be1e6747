#include "documentwindow.h"

#include "documenthost.h"
#include "documentpane.h"
#include "keyboardplace.h"
#include "saveencoding.h"

#include "files/previewfile.h"
#include "formats/valueforms.h"
#include "platform/commandwait.h"
#include "platform/prompter.h"
#include "platform/settingkeys.h"
#include "textengine/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopedValueRollback>

DocumentWindow::DocumentWindow(DocumentHost &host, QWidget *parent)
    : QMdiSubWindow(parent)
    , m_host(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("New"));
    m_content = new QWidget(this);
    m_content->setMouseTracking(true);
    m_content->installEventFilter(this);
    setWidget(m_content);

    Text1 = new DocumentPane(m_content);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setOutsideEdit([this](int pos, int len, const QString &text) { editForTool(pos, len, text); });
    Text1->viewport()->setMouseTracking(true);
    Text1->installEventFilter(this);
    m_keyboardPlace = std::make_unique<KeyboardPlace>(*this, *Text1);

    // The completion popup: two lists in one box, hidden until it opens.
    picAttr = new QWidget(m_content);
    picAttr->setObjectName(QStringLiteral("picAttr"));
    picAttr->resize(2175 / TwipsPerPixel, 1335 / TwipsPerPixel);
    picAttr->hide();
    QFont listFont(QStringLiteral("Courier New"));
    listFont.setPointSizeF(8.25);
    listFont.setStyleHint(QFont::TypeWriter);
    cmbTags = new QListWidget(picAttr);
    cmbTags->setObjectName(QStringLiteral("cmbTags"));
    cmbattr = new QListWidget(picAttr);
    cmbattr->setObjectName(QStringLiteral("cmbattr"));
    for (QListWidget *list : {cmbTags, cmbattr}) {
        list->setGeometry(0, 0, 2175 / TwipsPerPixel, 1320 / TwipsPerPixel);
        list->setFont(listFont);
        list->setUniformItemSizes(true);
        // Typing stays in the pane; only a click puts the focus into a list.
        list->setFocusPolicy(Qt::ClickFocus);
        list->installEventFilter(this);
        list->hide();
    }
    cmbTags->setAccessibleName(QStringLiteral("Element names"));
    cmbattr->setAccessibleName(QStringLiteral("Attributes and entities"));
    connect(cmbattr, &QListWidget::itemDoubleClicked, this, [this] { cmbattr_DblClick(); });
    connect(cmbTags, &QListWidget::itemDoubleClicked, this, [this] { cmbTags_DblClick(); });

    connect(Text1, &RichTextPane::Change, this, &DocumentWindow::textChanged);
    connect(Text1, &RichTextPane::SelChange, this, [this] {
        m_host.setStatusText(StatusPanel::Line, QString::number(Text1->GetLineFromChar(Text1->SelStart()) + 1));
    });
    connect(Text1, &RichTextPane::MouseDown, this, [this](int button, int, int, int) { onMouseDown(button); });
    connect(Text1, &RichTextPane::KeyDown, this, [this](PaneKey &key) { Text1_KeyDown(key.code, key.shift); });
    connect(Text1, &RichTextPane::KeyPress, this, [this](PaneKey &key) { Text1_KeyPress(key.code); });
    connect(Text1, &RichTextPane::KeyUp, this, [this](PaneKey &key) { Text1_KeyUp(key.code, key.shift); });
    connect(Text1, &RichTextPane::MouseUp, this, &DocumentWindow::Text1_MouseUp);
    connect(Text1, &RichTextPane::pasteRequested, this, [this](const QString &text) { m_host.pasteText(text); });
    connect(Text1, &RichTextPane::MouseMove, this,
            [this](int, int, int, int) { m_host.setStatusText(StatusPanel::Message, QStringLiteral("Edit Your Document")); });
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] {
        m_host.setWordWrapChecked(WordWrapper);
        showOwnStatus();
    });
}

DocumentWindow::~DocumentWindow() = default;

QString DocumentWindow::previewFolder()
{
    const QString caption = Caption();
    // Only an unsaved document needs the private folder; a saved one never makes it.
    return ::previewFolder(caption, hasNoDocumentFolder(caption) ? m_unsavedPreviews.path() : QString());
}

QString DocumentWindow::previewFile()
{
    const QString folder = previewFolder();
    return folder.isEmpty() ? QString() : folder + previewFileName(Caption());
}

std::optional<MemoryPage> DocumentWindow::previewPage(QStringView text)
{
    const QString folder = previewFolder();
    if (folder.isEmpty())
        return std::nullopt;
    return MemoryPage{folder, previewPageName(Caption()), encodeTextFile(text, Text1->fileFormat())};
}

std::optional<QString> DocumentWindow::writeOutsidePreview(QString *error)
{
    const QString path = previewFile();
    if (path.isEmpty()) {
        *error = NoPreviewFolder;
        return std::nullopt;
    }
    return m_outsidePreview.write(path, encodeTextFile(Text1->Text(), Text1->fileFormat()), error);
}

void DocumentWindow::Form_Load()
{
    const bool wrap = Keys::WordWrap.checked();
    WordWrapper = wrap;
    m_host.setWordWrapChecked(wrap);
    ResetRedo();
    picAttr->move(2000 / TwipsPerPixel, picAttr->y());
    applyEditorFont();
    strAtt.clear();
    Saver = true;
}

void DocumentWindow::applyEditorFont()
{
    Text1->setSelStart(0);
    Text1->setSelLength(3);
    const double size = numericValue(m_host.editorFontSize());
    if (size > 0)
        Text1->setSelFontSize(size);
    Text1->setSelFontName(m_host.editorFontName());
    Text1->setSelStart(0);
}

// The status panels are written as the text and the caret change; a window coming to the
// front puts its own figures there, so that they never speak of another (or a closed) window.
// An empty document shows none, as at a first start.
void DocumentWindow::showOwnStatus()
{
    const int size = Text1->length();
    m_host.setStatusText(StatusPanel::FileSize, size > 0 ? QString::number(size) + QStringLiteral(" bytes") : QString());
    m_host.setStatusText(StatusPanel::Line,
                         size > 0 ? QString::number(Text1->GetLineFromChar(Text1->SelStart()) + 1) : QString());
}

void DocumentWindow::textChanged()
{
    // Every change of the text, by whatever route it came (a key with or without a
    // character, a drop, an input method, a paste, a command), makes the document unsaved;
    // the commands that load or save it set Saver again afterwards.
    Saver = false;
    m_host.setStatusText(StatusPanel::FileSize, QString::number(Text1->length()) + QStringLiteral(" bytes"));
}

bool DocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == cmbattr || watched == cmbTags)
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return listKeyEvent(static_cast<QListWidget *>(watched), event);
    if (watched == Text1 && event->type() == QEvent::ContextMenu) {
        // The right button opens the menu on its press; the menu key and Shift+F10 open it
        // here, at the caret.
        const auto *menu = static_cast<QContextMenuEvent *>(event);
        if (menu->reason() == QContextMenuEvent::Keyboard) {
            const QRect caret = Text1->caretRect();
            m_host.popupEditorMenu(this, Text1->viewport()->mapToGlobal(caret.bottomLeft()));
            return true;
        }
    }
    if (watched == m_content) {
        if (event->type() == QEvent::Resize)
            layoutContent();
        // Only the window's bare background clears the hint: a move over a control that
        // does not take it (the splitter, say) reaches here too, after the control has
        // shown a hint of its own.
        else if (event->type() == QEvent::MouseMove
                 && !m_content->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
            m_host.setStatusText(StatusPanel::Message, QString());
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void DocumentWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && m_keyboardPlace)
        m_keyboardPlace->keepThrough([this, event] { QMdiSubWindow::changeEvent(event); });
    else
        QMdiSubWindow::changeEvent(event);
}

void DocumentWindow::focusKeyboardPlace()
{
    m_keyboardPlace->comeForward();
}

void DocumentWindow::onMouseDown(int button)
{
    if (button == 2) {
        m_host.popupEditorMenu(this, QCursor::pos());
    } else if (button == 1) {
        usingKeys = false;
        LastChar = 32;
    }
}

// --- closing -------------------------------------------------------------------------------------

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    // A command waiting on a dialog or a question may still use this window (the question
    // may be this window's own about saving): a close asked for meanwhile is refused, as
    // behind any modal dialog, and the command finds its document where it left it.
    if (m_closing || CommandWait::anyWaiting()) {
        event->ignore();
        QApplication::beep();
        return;
    }
    const QScopedValueRollback closing(m_closing, true);
    if (!queryUnload()) {
        event->ignore();
        return;
    }
    m_host.documentClosing(this);
    event->accept();
    QMdiSubWindow::closeEvent(event);
}

bool DocumentWindow::loadFile(const QString &path, FileRefusal *refusal)
{
    if (!Text1->LoadFile(path, 0, nullptr, refusal))
        return false;
    setCaption(path);
    m_newDocument = false;
    Saver = true;
    return true;
}

void DocumentWindow::startWith(const QString &text)
{
    const bool saved = Saver;
    Text1->setText(text);
    Saver = saved;
}

bool DocumentWindow::writeFile(const QString &path)
{
    Prompter &prompter = Prompter::current();
    // Each question below runs an event loop; the window is checked for after each.
    const QPointer<DocumentWindow> self(this);
    if (Text1->fileChangedOnDisk(path)) {
        const Prompter::Answer answer = prompter.message(
            QStringLiteral("%1\n\nAnother program has changed this file since it was opened or last saved here. "
                           "Saving now replaces that program's changes.\n\nDo you want to overwrite it?")
                .arg(path),
            Prompter::YesNo | Prompter::Exclamation | Prompter::DefaultButton2, QStringLiteral("File Changed"));
        if (!self || answer != Prompter::Yes)
            return false;
    }
    const std::optional<TextFileFormat> format = formatForSaving(path, Text1->Text(), Text1->fileFormat());
    if (!self || !format)
        return false;
    const FileWriteResult written = Text1->saveOwnFile(path, format);
    if (written.ok) {
        setCaption(path);
        m_newDocument = false;
        Saver = true;
        return true;
    }
    QString text = QStringLiteral("Cannot save file.  It may be locked or read-only.");
    if (!written.keptCopy.isEmpty())
        text += QStringLiteral("\n\nThe file may now hold only part of the new text. A whole copy of it from before this save is kept in:\n%1")
                    .arg(written.keptCopy);
    prompter.message(text);
    return false;
}

bool DocumentWindow::saveOnClose(const QString &path)
{
    if (!writeFile(path))
        return false;
    m_host.addRecentFile(path);
    return true;
}

bool DocumentWindow::queryUnload()
{
    if (Saver)
        return true;
    if (Text1->length() == 0 && isNewDocument())
        return true;

    const Prompter::Answer answer =
        Prompter::current().message(QStringLiteral("Do you want to save your document"),
                                    Prompter::YesNoCancel | Prompter::Question,
                                    QStringLiteral("You have not saved your file"));
    if (answer == Prompter::No)
        return true;
    if (answer == Prompter::Yes) {
        if (!isNewDocument()) {
            if (saveOnClose(Caption()))
                return true;
        } else {
            const std::optional<QString> path = Prompter::current().saveFile(
                QStringLiteral("Save As"), QStringLiteral("HTML Files (*.htm)|*.htm"), m_host.siteFolder());
            if (path && saveOnClose(*path))
                return true;
        }
    }
    return false;
}
