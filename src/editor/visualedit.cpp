#include "visualedit.h"

#include "documenthost.h"
#include "documentpane.h"
#include "documentwindow.h"
#include "previewfolders.h"

#include "formats/htmlcolor.h"
#include "platform/enterkey.h"
#include "platform/pageeditbox.h"
#include "platform/prompter.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<VisualEdit> &openEditor()
{
    static QPointer<VisualEdit> editor;
    return editor;
}

struct Tool
{
    const char *icon;    // theme icon, or nullptr for the caption alone
    const char *caption; // shown when the theme has no icon
    const char *tip;
    int command;
};

const Tool Tools[VisualEdit::ToolCount] = {
    {nullptr, "B", "Bolds Text", PageEditBox::Bold},
    {nullptr, "I", "Italicizes Text", PageEditBox::Italic},
    {nullptr, "U", "Underlines Text", PageEditBox::Underline},
    {"format-justify-left", "Left", "Left Alignment", PageEditBox::JustifyLeft},
    {"format-justify-center", "Center", "Center Alignment", PageEditBox::JustifyCenter},
    {"format-justify-right", "Right", "Right Alignment", PageEditBox::JustifyRight},
    {nullptr, "1,2,3", "Ordered List", PageEditBox::OrderedList},
    {nullptr, "o", "Bulleted List", PageEditBox::UnorderedList},
    {"format-text-color", "Color", "Sets ForeColor", PageEditBox::ForeColor},
    {"insert-image", "Picture", "Inserts a picture", PageEditBox::Image},
};

const int PopperCommands[4] = {PageEditBox::Cut, PageEditBox::Copy, PageEditBox::Paste, PageEditBox::Delete};

// A click on a tool leaves the keyboard in the page, so the selection it acts on stays
// current; Tab along the tool row (F6 from the page) reaches every tool from the keyboard,
// and Enter presses the one reached as Space does.
QToolButton *toolButton(const QString &name, const QString &caption, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoRaise(true);
    enterPresses(button, button);
    return button;
}

} // namespace

VisualEdit::VisualEdit(DocumentHost &host, const QStringList &fontNames, MemoryPage page, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
    , m_page(std::move(page))
{
    setObjectName(QStringLiteral("VisualEdit"));
    setWindowTitle(QStringLiteral("Visual QV"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);
    openEditor() = this;

    auto *tools = new QHBoxLayout;
    tools->setSpacing(2);
    Command1 = toolButton(QStringLiteral("Command1"), QStringLiteral("A"), QStringLiteral("Inserts a Hyperlink"), this);
    connect(Command1, &QToolButton::clicked, this, &VisualEdit::Command1_Click);
    tools->addWidget(Command1);
    for (int i = 0; i < ToolCount; ++i) {
        const Tool &tool = Tools[i];
        QToolButton *button = toolButton(QStringLiteral("texttool(%1)").arg(i), QString::fromLatin1(tool.caption),
                                         QString::fromLatin1(tool.tip), this);
        if (tool.icon) {
            const QIcon icon = QIcon::fromTheme(QString::fromLatin1(tool.icon));
            if (!icon.isNull())
                button->setIcon(icon);
        }
        texttool[i] = button;
        connect(button, &QToolButton::clicked, this, [this, i] { texttool_Click(i); });
        tools->addWidget(button);
    }
    for (int i = 0; i < 3; ++i) {
        QFont font = texttool[i]->font();
        font.setBold(i == 0);
        font.setItalic(i == 1);
        font.setUnderline(i == 2);
        texttool[i]->setFont(font);
    }

    FontNameCombo = new QComboBox(this);
    FontNameCombo->setObjectName(QStringLiteral("FontNameCombo"));
    FontNameCombo->setToolTip(QStringLiteral("Sets Font Name"));
    FontNameCombo->setAccessibleName(QStringLiteral("Font name"));
    FontNameCombo->addItems(fontNames);
    FontNameCombo->setMinimumContentsLength(14);
    FontNameCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FontSizeCombo = new QComboBox(this);
    FontSizeCombo->setObjectName(QStringLiteral("FontSizeCombo"));
    FontSizeCombo->setToolTip(QStringLiteral("Sets Font Size"));
    FontSizeCombo->setAccessibleName(QStringLiteral("Font size"));
    for (int size = 1; size <= 7; ++size)
        FontSizeCombo->addItem(QString::number(size));
    for (QComboBox *box : {FontNameCombo, FontSizeCombo}) {
        box->setCurrentIndex(-1);
        box->installEventFilter(this);
    }
    connect(FontNameCombo, &QComboBox::activated, this,
            [this] { fontBoxChosen(FontNameCombo, PageEditBox::FontName, FontNameCombo->currentText()); });
    connect(FontSizeCombo, &QComboBox::activated, this, [this](int index) {
        fontBoxChosen(FontSizeCombo, PageEditBox::FontSize, QString::number(index + 1));
    });
    auto *nameLabel = new QLabel(QStringLiteral("&Font"), this);
    nameLabel->setBuddy(FontNameCombo);
    auto *sizeLabel = new QLabel(QStringLiteral("Si&ze"), this);
    sizeLabel->setBuddy(FontSizeCombo);
    tools->addSpacing(8);
    tools->addWidget(nameLabel);
    tools->addWidget(FontNameCombo);
    tools->addWidget(sizeLabel);
    tools->addWidget(FontSizeCombo);
    tools->addStretch(1);

    DHTMLEdit1 = new PageEditBox(this);
    DHTMLEdit1->setObjectName(QStringLiteral("DHTMLEdit1"));
    DHTMLEdit1->setAccessibleName(QStringLiteral("Page being edited"));
    // An unsaved document's page lies in the program's private folder, where the user keeps
    // no pictures: the picker opens in the site folder then.
    if (isInProgramCache(m_page.folder))
        DHTMLEdit1->setPickerFolder(host.siteFolder());
    connect(DHTMLEdit1, &PageEditBox::documentLoaded, this, [this](bool ok) {
        if (ok)
            DHTMLEdit1->SetFocus();
    });
    // The page keeps every key typed into it, Escape included, so the window catches
    // Escape before the page does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &VisualEdit::reject);
    // Tab is white space in the page, so F6 and Shift+F6 go between the page and its tools.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)}) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &VisualEdit::switchPageAndTools);
    }

    mnuPopMenu = new QMenu(QStringLiteral("PopMenu"), this);
    mnuPopMenu->setObjectName(QStringLiteral("mnuPopMenu"));
    const char *popperCaptions[4] = {"&Cut", "Cop&y", "&Paste", "&Delete"};
    for (int i = 0; i < 4; ++i) {
        QAction *action = mnuPopMenu->addAction(QString::fromLatin1(popperCaptions[i]));
        action->setObjectName(QStringLiteral("Popper(%1)").arg(i));
        connect(action, &QAction::triggered, this, [this, i] { Popper_Click(i); });
        Popper[i] = action;
    }
    connect(DHTMLEdit1, &PageEditBox::ShowContextMenu, this, [this](const QPoint &pos) { mnuPopMenu->popup(pos); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(tools);
    layout->addWidget(DHTMLEdit1, 1);
    resize(820, 600);

    // The page loads once the window is up, so that it opens at once.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(400);
    connect(Timer1, &QTimer::timeout, this, &VisualEdit::Timer1_Timer);
    Timer1->start();
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(2000);
    connect(Timer2, &QTimer::timeout, this, &VisualEdit::Timer2_Timer);
    Timer2->start();
}

VisualEdit::~VisualEdit() = default;

VisualEdit *VisualEdit::current()
{
    return openEditor();
}

void VisualEdit::open(DocumentHost &host, const QStringList &fontNames, const MemoryPage &page, QWidget *parent,
                      bool modal)
{
    if (VisualEdit *shown = current()) {
        shown->raise();
        shown->activateWindow();
        return;
    }
    auto *editor = new VisualEdit(host, fontNames, page, parent);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        editor->exec();
    else
        editor->show();
}

// --- the page ---------------------------------------------------------------------------------

void VisualEdit::Timer1_Timer()
{
    Timer1->stop();
    DHTMLEdit1->LoadPage(m_page);
}

void VisualEdit::switchPageAndTools()
{
    const QWidget *focus = focusWidget();
    if (focus && (focus == DHTMLEdit1 || DHTMLEdit1->isAncestorOf(focus)))
        Command1->setFocus(Qt::ShortcutFocusReason);
    else
        DHTMLEdit1->SetFocus();
}

void VisualEdit::afterCommand()
{
    DHTMLEdit1->SetFocus();
}

void VisualEdit::Command1_Click()
{
    DHTMLEdit1->ExecCommand(PageEditBox::Hyperlink, PageEditBox::Default);
    afterCommand();
}

void VisualEdit::texttool_Click(int index)
{
    if (index < 0 || index >= ToolCount)
        return;
    const int command = Tools[index].command;
    if (command == PageEditBox::ForeColor) {
        // A cancelled colour choice applies nothing.
        if (const std::optional<ColorValue> color = Prompter::current().pickColor(0))
            DHTMLEdit1->ExecCommand(command, PageEditBox::DontPrompt, HtmlColor(*color));
    } else if (command == PageEditBox::Image) {
        DHTMLEdit1->ExecCommand(command, PageEditBox::Prompt);
    } else {
        DHTMLEdit1->ExecCommand(command, PageEditBox::DontPrompt);
    }
    afterCommand();
}

void VisualEdit::Popper_Click(int index)
{
    if (index >= 0 && index < 4)
        DHTMLEdit1->ExecCommand(PopperCommands[index], PageEditBox::Default);
}

// --- font boxes -------------------------------------------------------------------------------

// A box shows its choice for a while and then reads empty again, ready for the next choice;
// while the user is picking, it is left alone.
bool VisualEdit::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == FontNameCombo || watched == FontSizeCombo) && event->type() == QEvent::MouseButtonPress)
        Timer2->stop();
    return QDialog::eventFilter(watched, event);
}

void VisualEdit::fontBoxChosen(QComboBox *box, int command, const QString &value)
{
    Timer2->stop();
    if (box->currentIndex() >= 0)
        DHTMLEdit1->ExecCommand(command, PageEditBox::DontPrompt, value);
    Timer2->start();
}

void VisualEdit::Timer2_Timer()
{
    FontNameCombo->setCurrentIndex(-1);
    FontSizeCombo->setCurrentIndex(-1);
}

// --- closing ----------------------------------------------------------------------------------

void VisualEdit::reject()
{
    // Escape closes the window the same way as its frame, question included.
    if (m_mayClose)
        QDialog::reject();
    else
        close();
}

void VisualEdit::closeEvent(QCloseEvent *event)
{
    if (!m_mayClose && !m_saving) {
        // Before the page has loaded nothing can have been edited.
        if (!DHTMLEdit1->isLoaded()
            || Prompter::current().message(QStringLiteral("Save changes to document"), Prompter::YesNo) != Prompter::Yes) {
            m_mayClose = true;
        } else {
            m_saving = true;
            QPointer<VisualEdit> self(this);
            DHTMLEdit1->requestMarkup([self](const std::optional<QString> &markup) {
                if (self)
                    self->finishSaving(markup);
            });
        }
    }
    if (!m_mayClose) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// The page goes into the active document as an edit from outside, so that one Undo brings
// the document back. A page the engine cannot hand over keeps the editor open, so that the
// edits are not lost.
void VisualEdit::finishSaving(const std::optional<QString> &markup)
{
    m_saving = false;
    if (!markup) {
        Prompter::current().message(QStringLiteral("The edited page could not be read from Visual QV, so nothing was "
                                                   "carried into the document. The editor stays open."));
        return;
    }
    DocumentWindow *document = m_host.activeDocument();
    if (!document)
        document = m_host.openNewDocument();
    if (!document)
        return;
    document->editFromOutside([&] { document->Text1->setText(*markup); });
    m_host.recolourActiveDocument();
    m_mayClose = true;
    close();
}
